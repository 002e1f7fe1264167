// Browser tests of the viewer page: the page `scenario view` writes for the
// carried scenario (and for one compiled without a plan) is opened from disk
// in headless Chromium with the network off, and driven as a person would:
// pointing, clicking, typing keys, opening an address. What the page shows
// is checked against what `scenario dump` and the exported texts say.
//
//   node tests/pagina/pagina_test.mjs SCENARIO_PROGRAM OUTPUT_DIR
//
// The screenshots of the whole route and of one kilometre are left in
// OUTPUT_DIR. Exits with 77 (skipped) only when Chromium cannot be started.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [programma, uscita] = process.argv.slice(2);
if (!programma || !uscita) {
  console.error('usage: node pagina_test.mjs SCENARIO_PROGRAM OUTPUT_DIR');
  process.exit(2);
}
const radice = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const nome = 'Alvena_Brisco2';
const treno = '57291';

function salta(motivo) {
  console.log(`SKIPPED: Chromium cannot start here, so the viewer page is not tested in a browser: ${motivo}`);
  process.exit(77);
}

let chromium;
try {
  ({ chromium } = createRequire(path.join(radice, 'package.json'))('playwright-core'));
} catch (e) {
  salta(`the browser driver is not installed (bash scripts/prepara.sh prove installs it): ${e.message}`);
}
const eseguibile = process.env.CHROMIUM || '/usr/bin/chromium';
let browser;
try {
  browser = await chromium.launch({
    executablePath: eseguibile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
} catch (e) {
  salta(`${eseguibile}: ${e.message.split('\n')[0]}`);
}

// ---- The pages under test, written by the program itself --------------

const lavoro = fs.mkdtempSync(path.join(os.tmpdir(), 'pagina_'));
fs.mkdirSync(uscita, { recursive: true });
const scenario = (...argomenti) => execFileSync(programma, argomenti, { encoding: 'utf8' });
const portato = path.join(lavoro, 'portato');
scenario('export', portato);
scenario('compile', portato);
scenario('view', portato);
const paginaPortata = path.join(portato, `${nome}_${treno}.html`);
const senzaPiano = path.join(lavoro, 'senza_piano');
// An author's scenario: the carried texts under names of their own.
scenario('export', senzaPiano);
fs.renameSync(path.join(senzaPiano, `${nome}_linea.txt`), path.join(senzaPiano, 'Prova_linea.txt'));
fs.renameSync(path.join(senzaPiano, `${nome}_${treno}-.txt`), path.join(senzaPiano, 'Prova_7-.txt'));
scenario('compile', senzaPiano, '--no-plan', '--name', 'Prova', '--train', '7');
scenario('view', senzaPiano, '--name', 'Prova', '--train', '7');
const paginaSenzaPiano = path.join(senzaPiano, 'Prova_7.html');

// What the compiled files hold, told by the dump.
const tabella = JSON.parse(scenario('dump', '--json', path.join(portato, `${nome}_${treno}.sim`)));
const celle = JSON.parse(scenario('dump', '--json', path.join(portato, `${nome}_${treno}.dat`)));
const stazioni = tabella.records.filter((r) => r.role === 'station');
const metriSegnali = celle.cells.filter((c) => c.tipo === 1).map((c) => c.metre);

// The signal lines of the exported service text, with their eleven values.
const campiSegnale = ['posizione', 'sx', 's1', 's2', 's3', 'rapp', 'dx', 'd1', 'd2', 'd3', 'tempo'];
const righeSegnali = fs.readFileSync(path.join(portato, `${nome}_${treno}-.txt`), 'latin1')
  .split(/\r?\n/).filter((r) => /^segnale,/i.test(r))
  .map((r) => Object.fromEntries(r.split(',').slice(1).map((v, i) => [campiSegnale[i], Number(v)])));

// ---- Opening a page ----------------------------------------------------

const aperte = [];
async function apri(file, { indirizzo = '', larghezza = 1280, altezza = 800 } = {}) {
  const contesto = await browser.newContext({ viewport: { width: larghezza, height: altezza }, offline: true });
  const pagina = await contesto.newPage();
  const errori = [];
  const richieste = [];
  pagina.on('pageerror', (e) => errori.push(`uncaught: ${e.message}`));
  pagina.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') errori.push(`${m.type()}: ${m.text()}`); });
  await pagina.route('**/*', (r) => {
    if (r.request().url().startsWith('file:')) return r.continue();
    richieste.push(r.request().url());
    return r.abort();
  });
  await pagina.goto(`file://${file}${indirizzo}`);
  await pagina.waitForFunction(() => document.documentElement.dataset.pronta === '1', null, { timeout: 10000 });
  aperte.push(contesto);
  return { pagina, errori, richieste };
}
const vista = async (pagina) => (await pagina.textContent('#vista_km')).match(/km (-?[\d.]+) to (-?[\d.]+)/).slice(1).map(Number);
// Where the profile's cursor line stands, in page pixels; null when hidden.
async function cursore(pagina) {
  const x = await pagina.$eval('#profilo line.cursore', (l) => (l.style.display === 'none' ? null : Number(l.getAttribute('x1'))));
  return x === null ? null : x + (await pagina.locator('#profilo').boundingBox()).x;
}
const campiInfo = (pagina) => pagina.$$eval('#info dt', (dt) => Object.fromEntries(dt.map((d) => [d.textContent, d.nextElementSibling.textContent])));

after(async () => {
  for (const c of aperte) await c.close();
  await browser.close();
  fs.rmSync(lavoro, { recursive: true, force: true });
});

describe('the viewer page of the carried scenario', () => {
  test('loads from a file with the network off, asks for nothing and logs no script error', async () => {
    const { pagina, errori, richieste } = await apri(paginaPortata);
    assert.deepEqual(errori, []);
    assert.deepEqual(richieste, []);
    assert.equal(await pagina.title(), `${nome}, train ${treno}: route of 217.0 km`);
    assert.deepEqual(await vista(pagina), [0, 218]);
    assert.equal(await pagina.locator('#note li').count(), 0);
    assert.ok(await pagina.locator('#mappa path.percorso_vista').count() === 1);
  });

  test('lists every station of the table, by position, as text', async () => {
    const { pagina } = await apri(paginaPortata);
    const voci = await pagina.$$eval('#stazioni button', (b) => b.map((x) => x.firstChild.textContent));
    const attese = stazioni.slice().sort((a, b) => a.posizione - b.posizione).map((s) => s.nome);
    assert.equal(voci.length, 27);
    assert.deepEqual(voci, attese);
  });

  test('choosing a station zooms to it and shows its name and its signals', async () => {
    const { pagina, errori } = await apri(paginaPortata);
    for (const s of stazioni) {
      await pagina.click(`#stazioni button[data-record="${s.index}"]`);
      const [a, b] = (await vista(pagina)).map((km) => km * 1000);
      assert.ok(a <= s.posizione && s.posizione <= b, `${s.nome} at ${s.posizione} m in view ${a}-${b}`);
      const etichette = await pagina.$$eval('#profilo text.etichetta_stazione', (t) => t.map((x) => x.textContent));
      assert.ok(etichette.includes(s.nome), `${s.nome} among ${etichette}`);
      const attesi = metriSegnali.filter((m) => m + 50 >= a && m <= b).length;
      assert.equal(await pagina.locator('#profilo path.segnale').count(), attesi, s.nome);
      assert.match(await pagina.textContent('#info'), new RegExp(`station ${s.nome.replace(/[.()]/g, '\\$&')} \\(record ${s.index}\\)`));
    }
    assert.ok(metriSegnali.length === righeSegnali.length);
    assert.deepEqual(errori, []);
  });

  test('pointing at a signal shows the values of its text line and the place on the plan', async () => {
    const { pagina } = await apri(paginaPortata);
    for (const r of [righeSegnali[0], righeSegnali[40], righeSegnali.at(-1)]) {
      const cella = r.posizione / 50 + 1;
      await pagina.evaluate((h) => { location.hash = h; }, `#km=${(cella * 50 - 100) / 1000}-${(cella * 50 + 150) / 1000}`);
      await pagina.waitForFunction((h) => document.getElementById('vista_km').textContent.includes(h), `km ${((cella * 50 - 100) / 1000).toFixed(3)}`);
      assert.equal(await pagina.locator('#profilo path.segnale').count(), 1);
      const segnale = pagina.locator('#profilo path.segnale');
      await segnale.hover();
      const campi = await campiInfo(pagina);
      assert.equal(campi['line position'], `${r.posizione} m`);
      for (const c of campiSegnale.slice(1, 10)) assert.equal(campi[c], String(r[c]), `${c} of the signal at ${r.posizione}`);
      assert.equal(await pagina.locator('#mappa .cursore_mappa').isVisible(), true);
      const riquadro = await segnale.boundingBox();
      assert.ok(Math.abs((await cursore(pagina)) - (riquadro.x + riquadro.width / 2)) < 2);
    }
  });

  test('pointing at the plan shows the same place on the profile', async () => {
    const { pagina } = await apri(paginaPortata, { indirizzo: '#km=104-106' });
    // A point half-way along the stretch drawn on the plan, on the screen.
    const punto = await pagina.$eval('#mappa path.percorso_vista', (p) => {
      const q = p.getPointAtLength(p.getTotalLength() / 2).matrixTransform(p.getScreenCTM());
      return { x: q.x, y: q.y };
    });
    await pagina.mouse.move(punto.x, punto.y);
    const testo = await pagina.textContent('#info');
    const km = Number(testo.match(/km ([\d.]+)/)[1]);
    assert.ok(km >= 103 && km <= 107, testo);
    const x = await cursore(pagina);
    const profilo = await pagina.locator('#profilo').boundingBox();
    assert.ok(x > profilo.x && x < profilo.x + profilo.width, `cursor at ${x}`);
    assert.match(testo, /speed limit\d+ km\/h/);
  });

  test('the address keeps the view and opens it again', async () => {
    const { pagina } = await apri(paginaPortata, { indirizzo: '#km=104.2-112.8' });
    assert.deepEqual(await vista(pagina), [104.2, 112.8]);
    await pagina.keyboard.press('+');
    await pagina.keyboard.press('ArrowRight');
    const dopo = await vista(pagina);
    assert.ok(dopo[1] - dopo[0] < 8.6 / 1.5, `zoomed in: ${dopo}`);
    // The address is written once the view rests: wait for the one of the
    // last view, not of the zoom before the move.
    await pagina.waitForFunction(([a, b]) => {
      const m = location.hash.match(/^#km=([\d.]+)-([\d.]+)$/);
      return m !== null && Math.abs(Number(m[1]) - a) < 1e-6 && Math.abs(Number(m[2]) - b) < 1e-6;
    }, dopo);
    const indirizzo = new URL(pagina.url()).hash;
    assert.match(indirizzo, /^#km=[\d.]+-[\d.]+$/);
    const seconda = await apri(paginaPortata, { indirizzo });
    assert.deepEqual(await vista(seconda.pagina), dopo);
    // Double-click goes back to the whole route; the field takes a km or a name.
    await seconda.pagina.dblclick('#profilo', { position: { x: 600, y: 120 } });
    assert.deepEqual(await vista(seconda.pagina), [0, 218]);
    await seconda.pagina.fill('#dove', '150.5');
    await seconda.pagina.press('#dove', 'Enter');
    assert.deepEqual(await vista(seconda.pagina), [150, 151]);
    await seconda.pagina.fill('#dove', 'orvieto');
    await seconda.pagina.press('#dove', 'Enter');
    assert.match(await seconda.pagina.textContent('#info'), /station ORVIETO \(record/);
    assert.deepEqual(seconda.errori, []);
  });

  test('an address it cannot read leaves the whole route in view and a note, and stops nothing', async () => {
    const casi = [
      ['a broken percent escape', '#km=%E0%A4%A'],
      ['no number', '#km=strada'],
      ['nothing after the key', '#km='],
      ['a stretch beyond the route', '#km=900-950'],
      ['another key', '#posto=104'],
    ];
    for (const [caso, indirizzo] of casi) {
      const { pagina, errori } = await apri(paginaPortata, { indirizzo });
      assert.deepEqual(errori, [], caso);
      assert.deepEqual(await vista(pagina), [0, 218], caso);
      assert.equal(await pagina.locator('#note li').count(), 1, caso);
      assert.match(await pagina.textContent('#note li'), /names no stretch of this route.*the whole route is shown/, caso);
      // An address it can read afterwards takes the note away.
      await pagina.evaluate(() => { location.hash = '#km=104-106'; });
      await pagina.waitForFunction(() => document.getElementById('vista_km').textContent.includes('km 104.000 to 106.000'));
      assert.equal(await pagina.locator('#note li').count(), 0, caso);
    }
  });

  test('zooms down to single cells and no further', async () => {
    const { pagina } = await apri(paginaPortata, { indirizzo: '#km=100-101' });
    for (let i = 0; i < 12; ++i) await pagina.keyboard.press('+');
    const [a, b] = await vista(pagina);
    assert.ok(Math.abs((b - a) * 1000 - 50) < 0.5, `${a}-${b}`);
    assert.ok(await pagina.locator('#profilo .cella_visibile').count() >= 2);
  });

  test('the time-distance lane joins the timed stations and tells each stretch, zooming with the rest', async () => {
    const servizio = tabella.service;
    const conOrario = servizio.stations.filter((s) => s.time !== null);
    const { pagina, errori } = await apri(paginaPortata);
    const punti = await pagina.$$eval('#profilo circle.punto_orario', (c) => c.map((x) => Number(x.getAttribute('cy'))));
    assert.equal(punti.length, conOrario.length);
    // Time runs downwards, station after station.
    assert.deepEqual(punti, punti.slice().sort((p, q) => p - q));
    const durata = (s) => {
      const t = Math.round(s);
      const hms = t >= 3600 ? [Math.floor(t / 3600), Math.floor(t / 60) % 60, t % 60] : [Math.floor(t / 60), t % 60];
      return hms.map((v, i) => (i === 0 ? String(v) : String(v).padStart(2, '0'))).join(':');
    };
    const tratte = pagina.locator('#profilo rect.tratta_orario');
    for (let k = 0; k < servizio.stretches.length; ++k) {
      const t = servizio.stretches[k];
      await tratte.nth(k).hover();
      const campi = await campiInfo(pagina);
      assert.equal(campi.distance, `${(t.metres / 1000).toFixed(3)} km`);
      assert.ok(campi.scheduled.startsWith(durata(t.scheduled_seconds)), campi.scheduled);
      assert.equal(campi['least time'], durata(t.least_seconds));
      assert.match(campi.margin, new RegExp(`\\(${(t.scheduled_seconds / t.least_seconds).toFixed(2)} times the least time\\)`));
    }
    // Zoomed round a timed station, its point stays over its place on the km axis.
    const f = conOrario[2];
    await pagina.evaluate((h) => { location.hash = h; }, `#km=${(f.metre - 2000) / 1000}-${(f.metre + 2000) / 1000}`);
    await pagina.waitForFunction((h) => document.getElementById('vista_km').textContent.includes(h), `km ${((f.metre - 2000) / 1000).toFixed(3)}`);
    const [a, b] = (await vista(pagina)).map((km) => km * 1000);
    const [sx, largo] = await pagina.$eval('#ritaglio rect', (r) => [Number(r.getAttribute('x')), Number(r.getAttribute('width'))]);
    const cx = await pagina.$$eval('#profilo circle.punto_orario', (c) => c.map((x) => Number(x.getAttribute('cx'))));
    assert.equal(cx.length, 1);
    assert.ok(Math.abs(cx[0] - (sx + ((f.metre - a) / (b - a)) * largo)) < 1, `${cx[0]}`);
    assert.deepEqual(errori, []);
  });

  test('screenshots of the whole route, one kilometre and a phone-sized window', async () => {
    const intero = await apri(paginaPortata);
    await intero.pagina.screenshot({ path: path.join(uscita, 'intero.png'), fullPage: true });
    const chilometro = await apri(paginaPortata, { indirizzo: '#km=104-105' });
    await chilometro.pagina.locator('#profilo path.segnale').first().hover();
    await chilometro.pagina.screenshot({ path: path.join(uscita, 'chilometro.png'), fullPage: true });
    const telefono = await apri(paginaPortata, { indirizzo: '#km=104-105', larghezza: 390, altezza: 844 });
    await telefono.pagina.screenshot({ path: path.join(uscita, 'telefono.png'), fullPage: true });
    const orario = await apri(paginaPortata, { indirizzo: '#km=170-217' });
    await orario.pagina.locator('#profilo rect.tratta_orario').last().hover();
    await orario.pagina.screenshot({ path: path.join(uscita, 'orario.png'), fullPage: true });
    for (const f of ['intero.png', 'chilometro.png', 'telefono.png', 'orario.png']) {
      assert.ok(fs.statSync(path.join(uscita, f)).size > 20000, f);
    }
    // Nothing runs out of the window on a phone.
    const largo = await telefono.pagina.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(largo <= 390, `page ${largo} px wide`);
  });
});

describe('the viewer page of a scenario compiled without a plan', () => {
  test('loads with no error, draws the profile alone and says so', async () => {
    const { pagina, errori, richieste } = await apri(paginaSenzaPiano);
    assert.deepEqual(errori, []);
    assert.deepEqual(richieste, []);
    assert.match(await pagina.textContent('#note'), /No line geometry file \("Prova_linea.dat"\)/);
    assert.match(await pagina.textContent('#mappa'), /No line geometry file/);
    assert.equal(await pagina.locator('#stazioni button').count(), 27);
    assert.ok(await pagina.locator('#profilo path.segnale').count() > 0);
    await pagina.screenshot({ path: path.join(uscita, 'senza_piano.png') });
  });
});
