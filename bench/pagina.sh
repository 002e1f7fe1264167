#!/usr/bin/env bash
# The viewer page of the carried scenario: its size, part by part, and how
# soon it is interactive when opened from disk in headless Chromium.
#   bash bench/pagina.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prepara.sh prove >/dev/null
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
build/bin/scenario export "$lavoro" >/dev/null
build/bin/scenario compile "$lavoro" >/dev/null
build/bin/scenario view "$lavoro" >/dev/null
node bench/pagina.mjs "$lavoro/Alvena_Brisco2_57291.html" "${1:-20}"
