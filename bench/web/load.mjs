// The browser build's load over a phone's network, in headless Chromium with the network
// emulated through the DevTools protocol (Network.emulateNetworkConditions): for each link, a
// cold first visit (an empty browser context: no cache, no service worker) timed to the page's
// first paint (the loading bar), the game's first drawn frame and the main menu; then a repeat
// visit in the same context, which the service worker and the HTTP cache answer, with the bytes
// that went over the network for each. Each figure is the median of SG_RUNS runs (default 3).
// Run after scripts/web --build-only, from npm ci in tests/web:  node bench/web/load.mjs
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launchChromium} from '../../tests/web/support/chromium.mjs';
import {serve} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {default: puppeteer} = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const runs = Number(process.env.SG_RUNS || 3);
// Download and upload in bits per second, the round trip in ms.
const links = [
  {name: '1.6 Mbit/s, 150 ms', down: 1.6e6, up: 0.75e6, latency: 150},
  {name: '9 Mbit/s, 60 ms', down: 9e6, up: 1.5e6, latency: 60},
];
const server = await serve(path.join(root, 'build-web/site'));
const {browser} = await launchChromium(puppeteer, {executablePath: chromium, args: ['--window-size=915,412']});

// One visit: ms from navigation to first paint, first game frame and the menu, and the bytes
// received from the network (service-worker and memory-cache answers count nothing).
async function visit(page, cdp, go) {
  let bytes = 0;
  const onDone = (e) => { bytes += e.encodedDataLength; };
  cdp.on('Network.loadingFinished', onDone);
  const log = [];
  const onLog = (m) => log.push({t: Date.now(), text: m.text()});
  page.on('console', onLog);
  const t0 = Date.now();
  await go();
  await page.waitForFunction(() => window.sgDrawnAt !== undefined, {timeout: 180000, polling: 50});
  for (;;) {
    const menu = log.find((l) => /\] scene: MainMenu$/.test(l.text));
    if (menu) {
      const r = await page.evaluate(() => ({
        paint: performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
        drawn: window.sgDrawnAt,
      }));
      cdp.off('Network.loadingFinished', onDone);
      page.off('console', onLog);
      return {paint: r.paint, drawn: r.drawn, menu: menu.t - t0, bytes};
    }
    if (Date.now() - t0 > 180000) throw new Error('no main menu within 3 min');
    await new Promise((r) => setTimeout(r, 50));
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const s = (ms) => (ms / 1000).toFixed(2) + ' s';
const mb = (b) => (b / 1e6).toFixed(2) + ' MB';

console.log('| link | visit | first paint (loading bar) | first game frame | main menu | bytes over the network |');
console.log('|---|---|---|---|---|---|');
for (const link of links) {
  const cold = [], repeat = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 915, height: 412});
    // When the game's first frame is on the screen: the page hides its loading bar then.
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('loading');
        new MutationObserver(() => {
          if (bar.hidden && window.sgDrawnAt === undefined) window.sgDrawnAt = performance.now();
        }).observe(bar, {attributes: true});
      });
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: link.latency,
      downloadThroughput: link.down / 8, uploadThroughput: link.up / 8});
    cold.push(await visit(page, cdp, () => page.goto(`${server.url}/`)));
    // The service worker has the files once it is running and the narrations are in.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((r) => setTimeout(r, 15000));
    repeat.push(await visit(page, cdp, () => page.reload()));
    await context.close();
  }
  for (const [name, v] of [['first', cold], ['repeat', repeat]])
    console.log(`| ${link.name} | ${name} | ${s(median(v.map((x) => x.paint)))} | ${s(median(v.map((x) => x.drawn)))} | ` +
                `${s(median(v.map((x) => x.menu)))} | ${mb(median(v.map((x) => x.bytes)))} |`);
}
await browser.close();
server.close();
