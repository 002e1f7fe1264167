#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: a prefix of their own
# (made on the first run), Wine's messages off, the program's status passed
# on. Status 77 (skipped) where Wine is missing.
#   bash tests/windows/con_wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
prefisso=$(realpath -m "$1")
shift
wine=$(command -v wine64 || command -v wine) || { echo "wine is not installed: skipped" >&2; exit 77; }
export WINEPREFIX=$prefisso WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefisso"
exec "$wine" "$@"
