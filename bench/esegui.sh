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

# The program and the copy run in turns, so that both meet the same load;
# for each, the median over $volte runs of the wall time and of the processor
# time (user + system), in milliseconds.
TIMEFORMAT='%R %U %S'
misura() {
  { time "${@:2}" >/dev/null 2>&1; } 2>>"$1"
}
for ((i = 0; i < volte; i++)); do
  misura "$lavoro/tempi_programma" "$lavoro/run/compattatore"
  misura "$lavoro/tempi_copia" cp "$lavoro"/originali/* "$lavoro/copia/"
done
mediana() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'
}
mediane() {
  echo "$(awk '{ print $1 * 1000 }' "$1" | mediana) $(awk '{ print ($2 + $3) * 1000 }' "$1" | mediana)"
}
read -r programma_e programma_c < <(mediane "$lavoro/tempi_programma")
read -r copia_e copia_c < <(mediane "$lavoro/tempi_copia")
picco=$(/usr/bin/time -f "%M" "$lavoro/run/compattatore" 2>&1 >/dev/null | tail -1)
echo "median of $volte runs         wall ms   processor ms"
printf "compattatore, whole run   %8.1f   %8.1f\n" "$programma_e" "$programma_c"
printf "cp of its eight files     %8.1f   %8.1f\n" "$copia_e" "$copia_c"
awk -v p="$programma_e" -v c="$copia_e" 'BEGIN { printf "ratio of wall times: %.2f (aim: at most 1.5)\n", p / c }'
awk -v k="$picco" 'BEGIN { printf "peak memory of a run: %.1f MiB (aim: under 16 MB)\n", k / 1024 }'
