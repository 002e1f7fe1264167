#!/usr/bin/env bash
# Installs the npm packages that package-lock.json pins into node_modules/:
# the charting library the viewer page embeds at build time and, with
# "prove", the browser driver of the page's tests as well. Does nothing when
# node_modules/ already holds what was asked for with the same lock file.
#   bash scripts/librerie_pagina.sh [prove]
set -euo pipefail
cd "$(dirname "$0")/.."
modo=${1:-pagina}
blocco=$(sha256sum package-lock.json | cut -d' ' -f1)
segno=node_modules/.installati
if [ -f "$segno" ]; then
  fatto=$(cat "$segno")
  # The tests' install holds everything the page needs too.
  if [ "$fatto" = "$blocco prove" ] || [ "$fatto" = "$blocco $modo" ]; then
    exit 0
  fi
fi
if [ "$modo" = prove ]; then
  npm ci --no-audit --no-fund --loglevel=error
else
  npm ci --omit=dev --no-audit --no-fund --loglevel=error
fi
echo "$blocco $modo" >"$segno"
