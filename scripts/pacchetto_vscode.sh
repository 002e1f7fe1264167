#!/usr/bin/env bash
# Installs the VS Code extension's npm packages that editors/vscode/
# package-lock.json pins (the language client it ships, the packer and the
# grammar's test engine) and packs the extension into
# editors/vscode/scenario-texts.vsix. The install is skipped when
# node_modules/ already holds what the same lock file asked for.
#   bash scripts/pacchetto_vscode.sh
set -euo pipefail
cd "$(dirname "$0")/../editors/vscode"
blocco=$(sha256sum package-lock.json | cut -d' ' -f1)
segno=node_modules/.installati
if [ ! -f "$segno" ] || [ "$(cat "$segno")" != "$blocco" ]; then
  npm ci --no-audit --no-fund --loglevel=error
  echo "$blocco" >"$segno"
fi
npm run --silent pacchetto
