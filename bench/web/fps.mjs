// Frame rate and frame cost of the browser build in headless Chromium (software WebGL through
// SwiftShader), per scene: the page's animation-frame rate over a few seconds; the mean time the
// game's frame takes in the page's thread; and, in a second pass, the whole frame, each one
// waiting until the GPU process has drawn it (as a desktop frame under Xvfb includes llvmpipe's
// drawing). Run after scripts/web --build-only, from
// npm ci in tests/web (which holds puppeteer-core):  node bench/web/fps.mjs
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {serve} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {default: puppeteer} = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const server = await serve(path.join(root, 'build-web/game/src'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});

async function measure(query, waitForGpu, settle = 4000, seconds = 5) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  await page.goto(`${server.url}/spacegaze.html${query}`);
  await new Promise((r) => setTimeout(r, settle));
  const result = await page.evaluate((ms, wait) => new Promise((resolve) => {
    const cost = () => {
      const out = Module._malloc(16);
      Module._sg_web_frame_cost(Module.sgLoop, wait ? 1 : 0, out);
      const v = [Module.HEAPF64[out >> 3], Module.HEAPF64[(out >> 3) + 1]];
      Module._free(out);
      return v;
    };
    cost();
    let frames = 0;
    const t0 = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - t0 < ms) requestAnimationFrame(tick);
      else resolve({fps: frames * 1000 / (performance.now() - t0), frameMs: cost()[0]});
    };
    requestAnimationFrame(tick);
  }), seconds * 1000, waitForGpu);
  await page.close();
  return result;
}

for (const [name, query] of [['main menu', '?scene=MainMenu'], ['play scene, normal mode', '?scene=Playgame&mode=normal'],
                             ['play scene, VR mode (own stereo)', '?scene=Playgame&mode=vr']]) {
  const r = await measure(query, false);
  const whole = await measure(query, true);
  console.log(`${name}: ${r.fps.toFixed(1)} fps, page thread ${r.frameMs.toFixed(2)} ms, ` +
              `whole frame ${whole.frameMs.toFixed(2)} ms (${whole.fps.toFixed(1)} fps while waiting)`);
}
await browser.close();
server.close();
