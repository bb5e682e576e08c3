// The browser build in headless Chromium: the page loads and reaches the main menu, a click
// reaches the mode chooser, the canvas shows a drawn menu; in VR mode, with the iwer WebXR
// emulator standing in for a headset, the play scene runs inside an XR session and draws both
// views; the spoken narrations come after the menu and play in the tour once there. Needs
// scripts/web --build-only first. Screenshots land in build-web/screens/.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {launchChromium} from './support/chromium.mjs';
import {serve} from './support/serve.mjs';
import {decodePng} from './support/png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.SG_WEB_SITE || path.join(root, 'build-web/game/src');
const screens = path.join(root, 'build-web/screens');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const iwer = path.join(here, 'node_modules/iwer/build/iwer.min.js');
const W = 1280, H = 720;

let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'spacegaze.html')), `no build in ${site}: run scripts/web --build-only`);
  fs.mkdirSync(screens, {recursive: true});
  server = await serve(site);
  ({browser} = await launchChromium(puppeteer, {
    executablePath: chromium, args: [`--window-size=${W},${H}`, '--autoplay-policy=no-user-gesture-required']}));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page of the game with its run log (console lines) collected as they come. `files` are put
// in the page's file system before the game starts (an input script, say); requests whose
// address matches `hold` wait until release() is called, those matching `fail` get a 404.
async function open(query = '', {emulateXR = false, files = {}, hold = null, fail = null, viewport = null} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport || {width: W, height: H});
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  const held = [];
  let released = false;
  const release = () => {
    released = true;
    for (const r of held.splice(0)) r.continue();
  };
  if (hold || fail) {
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (fail && fail.test(r.url())) r.respond({status: 404, body: ''});
      else if (hold && hold.test(r.url()) && !released) held.push(r);
      else r.continue();
    });
  }
  if (Object.keys(files).length)
    await page.evaluateOnNewDocument((files) => {
      window.sgPreRun = (Module) => {
        for (const [name, text] of Object.entries(files)) Module.FS.writeFile(name, text);
      };
    }, files);
  if (emulateXR) {
    // Chromium has a navigator.xr of its own (with no device), so the emulator must replace it.
    await page.evaluateOnNewDocument(fs.readFileSync(iwer, 'utf8'));
    await page.evaluateOnNewDocument(() => {
      const device = new IWER.XRDevice(IWER.metaQuest3);
      device.stereoEnabled = true;  // both eyes on the canvas, as a phone in a viewer shows them
      device.installRuntime({forceInstall: true});
      // The test ends the session as a browser would (the player leaving the immersive view).
      const request = navigator.xr.requestSession.bind(navigator.xr);
      navigator.xr.requestSession = (...args) => request(...args).then((s) => (window.sgTestSession = s));
    });
  }
  await page.goto(`${server.url}/spacegaze.html${query}`);
  const waitFor = async (pattern, ms = 60000) => {
    const t0 = Date.now();
    for (;;) {
      const i = log.findIndex((l) => pattern.test(l));
      if (i >= 0) return i;
      if (Date.now() - t0 > ms) assert.fail(`no ${pattern} in the run log after ${ms} ms:\n${log.join('\n')}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  return {page, log, waitFor, release};
}

async function canvasShot(page, name) {
  const png = await page.screenshot({clip: {x: 0, y: 0, width: W, height: H}});
  fs.writeFileSync(path.join(screens, name), png);
  return decodePng(png);
}

// How many pixels of a region are near a colour (r, g, b within tol).
function countNear(img, [x0, y0, x1, y1], [r, g, b], tol = 40) {
  let n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * img.width + x) * 4;
      if (Math.abs(img.data[i] - r) < tol && Math.abs(img.data[i + 1] - g) < tol && Math.abs(img.data[i + 2] - b) < tol) ++n;
    }
  return n;
}

function litFraction(img, [x0, y0, x1, y1]) {
  let n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * img.width + x) * 4;
      if (img.data[i] + img.data[i + 1] + img.data[i + 2] > 60) ++n;
    }
  return n / ((x1 - x0) * (y1 - y0));
}

// The game's errors, the page's, and WebGL's own complaints (an invalid call the desktop's
// driver may let pass, such as a vec4 set on a vec3 uniform).
const errorsIn = (log) => log.filter((l) => /\berror:|pageerror|Aborted|GL_INVALID|WebGL: /.test(l));

describe('normal mode', () => {
  test('loads to the main menu, draws it, and a click on NEW GAME reaches the mode chooser', async () => {
    const {page, log, waitFor} = await open('?mode=normal');
    const splash = await waitFor(/^\[frame 0 t=0\.000\] scene: Splash$/);
    const loading = await waitFor(/\] scene: LoadingScene$/);
    const menu = await waitFor(/\] scene: MainMenu$/);
    assert.ok(splash < loading && loading < menu, log.join('\n'));
    // Every run-log line has the desktop's shape.
    for (const line of log.filter((l) => l.startsWith('[frame')))
      assert.match(line, /^\[frame \d+ t=\d+\.\d{3}\] \S/);
    await new Promise((r) => setTimeout(r, 1500));  // the menu fades in

    const img = await canvasShot(page, 'menu.png');
    // The title in white at the top left, the blue NEW GAME button under it, the rest mostly dark.
    assert.ok(countNear(img, [80, 70, 640, 150], [240, 240, 255], 50) > 3000, 'no title');
    assert.ok(countNear(img, [84, 250, 524, 340], [38, 110, 225], 50) > 20000, 'no NEW GAME button');
    assert.ok(litFraction(img, [0, 0, W, H]) < 0.6, 'the menu is not on a dark sky');

    await page.mouse.click(304, 293);
    await waitFor(/\] scene: VRWarning$/, 20000);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });
});

describe('the narrations', () => {
  const arrived = /\] assets: narrations arrived: 10 files, \d+ kB$/;

  test('come after the main menu, which does not wait for them', async () => {
    const {page, log, waitFor, release} = await open('?mode=normal', {hold: /\/narrations\.data$/});
    const menu = await waitFor(/\] scene: MainMenu$/);
    const there = () => page.evaluate(() => Module.FS.analyzePath('/game/assets/audio/narration/Earth.ogg').exists);
    assert.equal(await there(), false);
    assert.ok(!log.some((l) => arrived.test(l)), log.join('\n'));
    release();
    assert.ok(await waitFor(arrived, 20000) > menu);
    assert.equal(await there(), true);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('one asked for before it has come plays nothing; once come, it plays in the tour', async () => {
    // The gaze rests on the Earth (its narration asked for while the package is held), turns to
    // the Sun, then back to the Earth once the package is there.
    const script = 'at 1.0 look Earth\nat 3.0 head 180 0 0\nat 5.0 look Earth\n';
    const {page, log, waitFor, release} = await open('?scene=Playgame&mode=vr&input-script=/tour.script',
                                                     {files: {'/tour.script': script}, hold: /\/narrations\.data$/});
    const early = await waitFor(/\] audio: Earth has not arrived yet; it plays nothing$/, 30000);
    release();
    const came = await waitFor(arrived, 20000);
    const start = await waitFor(/\] audio: narration Earth start$/, 30000);
    assert.ok(early < came && came < start, log.join('\n'));
    assert.equal(log.filter((l) => /audio: Earth has not arrived/.test(l)).length, 1, log.join('\n'));
    assert.ok(!log.slice(0, came).some((l) => /audio: narration \w+ start/.test(l)), log.join('\n'));
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('that cannot be fetched leave one warning, and the game goes on without them', async () => {
    const {page, log, waitFor} = await open('?scene=MainMenu', {fail: /\/narrations\.data$/});
    await waitFor(/\] warning: assets: narrations did not arrive \(HTTP 404 for narrations\.data\); they play nothing$/);
    await waitFor(/\] scene: MainMenu$/);
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(log.filter((l) => /warning:/.test(l)).length, 1, log.join('\n'));
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });
});

describe('the page', () => {
  const settingsFile = '/home/web_user/.config/space-gaze/settings.txt';
  const counter = (page) => page.evaluate((f) => {
    try { return Module.FS.readFile(f, {encoding: 'utf8'}).match(/GameStartCounter=(\d+)/)[1]; } catch (e) { return null; }
  }, settingsFile);

  test('keeps the settings in IndexedDB across a reload', async () => {
    const {page, waitFor} = await open();
    await waitFor(/\] scene: Splash$/);
    const first = Number(await counter(page));
    assert.ok(first >= 1);
    await new Promise((r) => setTimeout(r, 500));  // the store's write reaches IndexedDB
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.reload();
    for (let i = 0; i < 100 && !log.some((l) => /\] scene: Splash$/.test(l)); ++i) await new Promise((r) => setTimeout(r, 100));
    assert.equal(Number(await counter(page)), first + 1, log.join('\n'));
    assert.deepEqual(log.filter((l) => /warning: settings/.test(l)), []);
    await page.close();
  });

  test('without storage (private mode) keeps the settings in memory after one warning', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => undefined});
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/spacegaze.html?scene=MainMenu`);
    for (let i = 0; i < 200 && !log.some((l) => /\] scene: MainMenu$/.test(l)); ++i) await new Promise((r) => setTimeout(r, 100));
    const warnings = log.filter((l) => /warning: settings/.test(l));
    assert.equal(warnings.length, 1, log.join('\n'));
    assert.match(warnings[0], /^\[frame 0 t=0\.000\] warning: settings: the browser keeps no storage/);
    assert.ok(log.some((l) => /\] scene: MainMenu$/.test(l)));
    await page.close();
  });

  test('opens an outside link in a new tab of the browser', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: W, height: H});
    // Recorded, not opened: the test machine reaches no outside site.
    await page.evaluateOnNewDocument(() => {
      window.sgOpened = [];
      window.open = (...args) => { window.sgOpened.push(args); return null; };
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/spacegaze.html?scene=MainMenu`);
    for (let i = 0; i < 200 && !log.some((l) => /\] scene: MainMenu$/.test(l)); ++i) await new Promise((r) => setTimeout(r, 100));
    await new Promise((r) => setTimeout(r, 1500));
    await page.mouse.click(1012, 648);  // the "f" button
    for (let i = 0; i < 50 && !log.some((l) => /\] url: /.test(l)); ++i) await new Promise((r) => setTimeout(r, 100));
    assert.deepEqual(await page.evaluate(() => window.sgOpened),
                     [['https://www.facebook.com/spacegazevr', '_blank', 'noopener,noreferrer']]);
    assert.ok(log.some((l) => /\] url: open https:\/\/www\.facebook\.com\/spacegazevr$/.test(l)), log.join('\n'));
    await page.close();
  });

  test('without WebGL 2 says so on the page and starts nothing', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/spacegaze.html`);
    await new Promise((r) => setTimeout(r, 2000));
    const text = await page.$eval('#message', (m) => getComputedStyle(m).display !== 'none' ? m.textContent : '');
    assert.match(text, /needs WebGL 2/);
    assert.deepEqual(log.filter((l) => l.startsWith('[frame')), []);
    await page.close();
  });
});

