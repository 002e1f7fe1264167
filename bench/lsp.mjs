// The language server as a plain client sees it: `scenario lsp` started as
// a process, the two texts of DIR opened, then a one-character edit of the
// line text (a gradient's value on line 12, changed and changed back) sent
// again and again, each timed from the edit's sending to the arrival of the
// diagnostics for that version (both texts checked again).
// Prints the median and the slowest, the server's peak of resident memory
// (VmHWM of its process), and the aims beside them, MISS beside a figure
// over its aim.
//   node bench/lsp.mjs SCENARIO DIR AIM_MS [RUNS]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [scenario, cartella, obiettivo, volte = '30'] = process.argv.slice(2);
const file = fs.readdirSync(cartella);
const linea = path.resolve(cartella, file.find((f) => f.endsWith('_linea.txt')));
const servizio = path.resolve(cartella, file.find((f) => f.endsWith('-.txt')));
const uri = (p) => pathToFileURL(p).href;
// The texts as the editor shows them: Windows-1252 read byte for byte.
const mostrato = (p) => new TextDecoder('windows-1252').decode(fs.readFileSync(p));

const server = spawn(scenario, ['lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
const invia = (m) => {
  const corpo = Buffer.from(JSON.stringify({ jsonrpc: '2.0', ...m }));
  server.stdin.write(`Content-Length: ${corpo.length}\r\n\r\n`);
  server.stdin.write(corpo);
};
let attesa = null;
let letti = Buffer.alloc(0);
server.stdout.on('data', (d) => {
  letti = Buffer.concat([letti, d]);
  for (;;) {
    const fine = letti.indexOf('\r\n\r\n');
    if (fine < 0) return;
    const n = Number(/Content-Length: (\d+)/i.exec(letti.subarray(0, fine).toString())[1]);
    if (letti.length < fine + 4 + n) return;
    const m = JSON.parse(letti.subarray(fine + 4, fine + 4 + n).toString());
    letti = letti.subarray(fine + 4 + n);
    if (attesa && attesa(m)) attesa = null;
  }
});
const aspetta = (prova) => new Promise((risolvi) => {
  attesa = (m) => (prova(m) ? (risolvi(m), true) : false);
});

invia({ id: 1, method: 'initialize', params: { processId: process.pid, capabilities: {} } });
await aspetta((m) => m.id === 1);
invia({ method: 'initialized', params: {} });
const testo = mostrato(linea);
let pronto = aspetta((m) => m.method === 'textDocument/publishDiagnostics' &&
  m.params.uri === uri(servizio));
for (const [p, t] of [[linea, testo], [servizio, mostrato(servizio)]]) {
  invia({ method: 'textDocument/didOpen',
    params: { textDocument: { uri: uri(p), languageId: 'plaintext', version: 1, text: t } } });
}
await pronto;

// The last character of line 12's last field.
const riga = testo.split(/\r\n|\r|\n/)[11];
const carattere = riga.trimEnd().length - 1;
const tempi = [];
for (let v = 2; v < 2 + Number(volte); ++v) {
  // Both texts' diagnostics are made by one check and published together;
  // the line text's carry the version edited.
  pronto = aspetta((m) => m.method === 'textDocument/publishDiagnostics' &&
    m.params.uri === uri(linea) && m.params.version === v);
  const inizio = process.hrtime.bigint();
  invia({ method: 'textDocument/didChange',
    params: { textDocument: { uri: uri(linea), version: v },
      contentChanges: [{ range: { start: { line: 11, character: carattere },
        end: { line: 11, character: carattere + 1 } }, text: v % 2 ? riga[carattere] : '9' }] } });
  await pronto;
  tempi.push(Number(process.hrtime.bigint() - inizio) / 1e6);
}
const picco = Number(/VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${server.pid}/status`, 'utf8'))[1]);
invia({ id: 2, method: 'shutdown' });
await aspetta((m) => m.id === 2);
invia({ method: 'exit' });

tempi.sort((a, b) => a - b);
const mediana = tempi[Math.floor(tempi.length / 2)];
const manca = (cifra, limite) => (cifra > limite ? '  MISS' : '');
console.log(`diagnostics after a one-character edit: median ${mediana.toFixed(2)} ms, ` +
  `slowest ${tempi[tempi.length - 1].toFixed(2)} ms (aim: median under ${obiettivo} ms)` +
  manca(mediana, Number(obiettivo)));
console.log(`the server's peak of memory: ${(picco / 1024).toFixed(1)} MB (aim: under 50 MB)` +
  manca(picco / 1024, 50));
