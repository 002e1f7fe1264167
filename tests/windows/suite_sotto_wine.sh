#!/usr/bin/env bash
# The Windows build's own tests, run under Wine by its CTest. Skipped (77)
# where Wine or the Windows build is missing.
#   bash tests/windows/suite_sotto_wine.sh BUILD_WINDOWS
set -uo pipefail
windows=$1
[ -f "$windows/bin/prove_windows.exe" ] || { echo "$windows/bin/prove_windows.exe is missing (bash scripts/prepara.sh prove builds it): skipped"; exit 77; }
command -v wine >/dev/null || { echo "wine is not installed: skipped"; exit 77; }
env -u DISPLAY ctest --test-dir "$windows" --output-on-failure
