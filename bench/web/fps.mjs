// The browser build's frame in headless Chromium beside the desktop build's under Xvfb, per
// scene, on the same software rasteriser where Chromium can use it (Mesa's llvmpipe through
// ANGLE over EGL; else SwiftShader: the first line says which).
//   * As a player sees it: the page's animation-frame rate over a few seconds, and the mean time
//     the game's frame takes on the page's thread (the drawing happens later, in the browser's
//     GPU process).
//   * The whole frame: a browser without its frame-rate cap runs the same fixed-step frames as
//     the desktop run (--dt 1/60, the same seed), and the time from frame 200 to frame 800 over
//     600 is the frame with everything the browser does for it (its GPU process draws and
//     composites it); the desktop binary's runs of 200 and 800 frames, uncapped as a fixed-step
//     run is, give the same for the desktop (its driver draws in the swap). Each is the median of
//     five runs (SG_RUNS), browser and desktop taken in turn so that both see the same load; the
//     ratio is the median of each such pair's.
// Run after scripts/web --build-only and the desktop build (build/, or SG_DESKTOP_BIN), from
// npm ci in tests/web (which holds puppeteer-core):  node bench/web/fps.mjs
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launchChromium} from '../../tests/web/support/chromium.mjs';
import {serve} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {default: puppeteer} = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const desktopBin = process.env.SG_DESKTOP_BIN || path.join(root, 'build/src/spacegaze');
const W = 1280, H = 720, runs = Number(process.env.SG_RUNS || 5), from = 200, to = 800, dt = '0.016666';
const server = await serve(path.join(root, 'build-web/site'));
const capped = await launchChromium(puppeteer, {executablePath: chromium, args: [`--window-size=${W},${H}`]});
const uncapped = await launchChromium(puppeteer, {
  executablePath: chromium, log: () => {},
  args: [`--window-size=${W},${H}`, '--disable-frame-rate-limit', '--disable-gpu-vsync']});
console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores`);

async function open(browser, query) {
  const page = await browser.newPage();
  await page.setViewport({width: W, height: H});
  await page.goto(`${server.url}/${query}`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.sgLoop, {timeout: 60000});
  return page;
}

// The frames since the last call, and their mean time on the page's thread.
const frameCost = () => {
  const out = Module._malloc(16);
  Module._sg_web_frame_cost(Module.sgLoop, out);
  const v = {ms: Module.HEAPF64[out >> 3], frames: Module.HEAPF64[(out >> 3) + 1]};
  Module._free(out);
  return v;
};

async function asPlayerSees(query) {
  const page = await open(capped.browser, query);
  await new Promise((r) => setTimeout(r, 4000));
  const r = await page.evaluate((cost, ms) => new Promise((resolve) => {
    const frameCost = eval(cost);
    frameCost();
    let frames = 0;
    const t0 = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - t0 < ms) requestAnimationFrame(tick);
      else resolve({fps: frames * 1000 / (performance.now() - t0), pageMs: frameCost().ms});
    };
    requestAnimationFrame(tick);
  }), `(${frameCost})`, 5000);
  await page.close();
  return r;
}

async function browserWholeFrame(query) {
  const page = await open(uncapped.browser, `${query}&dt=${dt}`);
  const ms = await page.evaluate((cost, from, to) => new Promise((resolve) => {
    const frameCost = eval(cost);
    let n = 0, t0 = 0, n0 = 0;
    const poll = () => {
      n += frameCost().frames;
      const now = performance.now();
      if (!t0 && n >= from) t0 = now, n0 = n;
      if (n >= to) return resolve((now - t0) / (n - n0));
      setTimeout(poll, 2);
    };
    poll();
  }), `(${frameCost})`, from, to);
  await page.close();
  return ms;
}

function desktopRun(args, frames) {
  const t0 = process.hrtime.bigint();
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${W}x${H}x24`, desktopBin, ...args, '--frames', String(frames),
                            '--dt', dt], {stdio: 'ignore'});
  return Number(process.hrtime.bigint() - t0) / 1e6;
}
const desktopWholeFrame = (args) => (desktopRun(args, to) - desktopRun(args, from)) / (to - from);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const haveDesktop = fs.existsSync(desktopBin);
if (!haveDesktop) console.log(`no desktop build at ${desktopBin}: the desktop column stays empty`);
const scenes = [['main menu', '?scene=MainMenu', ['--scene', 'MainMenu']],
                ['play scene (tour), normal mode', '?scene=Playgame&mode=normal', ['--scene', 'Playgame', '--mode', 'normal']],
                ['play scene (tour), VR mode, own stereo', '?scene=Playgame&mode=vr', ['--scene', 'Playgame', '--mode', 'vr']]];
console.log(`rasteriser: browser ${capped.renderer}; the desktop's is Mesa's under Xvfb`);
console.log('| scene | browser fps | page thread | browser whole frame | desktop frame | browser / desktop |');
console.log('|---|---|---|---|---|---|');
for (const [name, query, args] of scenes) {
  const seen = [], browser = [], desktop = [];
  for (let i = 0; i < runs; ++i) {
    seen.push(await asPlayerSees(query));
    browser.push(await browserWholeFrame(query));
    if (haveDesktop) desktop.push(desktopWholeFrame(args));
  }
  const fps = seen.map((s) => s.fps), b = median(browser), d = haveDesktop ? median(desktop) : NaN;
  const ratio = haveDesktop ? median(browser.map((x, i) => x / desktop[i])) : NaN;
  console.log(`| ${name} | ${Math.min(...fps).toFixed(0)}–${Math.max(...fps).toFixed(0)} | ` +
              `${median(seen.map((s) => s.pageMs)).toFixed(2)} ms | ${b.toFixed(2)} ms | ` +
              `${haveDesktop ? d.toFixed(2) + ' ms' : '–'} | ${haveDesktop ? ratio.toFixed(2) + ' ×' : '–'} |`);
  console.log(`  runs: browser ${browser.map((x) => x.toFixed(2)).join(' ')}; desktop ${desktop.map((x) => x.toFixed(2)).join(' ')}`);
}
console.log(`load average at the end ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`);
await capped.browser.close();
await uncapped.browser.close();
server.close();