describe('VR mode', () => {
  test('with a WebXR device the play scene runs in an XR session and draws both views', async () => {
    const {page, log, waitFor} = await open('?mode=vr&scene=VRWarning', {emulateXR: true});
    await waitFor(/\] scene: VRWarning$/);
    await new Promise((r) => setTimeout(r, 1500));
    await canvasShot(page, 'vr-chooser.png');
    // SOLAR SYSTEM: the press is the gesture the browser wants before it grants a session.
    await page.mouse.click(860, 361);
    await waitFor(/\] xr: session start$/, 20000);
    await waitFor(/\] scene: Playgame$/, 60000);
    await new Promise((r) => setTimeout(r, 3000));
    const img = await canvasShot(page, 'vr-play.png');
    // The emulator shows the two views side by side on the canvas; each must be drawn (below
    // the ad banner, which the overlay puts across both).
    assert.ok(litFraction(img, [0, 120, W / 2, H]) > 0.01, 'the left view is empty');
    assert.ok(litFraction(img, [W / 2, 120, W, H]) > 0.01, 'the right view is empty');
    assert.ok(!log.some((l) => /xr: session end/.test(l)), log.join('\n'));

    // Ended by the browser: one warning, and the page's own frames take over again.
    await page.evaluate(() => window.sgTestSession.end());
    await waitFor(/\] xr: session end$/, 10000);
    const frames = () => page.evaluate(() => {
      const out = Module._malloc(16);
      Module._sg_web_frame_cost(Module.sgLoop, out);
      const n = Module.HEAPF64[(out >> 3) + 1];
      Module._free(out);
      return n;
    });
    await frames();
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok(await frames() > 10, 'the game stopped with the session');
    assert.equal(log.filter((l) => /warning: xr: the browser ended the WebXR session/.test(l)).length, 1);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('without WebXR goes on in the game\'s own stereo after one warning', async () => {
    const {page, log, waitFor} = await open('?mode=vr&scene=VRWarning');
    await waitFor(/\] scene: VRWarning$/);
    await new Promise((r) => setTimeout(r, 1500));
    await page.mouse.click(860, 361);
    await waitFor(/\] scene: Playgame$/, 60000);
    await new Promise((r) => setTimeout(r, 3000));
    // Another press (one the game ignores) asks for nothing more.
    await page.keyboard.press('Shift');
    await new Promise((r) => setTimeout(r, 1000));
    const img = await canvasShot(page, 'vr-own-stereo.png');
    const warnings = log.filter((l) => /warning: xr:/.test(l));
    assert.equal(warnings.length, 1, log.join('\n'));
    assert.match(warnings[0], /VR mode uses the game's own stereo$/);
    assert.ok(!log.some((l) => /xr: session start/.test(l)));
    assert.ok(litFraction(img, [0, 120, W / 2, H]) > 0.01, 'the left eye is empty');
    assert.ok(litFraction(img, [W / 2, 120, W, H]) > 0.01, 'the right eye is empty');

    // The phone's orientation sensor turns the head: the first reading is "forward", a turn of
    // the phone after it moves the picture far more than the scene's own motion does.
    const orient = (alpha) => page.evaluate((a) => window.dispatchEvent(
        new DeviceOrientationEvent('deviceorientation', {alpha: a, beta: 90, gamma: 0})), alpha);
    const settle = () => new Promise((r) => setTimeout(r, 600));
    await orient(0);
    await settle();
    const still1 = await canvasShot(page, 'vr-sensor-0.png');
    await settle();
    const still2 = await canvasShot(page, 'vr-sensor-0b.png');
    await orient(40);
    await settle();
    const turned = await canvasShot(page, 'vr-sensor-40.png');
    const own = changedFraction(still1, still2), byTurn = changedFraction(still2, turned);
    assert.ok(byTurn > 0.01 && byTurn > 4 * own, `turning the phone changed ${byTurn}, the scene alone ${own}`);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });
});

