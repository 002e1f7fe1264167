// Measures one viewer page: its size and the size of its parts, then, over
// a number of openings from disk in headless Chromium (a fresh context each
// time, network off), the time from the start of navigation to the page's
// mark "vista_interattiva" (data read, plan decoded, first drawing done,
// every handler in place), and the script time of one redraw while zooming.
//   node bench/pagina.mjs PAGE.html RUNS
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [file, volte = '20'] = process.argv.slice(2);
const radice = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(radice, 'package.json'))('playwright-core');

const pagina = fs.readFileSync(file, 'utf8');
const parte = (inizio, fine) => {
  const p = pagina.indexOf(inizio);
  return p < 0 ? 0 : Buffer.byteLength(pagina.slice(p, pagina.indexOf(fine, p + inizio.length)));
};
const dati = parte('<script id="dati"', '</script>');
const piano = (pagina.match(/"cm":"([^"]*)"/) || ['', ''])[1].length;
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
const totale = fs.statSync(file).size;
console.log(`page: ${(totale / 1048576).toFixed(2)} MiB (${totale} bytes; aim: under 2 MB)`);
console.log(`  data block ${kb(dati)}, of which the plan ${kb(piano)}; the rest (library, script, styles) ${kb(totale - dati)}`);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const pronte = [];
const ridisegni = [];
for (let i = 0; i < Number(volte); ++i) {
  const contesto = await browser.newContext({ viewport: { width: 1280, height: 800 }, offline: true });
  const p = await contesto.newPage();
  await p.goto(`file://${path.resolve(file)}`);
  await p.waitForFunction(() => document.documentElement.dataset.pronta === '1');
  pronte.push(await p.evaluate(() => performance.getEntriesByName('vista_interattiva')[0].startTime));
  // Ten zoom steps in from the whole route, then ten out: script time per redraw.
  ridisegni.push(await p.evaluate(() => {
    const t = performance.now();
    for (const k of [...Array(10).fill('+'), ...Array(10).fill('-')]) {
      document.dispatchEvent(new KeyboardEvent('keydown', { key: k }));
    }
    return (performance.now() - t) / 20;
  }));
  await contesto.close();
}
await browser.close();
const mediana = (v) => v.slice().sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
console.log(`time to interactive over ${volte} openings: median ${mediana(pronte).toFixed(0)} ms, ` +
  `slowest ${Math.max(...pronte).toFixed(0)} ms (aim: under 1000 ms)`);
console.log(`one redraw while zooming: median ${mediana(ridisegni).toFixed(1)} ms of script`);
