#!/usr/bin/env bash
# Builds the programs and the benchmark, and measures: the benchmarks of
# bench/ (whole build and its steps, routes up to 1000000 m), then whole runs
# against copying the files they write, taken in turns (build/bin/misure
# --coppie): the program against cp of the eight files of a run, and `scenario
# compile` of the carried texts, at the carried route length and at 1000000 m,
# against cp of the three files it writes; then `scenario lsp` on the same
# texts as a plain client sees it (bench/lsp.mjs). Each prints its medians,
# its peak of memory and its aims (MISS beside a figure over its aim); then
# the instructions of one run where valgrind is installed, and the machine's
# load.
#   bash bench/esegui.sh [benchmark options, e.g. --benchmark_filter=avvio]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prepara.sh >/dev/null
cmake --build build -j "$(nproc)" --target misure >/dev/null
build/bin/misure "$@"

volte=30
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
# Runs without a display, as the measured program's window would wait on
# nothing but would cost its drawing.
unset DISPLAY
export LC_ALL=C

echo
echo "== compattatore, a whole run (route of 217000 m)"
mkdir "$lavoro/run" "$lavoro/originali" "$lavoro/copia"
cp build/bin/compattatore "$lavoro/run/"
"$lavoro/run/compattatore" 2>/dev/null
# The six files a run keeps and the two texts it deletes.
find "$lavoro/run" -maxdepth 1 -type f ! -name compattatore -exec cp {} "$lavoro/originali/" \;
build/bin/misure --testi "$lavoro/originali"
ls -l "$lavoro/originali" | awk 'NR > 1 { printf "  %10d  %s\n", $5, $9 }'
build/bin/misure --coppie "$volte" "compattatore" "cp of its eight files" \
  -- "$lavoro/run/compattatore" -- cp "$lavoro"/originali/* "$lavoro/copia/"

# The carried texts as an author compiles them, at the carried route length
# and with the route length set to the longest a line text allows.
for lunghezza in 217000 1000000; do
  echo
  echo "== scenario compile of the carried texts, route of $lunghezza m"
  autore="$lavoro/autore_$lunghezza"
  mkdir -p "$autore" "$lavoro/copia_$lunghezza"
  build/bin/misure --testi "$autore"
  linea=$(find "$autore" -name '*_linea.txt')
  sed -i "s/^lunghezza percorso, *[0-9]*/lunghezza percorso,    $lunghezza/" "$linea"
  build/bin/scenario compile "$autore" >/dev/null
  binari=("$autore"/*.dat "$autore"/*.sim)
  ls -l "${binari[@]}" | awk '{ printf "  %10d  %s\n", $5, $9 }' | sed "s|$autore/||"
  build/bin/misure --coppie "$volte" "scenario compile" "cp of its three files" \
    -- build/bin/scenario compile "$autore" -- cp "${binari[@]}" "$lavoro/copia_$lunghezza/"
done

# The language server as a plain client sees it, on the same texts: the
# diagnostics after a one-character edit of the line text, and its memory.
for lunghezza in 217000 1000000; do
  echo
  echo "== scenario lsp on the carried texts, route of $lunghezza m"
  node bench/lsp.mjs build/bin/scenario "$lavoro/autore_$lunghezza" \
    "$([ "$lunghezza" -gt 217000 ] && echo 200 || echo 20)" "$volte"
done

if command -v valgrind >/dev/null 2>&1; then
  echo
  # Counted, not timed: the same figure under any load.
  istruzioni=$(cd "$lavoro/run" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    ./compattatore 2>&1 | awk '/Collected/ { print $4 }')
  echo "instructions of one run of compattatore (callgrind): $istruzioni"
fi
echo "load: $(uptime)"