function changedFraction(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4)
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 60) ++n;
  return n / (a.width * a.height);
}

describe('the page\'s own stereo on a phone', () => {
  // 915×412 CSS pixels at a device pixel ratio of 2.6: 2.5 million pixels, which the eye targets
  // and the lens pass would each shade on every frame.
  const phone = {width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true};
  const canvasOf = (page) => page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return {w: c.width, h: c.height, cssW: r.width, cssH: r.height};
  });
  test('draws at most a 1280×720 window\'s pixels, which the browser scales to the page', async () => {
    for (const [mode, capped] of [['vr', true], ['normal', false]]) {
      const {page, log, waitFor} = await open(`?mode=${mode}&scene=Playgame`, {viewport: phone});
      await waitFor(/\] scene: Playgame$/);
      await new Promise((r) => setTimeout(r, 1000));
      const c = await canvasOf(page);
      assert.deepEqual([c.cssW, c.cssH], [915, 412], mode);
      if (capped) {
        assert.ok(c.w * c.h <= 1280 * 720 && c.w * c.h > 0.95 * 1280 * 720, `${mode}: ${c.w}×${c.h}`);
        assert.ok(Math.abs(c.w / c.h - 915 / 412) < 0.01, `${mode}: the page's shape, ${c.w}×${c.h}`);
      } else {
        assert.deepEqual([c.w, c.h], [Math.floor(915 * 2.6), Math.floor(412 * 2.6)], 'normal mode draws every pixel');
      }
      assert.deepEqual(errorsIn(log), []);
      await page.close();
    }
  });
});

