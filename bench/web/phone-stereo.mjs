// The page's own stereo (VR mode without a WebXR session) at a phone's size, as a player sees
// it: headless Chromium at 915×412 CSS pixels with a device pixel ratio of 2.6, touch, the tour
// in stereo and in normal mode; the page's animation-frame rate over 5 s, the mean
// time of the game's frame on the page's thread, and the canvas's pixels (what the game draws;
// the browser scales it to the page). SG_WEB_DIR points at another build's page to compare.
// Run after scripts/web --build-only, from npm ci in tests/web:  node bench/web/phone-stereo.mjs
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launchChromium} from '../../tests/web/support/chromium.mjs';
import {serve} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {default: puppeteer} = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const W = 915, H = 412, DPR = 2.6, runs = Number(process.env.SG_RUNS || 3);
const server = await serve(process.env.SG_WEB_DIR || path.join(root, 'build-web/site'));
const {browser} = await launchChromium(puppeteer, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: [`--window-size=${W},${H}`]});
console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores`);

async function measure(query) {
  const page = await browser.newPage();
  await page.setViewport({width: W, height: H, deviceScaleFactor: DPR, isMobile: true, hasTouch: true,
                          isLandscape: true});
  await page.goto(`${server.url}/${query}`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.sgLoop, {timeout: 60000});
  await new Promise((r) => setTimeout(r, 5000));
  const r = await page.evaluate((ms) => new Promise((resolve) => {
    const out = Module._malloc(16);
    const cost = () => (Module._sg_web_frame_cost(Module.sgLoop, out), Module.HEAPF64[out >> 3]);
    cost();
    let frames = 0;
    const t0 = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - t0 < ms) return requestAnimationFrame(tick);
      const c = document.getElementById('canvas');
      resolve({fps: frames * 1000 / (performance.now() - t0), pageMs: cost(), w: c.width, h: c.height});
    };
    requestAnimationFrame(tick);
  }), 5000);
  await page.close();
  return r;
}

console.log('| scene | fps | page thread | canvas |');
console.log('|---|---|---|---|');
for (const [name, query] of [['tour, VR mode, own stereo', '?scene=Playgame&mode=vr'],
                             ['tour, normal mode', '?scene=Playgame&mode=normal']]) {
  const seen = [];
  for (let i = 0; i < runs; ++i) seen.push(await measure(query));
  const fps = seen.map((s) => s.fps).sort((a, b) => a - b);
  const ms = seen.map((s) => s.pageMs).sort((a, b) => a - b);
  console.log(`| ${name} | ${fps[0].toFixed(0)}–${fps[fps.length - 1].toFixed(0)} | ` +
              `${ms[Math.floor(ms.length / 2)].toFixed(2)} ms | ${seen[0].w}×${seen[0].h} |`);
}
console.log(`load average at the end ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`);
await browser.close();
server.close();
