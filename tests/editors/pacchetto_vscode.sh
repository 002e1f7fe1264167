#!/usr/bin/env bash
# The VS Code extension's package, packed by scripts/pacchetto_vscode.sh:
# it holds the manifest, the client, the grammar, the language configuration
# and the language client library it runs with. Skipped (status 77) where it
# was not packed.
#   bash tests/editors/pacchetto_vscode.sh
set -euo pipefail
vsix="$(dirname "$0")/../../editors/vscode/scenario-texts.vsix"
if [ ! -f "$vsix" ]; then
  echo "skipped: $vsix is missing (bash scripts/pacchetto_vscode.sh packs it)"
  exit 77
fi
contenuto=$(unzip -Z1 "$vsix")
for f in extension/package.json extension/extension.js extension/language-configuration.json \
         extension/syntaxes/scenario.tmLanguage.json \
         extension/node_modules/vscode-languageclient/package.json; do
  if ! grep -qx "$f" <<<"$contenuto"; then
    echo "$vsix lacks $f"
    exit 1
  fi
done
for f in extension/node_modules/@vscode/vsce/package.json \
         extension/node_modules/vscode-textmate/package.json; do
  if grep -qx "$f" <<<"$contenuto"; then
    echo "$vsix holds $f, a package only its build and tests use"
    exit 1
  fi
done
echo "$vsix holds the extension and its client"
