#!/usr/bin/env bash
# Neovim, headless and with no configuration but the README's lines, as the
# language server's client (neovim_lsp.lua): the carried texts exported into a fresh
# folder, the line text's gradient keyword on line 12 misspelt. Skipped
# (status 77) where Neovim is not installed. What Neovim received is left in
# the report file.
#   bash tests/editors/neovim_lsp.sh SCENARIO CARTELLA_PROVE
set -euo pipefail
scenario=$1
prove=$2
if ! command -v nvim >/dev/null 2>&1; then
  echo "skipped: nvim is not installed (scripts/prepara.sh prove installs Debian's neovim)"
  exit 77
fi
rm -rf "$prove"
mkdir -p "$prove"
cartella=$prove/testi
"$scenario" export "$cartella" >/dev/null
sed -i '12s/pendenza/pendenzza/' "$cartella/Alvena_Brisco2_linea.txt"
grep -q pendenzza "$cartella/Alvena_Brisco2_linea.txt"
stato=0
PATH=$(cd "$(dirname "$scenario")" && pwd):$PATH LEGGIMI=$(dirname "$0")/../../README.md \
  CARTELLA=$cartella RESOCONTO=$prove/resoconto.txt timeout 120 nvim --headless -u NONE -i NONE -n \
  -c "luafile $(dirname "$0")/neovim_lsp.lua" >/dev/null 2>&1 </dev/null || stato=$?
cat "$prove/resoconto.txt"
exit $stato
