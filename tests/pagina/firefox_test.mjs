// The viewer page in a second browser, without a browser driver: the page
// `scenario view` writes for the carried scenario is opened from disk by
// headless Firefox, with every network request sent to a closed port, and
// its screenshot taken. The page loads when Firefox reports no script error
// of the page and the screenshot holds the strips the script draws (the
// signals' and code points' colours of the legend).
//
//   node tests/pagina/firefox_test.mjs SCENARIO_PROGRAM OUTPUT_DIR
//
// The screenshot is left in OUTPUT_DIR. Exits with 77 (skipped) only when
// Firefox is not installed (bash scripts/prepara.sh prove installs it).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import zlib from 'node:zlib';

const [programma, uscita] = process.argv.slice(2);
if (!programma || !uscita) {
  console.error('usage: node firefox_test.mjs SCENARIO_PROGRAM OUTPUT_DIR');
  process.exit(2);
}
const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';
if (!fs.existsSync(firefox)) {
  console.log(`SKIPPED: ${firefox} is not installed, so the viewer page is not opened in Firefox`);
  process.exit(77);
}

// The colours of the legend that only the page's script draws: signals and
// code points.
const colori = { segnale: [0xd5, 0x5e, 0x00], codice: [0x00, 0x9e, 0x73] };

// The pixels of a PNG as RGB(A) rows: 8-bit RGB or RGBA, not interlaced,
// which is what Firefox writes.
function leggiPng(file) {
  const b = fs.readFileSync(file);
  let p = 8;
  let larghezza = 0;
  let altezza = 0;
  let canali = 0;
  const dati = [];
  while (p < b.length) {
    const n = b.readUInt32BE(p);
    const tipo = b.toString('latin1', p + 4, p + 8);
    const corpo = b.subarray(p + 8, p + 8 + n);
    if (tipo === 'IHDR') {
      larghezza = corpo.readUInt32BE(0);
      altezza = corpo.readUInt32BE(4);
      assert.equal(corpo[8], 8, 'an 8-bit PNG');
      assert.equal(corpo[12], 0, 'a PNG without interlacing');
      canali = { 2: 3, 6: 4 }[corpo[9]];
      assert.ok(canali, `a PNG of colour type ${corpo[9]}`);
    } else if (tipo === 'IDAT') {
      dati.push(corpo);
    }
    p += 12 + n;
  }
  const grezzi = zlib.inflateSync(Buffer.concat(dati));
  const riga = larghezza * canali;
  const pixel = Buffer.alloc(riga * altezza);
  for (let y = 0; y < altezza; ++y) {
    const filtro = grezzi[y * (riga + 1)];
    for (let x = 0; x < riga; ++x) {
      const v = grezzi[y * (riga + 1) + 1 + x];
      const a = x >= canali ? pixel[y * riga + x - canali] : 0;
      const s = y > 0 ? pixel[(y - 1) * riga + x] : 0;
      const as = x >= canali && y > 0 ? pixel[(y - 1) * riga + x - canali] : 0;
      const paeth = () => {
        const q = a + s - as;
        const [da, ds, das] = [Math.abs(q - a), Math.abs(q - s), Math.abs(q - as)];
        return da <= ds && da <= das ? a : ds <= das ? s : as;
      };
      const predetto = [0, a, s, (a + s) >> 1, filtro === 4 ? paeth() : 0][filtro];
      pixel[y * riga + x] = (v + predetto) & 0xff;
    }
  }
  return { larghezza, altezza, canali, pixel };
}

function contaColore(img, [r, g, b]) {
  let n = 0;
  for (let i = 0; i < img.pixel.length; i += img.canali) {
    if (img.pixel[i] === r && img.pixel[i + 1] === g && img.pixel[i + 2] === b) ++n;
  }
  return n;
}

const lavoro = fs.mkdtempSync(path.join(os.tmpdir(), 'pagina_firefox_'));
after(() => fs.rmSync(lavoro, { recursive: true, force: true }));
fs.mkdirSync(uscita, { recursive: true });
const scenario = (...argomenti) => execFileSync(programma, argomenti, { encoding: 'utf8' });
const portato = path.join(lavoro, 'portato');
scenario('export', portato);
scenario('compile', portato);
scenario('view', portato);
const pagina = path.join(portato, 'Alvena_Brisco2_57291.html');

// A fresh profile: requests go to a closed port on this machine, and the
// page's console and script errors are printed.
const profilo = path.join(lavoro, 'profilo');
fs.mkdirSync(profilo);
fs.writeFileSync(path.join(profilo, 'user.js'), [
  'user_pref("network.proxy.type", 1);',
  'user_pref("network.proxy.http", "127.0.0.1");',
  'user_pref("network.proxy.http_port", 9);',
  'user_pref("network.proxy.ssl", "127.0.0.1");',
  'user_pref("network.proxy.ssl_port", 9);',
  'user_pref("network.proxy.no_proxies_on", "");',
  'user_pref("network.proxy.allow_hijacking_localhost", true);',
  'user_pref("devtools.console.stdout.content", true);',
  // Without it Firefox does not print the page's script errors.
  'user_pref("browser.dom.window.dump.enabled", true);',
].join('\n'));

test('the page loads in headless Firefox with no script error and draws its strips', () => {
  const foto = path.join(uscita, 'firefox_percorso.png');
  fs.rmSync(foto, { force: true });
  const r = spawnSync(firefox, ['--headless', '--no-remote', '--profile', profilo,
    '--window-size', '1280,800', '--screenshot', foto, `file://${pagina}`],
  { encoding: 'utf8', timeout: 120000 });
  const detto = `${r.stdout}\n${r.stderr}`;
  assert.ok(fs.existsSync(foto), `Firefox took no screenshot:\n${detto}`);
  const errori = detto.split('\n').filter((l) => l.startsWith(`JavaScript error: file://${pagina}`));
  assert.deepEqual(errori, []);

  const img = leggiPng(foto);
  assert.equal(img.larghezza, 1280);
  // A hundred signals and thirty-odd code points, a few pixels each; the
  // legend, out of the window at this size, adds none.
  assert.ok(contaColore(img, colori.segnale) > 500, 'the signals are drawn');
  assert.ok(contaColore(img, colori.codice) > 200, 'the code points are drawn');
});
