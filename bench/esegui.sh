#!/usr/bin/env bash
# Builds everything and measures: the benchmarks of bench/ (whole build and
# its steps, routes up to 1000000 m), then a whole run of the program against
# copying the eight files of a run with cp, and the run's peak memory.
#   bash bench/esegui.sh [benchmark options, e.g. --benchmark_filter=avvio]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prepara.sh >/dev/null
build/bin/misure "$@"

volte=30
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
mkdir "$lavoro/run" "$lavoro/originali" "$lavoro/copia"
cp build/bin/compattatore "$lavoro/run/"
"$lavoro/run/compattatore" 2>/dev/null
# The six files a run keeps and the two texts it deletes.
find "$lavoro/run" -maxdepth 1 -type f ! -name compattatore -exec cp {} "$lavoro/originali/" \;
build/bin/misure --testi "$lavoro/originali"
ls -l "$lavoro/originali" | awk 'NR > 1 { printf "  %10d  %s\n", $5, $9 }'

# Median wall time of a command over $volte runs, in microseconds.
mediana() {
  local t=()
  for ((i = 0; i < volte; i++)); do
    local inizio fine
    inizio=$(date +%s%N)
    "$@" >/dev/null 2>&1
    fine=$(date +%s%N)
    t+=($(((fine - inizio) / 1000)))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
programma=$(mediana "$lavoro/run/compattatore")
copia=$(mediana cp "$lavoro"/originali/* "$lavoro/copia/")
picco=$(/usr/bin/time -v "$lavoro/run/compattatore" 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { print $2 }')
echo "compattatore, whole run (median of $volte): ${programma} us"
echo "cp of its eight files (median of $volte):    ${copia} us"
awk -v p="$programma" -v c="$copia" 'BEGIN { printf "ratio: %.2f (aim: at most 1.5)\n", p / c }'
awk -v k="$picco" 'BEGIN { printf "peak memory of a run: %.1f MB (aim: under 16 MB)\n", k / 1024 }'
