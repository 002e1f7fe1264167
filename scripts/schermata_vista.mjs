// Takes the picture of the viewer page for the README (see
// schermata_vista.sh): the page opened from disk, network off, a station
// chosen from the list so that the view zooms to it and describes it.
//   node scripts/schermata_vista.mjs PAGE.html PNG [STATION]
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [file, png, stazione = 'ORVIETO'] = process.argv.slice(2);
if (!file || !png) {
  console.error('usage: node schermata_vista.mjs PAGE.html PNG [STATION]');
  process.exit(2);
}
const radice = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(radice, 'package.json'))('playwright-core');
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const contesto = await browser.newContext({ viewport: { width: 1280, height: 800 }, offline: true });
  const pagina = await contesto.newPage();
  await pagina.goto(`file://${path.resolve(file)}`);
  await pagina.waitForFunction(() => document.documentElement.dataset.pronta === '1', null, { timeout: 10000 });
  const record = await pagina.$$eval('#stazioni button', (b, nome) =>
    b.find((x) => x.firstChild.textContent === nome)?.dataset.record, stazione);
  if (record === undefined) throw new Error(`no station ${stazione} in the list`);
  await pagina.click(`#stazioni button[data-record="${record}"]`);
  // The zoom has come to rest once the address holds the view.
  await pagina.waitForFunction(() => location.hash.startsWith('#km='), null, { timeout: 10000 });
  await pagina.waitForTimeout(500);
  await pagina.screenshot({ path: png, fullPage: true });
} finally {
  await browser.close();
}
