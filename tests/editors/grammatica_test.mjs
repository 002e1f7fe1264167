// The VS Code extension's TextMate grammar, tokenised as the editor does
// (vscode-textmate over the Oniguruma engine, both installed into
// editors/vscode/node_modules by scripts/pacchetto_vscode.sh): each kind of
// line of the texts gets its scopes. Skipped (status 77) where the packages
// are not installed.
//   node tests/editors/grammatica_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const radice = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const estensione = join(radice, 'editors', 'vscode');
if (!existsSync(join(estensione, 'node_modules', 'vscode-textmate'))) {
  console.log('skipped: editors/vscode/node_modules lacks vscode-textmate ' +
              '(bash scripts/pacchetto_vscode.sh installs it)');
  process.exit(77);
}
const require = createRequire(join(estensione, 'package.json'));
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const wasm = readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
const registro = new textmate.Registry({
  onigLib: Promise.resolve({
    createOnigScanner: (sorgenti) => new oniguruma.OnigScanner(sorgenti),
    createOnigString: (s) => new oniguruma.OnigString(s),
  }),
  loadGrammar: async () => textmate.parseRawGrammar(
    readFileSync(join(estensione, 'syntaxes', 'scenario.tmLanguage.json'), 'utf8'),
    'scenario.tmLanguage.json'),
});
const grammatica = await registro.loadGrammar('source.scenario');

// Each token of a line: its text and its innermost scope.
function gettoni(riga) {
  const { tokens } = grammatica.tokenizeLine(riga, textmate.INITIAL);
  return tokens
    .map((t) => [riga.slice(t.startIndex, t.endIndex), t.scopes[t.scopes.length - 1]])
    .filter(([testo]) => testo.trim() !== '');
}

const casi = [
  {
    caso: 'a section name',
    riga: '[pendenze]',
    attesi: [['[pendenze]', 'entity.name.section.scenario']],
  },
  {
    caso: 'a row: its keyword, commas and numbers, a negative one among them',
    riga: 'pendenza  , 500    , -7',
    attesi: [
      ['pendenza', 'keyword.other.scenario'],
      [',', 'punctuation.separator.scenario'],
      ['500', 'constant.numeric.scenario'],
      [',', 'punctuation.separator.scenario'],
      ['-7', 'constant.numeric.scenario'],
    ],
  },
  {
    caso: 'a keyword of several words and a text value',
    riga: 'cartello indicatore, 9950, ( BIVIO ) (COLLE)',
    attesi: [
      ['cartello indicatore', 'keyword.other.scenario'],
      [',', 'punctuation.separator.scenario'],
      ['9950', 'constant.numeric.scenario'],
      [',', 'punctuation.separator.scenario'],
      ['( BIVIO ) (COLLE)', 'string.unquoted.scenario'],
    ],
  },
  {
    caso: 'a comment line, commas and all',
    riga: '- t-p-s, t-a-b, m-a-r',
    attesi: [['- t-p-s, t-a-b, m-a-r', 'comment.line.scenario']],
  },
];

for (const c of casi) {
  test(c.caso, () => {
    assert.deepEqual(gettoni(c.riga), c.attesi);
  });
}
