#!/usr/bin/env bash
# The picture of the viewer page in the README, docs/vista.png: the page
# `scenario view` writes for the carried scenario, opened from disk in
# headless Chromium in a window of 1280 x 800 (the whole page taken, legend
# and all), on a stretch of a few kilometres with a station chosen from the
# list and described. Run it again after a change to the page.
#   bash scripts/schermata_vista.sh [PNG]
set -euo pipefail
cd "$(dirname "$0")/.."
uscita=$(realpath -m "${1:-docs/vista.png}")
bash scripts/prepara.sh prove >/dev/null
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
build/bin/scenario export "$lavoro" >/dev/null
build/bin/scenario compile "$lavoro" >/dev/null
build/bin/scenario view "$lavoro" >/dev/null
node scripts/schermata_vista.mjs "$lavoro/Alvena_Brisco2_57291.html" "$uscita"
