#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs them.
#   bash fuzz/esegui.sh [seconds [target...]]
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what it
# finds in fuzz/out/<target>/ (not committed); a crashing input is saved as
# fuzz/out/<target>-crash-<hash>. One job per target, all at once: on a
# machine of two cores run at most two.
set -euo pipefail
cd "$(dirname "$0")/.."
secondi=${1:-600}
shift || true

# The tool's library embeds the viewer page's charting library, from npm.
bash scripts/librerie_pagina.sh
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON -DSANITIZE=ON -DBUILD_TESTING=OFF \
  -DBENCHMARK=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
bersagli=("$@")
if [ ${#bersagli[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do bersagli+=("$(basename "$f" .cpp)"); done
fi
cmake --build build-fuzz -j 2 --target "${bersagli[@]}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pids=()
for b in "${bersagli[@]}"; do
  mkdir -p "fuzz/out/$b"
  build-fuzz/bin/"$b" -max_total_time="$secondi" -artifact_prefix="fuzz/out/$b-" \
    -print_final_stats=1 $([ -f "fuzz/$b.dict" ] && echo "-dict=fuzz/$b.dict") \
    "fuzz/out/$b" "fuzz/corpus/$b" >"fuzz/out/$b.log" 2>&1 &
  pids+=($!)
done
stato=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${bersagli[$i]}: no finding in $secondi s"
  else
    echo "${bersagli[$i]}: FINDING, see fuzz/out/${bersagli[$i]}.log"
    stato=1
  fi
done
exit $stato