describe('a lost WebGL context', () => {
  test('is given back by the browser once restored, and the battle is drawn again', async () => {
    const script = 'at 0.5 click PlaySpaceCombat\n';
    const {page, log, waitFor} = await open('?mode=vr&scene=VRWarning&input-script=/battle.script',
                                            {files: {'/battle.script': script}});
    await waitFor(/\] state: play$/, 60000);
    await new Promise((r) => setTimeout(r, 2000));
    const eyesLit = (img) => [litFraction(img, [0, 120, W / 2, H]), litFraction(img, [W / 2, 120, W, H])];
    const before = eyesLit(await canvasShot(page, 'context-before.png'));
    assert.ok(before.every((f) => f > 0.01), `the battle before the loss: ${before}`);

    // As a phone's browser does when it takes the GPU back: the page keeps running.
    await page.evaluate(() => {
      window.sgLoseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.sgLoseContext.loseContext();
    });
    const lost = await waitFor(/\] warning: the OpenGL context was lost; drawing stops until it is back/, 10000);
    await new Promise((r) => setTimeout(r, 1000));
    // Refused unless the page cancelled the loss event.
    await page.evaluate(() => window.sgLoseContext.restoreContext());
    const back = await waitFor(/\] render: the OpenGL context is back; everything is drawn again$/, 10000);
    assert.ok(lost < back);
    await new Promise((r) => setTimeout(r, 2000));
    const after = eyesLit(await canvasShot(page, 'context-after.png'));
    assert.ok(after.every((f) => f > 0.01), `the battle after the restore: ${after}`);
    assert.ok(!log.slice(back).some((l) => /\] state: (gameOver|menu)/.test(l)), log.join('\n'));
    // The browser's own note of the loss the test asked for is the one WebGL line allowed.
    const errors = errorsIn(log).filter((l) => !/WebGL: CONTEXT_LOST_WEBGL: loseContext: context lost/.test(l));
    assert.deepEqual(errors, []);
    await page.close();
  });
});
