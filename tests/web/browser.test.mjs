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
const site = process.env.SG_WEB_SITE || path.join(root, 'build-web/site');
const screens = path.join(root, 'build-web/screens');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const iwer = path.join(here, 'node_modules/iwer/build/iwer.min.js');
const W = 1280, H = 720;

let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no build in ${site}: run scripts/web --build-only`);
  fs.mkdirSync(screens, {recursive: true});
  server = await serve(site);
  ({browser} = await launchChromium(puppeteer, {
    executablePath: chromium, args: [`--window-size=${W},${H}`, '--autoplay-policy=no-user-gesture-required']}));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A new tab. Now and then Chromium answers the request for one with "Session with given id not
// found", a session of a tab closed just before being still in its books; a second request
// gets the tab.
async function newPage(owner) {
  try {
    return await owner.newPage();
  } catch (e) {
    if (!/Session with given id not found/.test(e.message)) throw e;
    await sleep(200);
    return owner.newPage();
  }
}

// A page of the game with its run log (console lines) collected as they come. `files` are put
// in the page's file system before the game starts (an input script, say); requests whose
// address matches `hold` wait until release() is called, those matching `fail` get a 404.
async function open(query = '', {emulateXR = false, files = {}, hold = null, fail = null, viewport = null,
                                 touch = false, fresh = false, record = false, url = null, network = null} = {}) {
  // A fresh context has storage of its own (a first start, whatever the tests before did).
  const page = await newPage(fresh ? await browser.createBrowserContext() : browser);
  await page.setViewport(viewport || {width: W, height: H, hasTouch: touch});
  if (network) await page.emulateNetworkConditions(network);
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
    // The service worker's own fetches pass by the page's interception.
    await page.setBypassServiceWorker(true);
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
  if (record) await page.evaluateOnNewDocument(recordPlatformCalls);
  await page.goto(`${url || server.url}/${query}`);
  // The index of the first line matching `pattern`, at `from` or after it.
  const waitFor = async (pattern, ms = 60000, from = 0) => {
    const t0 = Date.now();
    for (;;) {
      const i = log.findIndex((l, k) => k >= from && pattern.test(l));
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

// In the page before it starts: what it asks of the phone (full screen, landscape, the motion
// sensor's permission, the screen wake lock) is recorded in window.sgCalls, and every audio
// context it makes is kept in window.sgAudio. Headless Chromium has no screen to lock or dim.
function recordPlatformCalls() {
  const calls = window.sgCalls = [];
  Element.prototype.requestFullscreen = function () { calls.push('fullscreen'); return Promise.resolve(); };
  if (screen.orientation) screen.orientation.lock = (o) => { calls.push(`lock ${o}`); return Promise.resolve(); };
  if (window.DeviceOrientationEvent)  // iOS's permission, which other browsers do not have
    DeviceOrientationEvent.requestPermission = () => { calls.push('motion'); return Promise.resolve('granted'); };
  Object.defineProperty(navigator, 'wakeLock', {value: {request: (kind) => {
    calls.push(`wake ${kind}`);
    const lock = new EventTarget();
    lock.release = () => { calls.push('wake release'); return Promise.resolve(); };
    return Promise.resolve(lock);
  }}});
  const Real = window.AudioContext;
  window.sgAudio = [];
  window.AudioContext = window.webkitAudioContext = function (...args) {
    const c = new Real(...args);
    window.sgAudio.push(c);
    return c;
  };
  // The page's visibility, as the tests set it (a phone's screen off, another app in front).
  let hidden = false;
  Object.defineProperty(document, 'visibilityState', {get: () => hidden ? 'hidden' : 'visible'});
  Object.defineProperty(document, 'hidden', {get: () => hidden});
  window.sgSetHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
}

// The game's state report (--state-out's JSON), read from the running page.
const stateOf = (page) => page.evaluate(() => JSON.parse(Module.ccall('sg_web_state', 'string', ['number'], [Module.sgLoop])));
// Frames the game ran since the last call.
const framesRun = (page) => page.evaluate(() => {
  const out = Module._malloc(16);
  Module._sg_web_frame_cost(Module.sgLoop, out);
  const n = Module.HEAPF64[(out >> 3) + 1];
  Module._free(out);
  return n;
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const shown = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && getComputedStyle(e).display !== 'none');
async function until(what, check, ms = 30000) {
  const t0 = Date.now();
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() - t0 > ms) assert.fail(`${what}: not within ${ms} ms`);
    await sleep(100);
  }
}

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
    const {page, log, waitFor, release} = await open('?mode=normal', {hold: /\/narrations\.[0-9a-f]+\.data$/});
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
    // the Sun, and back to the Earth, again and again: the first rest that ends its dwell may
    // come late on a slow start, and one after the package is there must follow it.
    const script = Array.from({length: 6}, (_, i) => `at ${1 + 4 * i} look Earth\nat ${3 + 4 * i} head 180 0 0\n`).join('');
    const {page, log, waitFor, release} = await open('?scene=Playgame&mode=vr&input-script=/tour.script',
                                                     {files: {'/tour.script': script}, hold: /\/narrations\.[0-9a-f]+\.data$/});
    const early = await waitFor(/\] audio: Earth has not arrived yet; it plays nothing$/, 30000);
    release();
    const came = await waitFor(arrived, 20000);
    const start = await waitFor(/\] audio: narration Earth start$/, 30000);
    assert.ok(early < came && came < start, log.join('\n'));
    assert.ok(!log.slice(came).some((l) => /audio: \w+ has not arrived/.test(l)), log.join('\n'));
    assert.ok(!log.slice(0, came).some((l) => /audio: narration \w+ start/.test(l)), log.join('\n'));
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('that cannot be fetched leave one warning, and the game goes on without them', async () => {
    const {page, log, waitFor} = await open('?scene=MainMenu', {fail: /\/narrations\.[0-9a-f]+\.data$/});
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
    const page = await newPage(browser);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => undefined});
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/?scene=MainMenu`);
    for (let i = 0; i < 200 && !log.some((l) => /\] scene: MainMenu$/.test(l)); ++i) await new Promise((r) => setTimeout(r, 100));
    const warnings = log.filter((l) => /warning: settings/.test(l));
    assert.equal(warnings.length, 1, log.join('\n'));
    assert.match(warnings[0], /^\[frame 0 t=0\.000\] warning: settings: the browser keeps no storage/);
    assert.ok(log.some((l) => /\] scene: MainMenu$/.test(l)));
    await page.close();
  });

  test('opens an outside link in a new tab of the browser', async () => {
    const page = await newPage(browser);
    await page.setViewport({width: W, height: H});
    // Recorded, not opened: the test machine reaches no outside site.
    await page.evaluateOnNewDocument(() => {
      window.sgOpened = [];
      window.open = (...args) => { window.sgOpened.push(args); return null; };
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/?scene=MainMenu`);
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
    const page = await newPage(browser);
    await page.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(`${server.url}/`);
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
    await framesRun(page);
    await sleep(1000);
    assert.ok(await framesRun(page) > 10, 'the game stopped with the session');
    assert.equal(log.filter((l) => /warning: xr: the browser ended the WebXR session/.test(l)).length, 1);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('without WebXR goes on in the game\'s own stereo after one warning', async () => {
    const {page, log, waitFor} = await open('?mode=vr&scene=VRWarning', {record: true});
    await waitFor(/\] scene: VRWarning$/);
    await new Promise((r) => setTimeout(r, 1500));
    await page.mouse.click(860, 361);
    await waitFor(/\] scene: Playgame$/, 60000);
    // The choice that started VR play readied the phone for its viewer; no tap in play was needed.
    assert.deepEqual((await page.evaluate(() => window.sgCalls)).filter((c) => !/^wake/.test(c)),
                     ['motion', 'fullscreen', 'lock landscape']);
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

describe('a lost WebGL context in a WebXR session', () => {
  // A layer dies with its context, and the context's XR compatibility with it: on the restore the
  // page makes the context compatible again and gives the session a new layer; if it cannot, it
  // ends the session, its own stereo takes over, and a tap asks for the headset again. A browser
  // may also end the session itself at the loss: the game's own stereo goes on after the restore.
  // The emulator saves the clear colour round a clear of its own each frame, indexing what a lost
  // context answers (null): as it is, its frame loop throws and the session has no frames until
  // the restore. Given a clear colour, it goes on with the frames, as a headset's browser does.
  const cases = [
    {name: 'in the session, with frames while lost', shot: 'frames', framesWhileLost: true, layer: true},
    {name: 'in the session, with no frames while lost', shot: 'no-frames', framesWhileLost: false, layer: true},
    {name: 'in its own stereo, when no new layer can be had', shot: 'no-layer', framesWhileLost: true, layer: false},
    {name: 'in its own stereo, when the browser ends the session at the loss', shot: 'ended', framesWhileLost: true,
     layer: true, browserEnds: true},
  ];
  for (const c of cases) test(`the battle is drawn on ${c.name}`, async () => {
    const {page, log, waitFor} = await open('?mode=vr&scene=VRWarning', {emulateXR: true});
    await waitFor(/\] scene: VRWarning$/);
    await sleep(1500);
    await page.mouse.click(860, 465);  // SPACE COMBAT
    const start = await waitFor(/\] xr: session start$/, 20000);
    await waitFor(/\] state: play$/, 60000);
    await sleep(2000);
    const eyesLit = (img) => [litFraction(img, [0, 120, W / 2, H]), litFraction(img, [W / 2, 120, W, H])];
    assert.ok(eyesLit(await canvasShot(page, `xr-context-${c.shot}-before.png`)).every((f) => f > 0.01));
    await page.evaluate(() => (window.sgLayer = window.sgTestSession.renderState.baseLayer));

    await page.evaluate((c) => {
      if (c.framesWhileLost) {
        const real = WebGL2RenderingContext.prototype.getParameter;
        WebGL2RenderingContext.prototype.getParameter = function (p) {
          const v = real.call(this, p);
          return v === null && p === this.COLOR_CLEAR_VALUE ? new Float32Array(4) : v;
        };
      }
      if (!c.layer) WebGL2RenderingContext.prototype.makeXRCompatible = () => Promise.reject(new Error('the headset is gone'));
      window.sgLoseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.sgLoseContext.loseContext();
      if (c.browserEnds) window.sgTestSession.end();
    }, c);
    const lostLine = /\] warning: the OpenGL context was lost; drawing stops until it is back/;
    if (c.framesWhileLost) {
      await waitFor(lostLine, 10000);
      await framesRun(page);
      await sleep(1000);
      assert.ok(await framesRun(page) > 10, 'the session\'s frames stopped with the context');
    } else {
      await sleep(1000);
    }
    await page.evaluate(() => window.sgLoseContext.restoreContext());
    const back = await waitFor(/\] render: the OpenGL context is back; everything is drawn again$/, 10000);
    assert.ok(log.findIndex((l) => lostLine.test(l)) < back, log.join('\n'));
    await sleep(2000);
    if (c.browserEnds) {
      assert.equal(log.filter((l) => /warning: xr: the browser ended the WebXR session/.test(l)).length, 1, log.join('\n'));
    } else if (c.layer) {
      assert.ok(await page.evaluate(() => window.sgTestSession.renderState.baseLayer !== window.sgLayer),
                'the session still has the layer of the lost context');
      assert.ok(!log.some((l) => /xr: session end/.test(l)), log.join('\n'));
    } else {
      const warned = await waitFor(/\] warning: xr: no WebXR layer on the restored OpenGL context \(the headset is gone\); the session ends/, 5000);
      assert.ok(warned > back && log.findIndex((l) => /\] xr: session end$/.test(l)) > warned, log.join('\n'));
      assert.ok(!log.some((l) => /the browser ended the WebXR session/.test(l)), log.join('\n'));
    }
    await framesRun(page);
    await sleep(1000);
    assert.ok(await framesRun(page) > 10, 'the game stopped drawing');
    const after = eyesLit(await canvasShot(page, `xr-context-${c.shot}-after.png`));
    assert.ok(after.every((f) => f > 0.01), `the battle after the restore: ${after}`);
    assert.equal((await stateOf(page)).gameState, 'play');
    if (!c.layer) {
      // The headset once more, at the next press.
      await page.evaluate(() => delete WebGL2RenderingContext.prototype.makeXRCompatible);
      await page.mouse.click(640, 400);
      await waitFor(/\] xr: session start$/, 10000, start + 1);
    }
    // The browser's note of the loss the test asked for is the one WebGL line allowed; the
    // emulator left as it is throws in its frame loop while the context is lost.
    const errors = errorsIn(log).filter((l) => !/WebGL: CONTEXT_LOST_WEBGL: loseContext: context lost/.test(l) &&
                                               (c.framesWhileLost || !l.startsWith('pageerror: Cannot read properties of null (reading \'0\')')));
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('a phone player', () => {
  // Settings: the magnet controller (automatic → gamepad → magnet) and the hard difficulty,
  // then into the mode chooser; from then on the gaze rests on the nearest fighter and, once
  // the game is over, on the game-over panel's restart button (a look at what is not there
  // does nothing).
  const magnetPlayer = ['at 1.5 click ShowSettingsOnClick(true)', 'at 1.7 click ControllerOnClick',
    'at 1.9 click ControllerOnClick', 'at 2.1 click DifficultyOnClick', 'at 2.3 click DifficultyOnClick',
    'at 2.5 click ShowSettingsOnClick(false)', 'at 2.7 click NewGameOnClick',
    // In VR mode the chooser's interstitial is closed by the gaze resting on its close control.
    ...Array.from({length: 10}, (_, i) => `at ${3 + 0.5 * i} look AdClose`),
    ...Array.from({length: 120}, (_, i) => `at ${8 + 0.5 * i} look tag:Enemy\nat ${8.25 + 0.5 * i} look RestartGame`)]
      .join('\n') + '\n';

  test('in VR mode without WebXR, a tap is the viewer\'s button: it fires, and presses the game-over panel',
       async () => {
    const {page, log, waitFor} = await open('?scene=MainMenu&mode=vr&seed=3&input-script=/magnet.script',
                                            {files: {'/magnet.script': magnetPlayer}, touch: true, record: true});
    await waitFor(/\] scene: VRWarning$/);
    await waitFor(/\] ad: interstitial closed$/, 20000);
    await sleep(500);
    await page.touchscreen.tap(860, 465);  // SPACE COMBAT
    await waitFor(/\] state: play$/, 60000);
    const before = await stateOf(page);
    assert.equal(before.gameController, 'magnetSensor');
    assert.equal(before.gameDifficulty, 'hard');
    // Taps while the gaze rests on the fighters: the score is the fighters they brought down.
    const score = await until('a fighter shot down by taps', async () => {
      await page.touchscreen.tap(400, 300);
      await sleep(250);
      const s = await stateOf(page);
      return s.gameState === 'play' && s.score > 0 ? s.score : 0;
    }, 40000);
    assert.ok(score >= 10);
    const over = await waitFor(/\] state: gameOver$/, 90000);
    await sleep(1500);
    // The panel stands under the gaze, and without a tap nothing presses it.
    assert.ok(!log.slice(over).some((l) => /scene: LoadingSceneVR/.test(l)), log.join('\n'));
    await page.touchscreen.tap(400, 300);
    await waitFor(/\] scene: LoadingSceneVR$/, 10000, over);
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('hears sound from the first pointerup, with a hint to tap until then', async () => {
    // A browser of its own, without the other tests' leave to play sound unasked.
    const {browser: strict} = await launchChromium(puppeteer, {executablePath: chromium, args: [`--window-size=${W},${H}`],
                                                              log: () => {}});
    try {
      const page = await newPage(strict);
      await page.setViewport({width: W, height: H, hasTouch: true});
      const log = [];
      page.on('console', (m) => log.push(m.text()));
      await page.evaluateOnNewDocument(recordPlatformCalls);
      await page.goto(`${server.url}/?scene=MainMenu`);
      await until('the main menu', () => log.some((l) => /\] scene: MainMenu$/.test(l)));
      const states = () => page.evaluate(() => window.sgAudio.map((c) => c.state));
      await sleep(1000);
      assert.deepEqual(await states(), ['suspended']);
      assert.equal(await shown(page, 'sound-hint'), true);
      // A tap: the browser refuses a start on its touchstart and accepts one on its end.
      await page.touchscreen.tap(640, 690);
      await until('the sound running', async () => (await states())[0] === 'running', 5000);
      await until('the hint gone', async () => !(await shown(page, 'sound-hint')), 2000);
    } finally {
      await strict.close();
    }
  });

  test('keeps the screen awake while a game is played, and pauses it while the page is hidden', async () => {
    const {page, log, waitFor} = await open('?scene=VRWarning&mode=normal', {record: true});
    await waitFor(/\] scene: VRWarning$/);
    await sleep(1500);
    const calls = () => page.evaluate(() => window.sgCalls.filter((c) => /^wake/.test(c)));
    assert.deepEqual(await calls(), []);
    await page.mouse.click(860, 361);  // SOLAR SYSTEM
    await waitFor(/\] state: play$/, 60000);
    await until('a wake lock', async () => (await calls()).length === 1);
    assert.deepEqual(await calls(), ['wake screen']);

    // Hidden: no frames, no sound, no wake lock; shown again, the game goes on where it was.
    await sleep(1000);
    await page.evaluate(() => window.sgSetHidden(true));
    const at = (await stateOf(page)).time;
    await framesRun(page);
    await sleep(1500);
    assert.equal(await framesRun(page), 0);
    assert.deepEqual(await page.evaluate(() => window.sgAudio.map((c) => c.state)), ['suspended']);
    assert.deepEqual(await calls(), ['wake screen', 'wake release']);
    await page.evaluate(() => window.sgSetHidden(false));
    await sleep(500);
    assert.ok(await framesRun(page) > 5);
    assert.ok((await stateOf(page)).time - at < 1.0, 'the game leapt over the time it was hidden');
    assert.deepEqual(await page.evaluate(() => window.sgAudio.map((c) => c.state)), ['running']);
    assert.deepEqual(await calls(), ['wake screen', 'wake release', 'wake screen']);

    // Back in the mode chooser the screen may sleep again.
    await page.keyboard.press('Escape');
    await waitFor(/\] state: start$/, 10000);
    await until('the wake lock released', async () => (await calls()).length === 4);
    assert.equal((await calls())[3], 'wake release');
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('in portrait, VR mode asks to turn the phone and waits; normal mode plays on', async () => {
    for (const mode of ['vr', 'normal']) {
      const {page, log, waitFor} = await open(`?scene=Playgame&mode=${mode}`);
      await waitFor(/\] state: play$/, 60000);
      await page.setViewport({width: 412, height: 915, hasTouch: true, isMobile: true});
      await sleep(800);
      await framesRun(page);
      await sleep(800);
      const frames = await framesRun(page);
      fs.writeFileSync(path.join(screens, `portrait-${mode}.png`), await page.screenshot());
      assert.equal(await shown(page, 'turn-phone'), mode === 'vr', mode);
      assert.ok(mode === 'vr' ? frames === 0 : frames > 5, `${mode}: ${frames} frames`);
      await page.setViewport({width: 915, height: 412, hasTouch: true, isMobile: true});
      await sleep(800);
      assert.equal(await shown(page, 'turn-phone'), false);
      assert.ok(await framesRun(page) > 5, mode);
      assert.deepEqual(errorsIn(log), []);
      await page.close();
    }
  });

  test('in normal mode the chooser fits the phone held either way, and a tap finds its card after a turn', async () => {
    // The chooser's layout, in canvas units: a title 1100 wide, 110 below the top; two cards of
    // 470×260 at ±255 from the middle, 40 below it. The canvas is never smaller than 1280×720.
    const cards = (w, h) => {
      const u = Math.min(w / 1280, h / 720);
      return [-255, 255].map((x) => ({x0: w / 2 + (x - 235) * u, x1: w / 2 + (x + 235) * u,
                                       y0: h / 2 + (40 - 130) * u, y1: h / 2 + (40 + 130) * u}));
    };
    const titleRow = (w, h) => {
      const u = Math.min(w / 1280, h / 720);
      return [80 * u, 140 * u];
    };
    const dpr = 2.6;
    const check = async (page, w, h) => {
      await sleep(1000);
      const png = await page.screenshot();
      fs.writeFileSync(path.join(screens, `chooser-${w}x${h}.png`), png);
      const img = decodePng(png);
      const px = (v) => Math.round(v * dpr);
      for (const [i, c] of cards(w, h).entries()) {
        const r = [px(c.x0), px(c.y0), px(c.x1), px(c.y1)];
        assert.ok(r[0] >= 0 && r[2] <= img.width && r[1] >= 0 && r[3] <= img.height, `${w}x${h}: card ${i} off the page`);
        // Its title in white in its upper half.
        const top = [r[0], r[1], r[2], Math.round((r[1] + r[3]) / 2)];
        assert.ok(countNear(img, top, [240, 240, 255], 50) > 0.01 * (top[2] - top[0]) * (top[3] - top[1]),
                  `${w}x${h}: card ${i} has no title`);
      }
      // The title's ink stops short of the page's sides (cut, it would run into them).
      const [t0, t1] = titleRow(w, h).map(px);
      const edge = Math.round(0.02 * img.width);
      const inTitle = countNear(img, [edge, t0, img.width - edge, t1], [240, 240, 255], 50);
      assert.ok(inTitle > 500, `${w}x${h}: no title`);
      assert.equal(countNear(img, [0, t0, edge, t1], [240, 240, 255], 50) +
                   countNear(img, [img.width - edge, t0, img.width, t1], [240, 240, 255], 50), 0, `${w}x${h}: the title is cut`);
    };
    const {page, log, waitFor} = await open('?scene=VRWarning&mode=normal',
                                            {viewport: {width: 915, height: 412, deviceScaleFactor: dpr, isMobile: true,
                                                        hasTouch: true, isLandscape: true}});
    await waitFor(/\] scene: VRWarning$/);
    await sleep(500);
    await check(page, 915, 412);
    await page.setViewport({width: 412, height: 915, deviceScaleFactor: dpr, isMobile: true, hasTouch: true});
    await check(page, 412, 915);
    const combat = cards(412, 915)[1];
    await page.touchscreen.tap((combat.x0 + combat.x1) / 2, (combat.y0 + combat.y1) / 2);
    await waitFor(/\] state: play$/, 60000);
    assert.equal((await stateOf(page)).sceneType, 'spaceCombat');
    assert.deepEqual(errorsIn(log), []);
    await page.close();
  });

  test('the back button walks back through the game: battle (asking first), chooser, menu, then out', async () => {
    // A first start (fresh storage), so that leaving asks no rating.
    const {page, log, waitFor} = await open('?scene=MainMenu&mode=normal', {fresh: true, record: true});
    await waitFor(/\] scene: MainMenu$/);
    await sleep(1500);
    const back = async () => {
      await page.goBack();
      await sleep(300);
    };
    await page.mouse.click(304, 293);  // NEW GAME
    await waitFor(/\] scene: VRWarning$/);
    await waitFor(/\] ad: interstitial shown$/, 20000);
    await sleep(500);
    await page.mouse.click(1222, 58);
    await waitFor(/\] ad: interstitial closed$/, 10000);
    await page.mouse.click(860, 465);  // SPACE COMBAT
    const play = await waitFor(/\] state: play$/, 60000);

    // A battle: asked first, and staying changes nothing.
    await back();
    assert.equal(await shown(page, 'confirm-back'), true);
    await framesRun(page);
    await sleep(500);
    assert.equal(await framesRun(page), 0, 'the battle went on under the question');
    await page.click('#confirm-stay');
    await sleep(500);
    assert.equal(await shown(page, 'confirm-back'), false);
    assert.equal((await stateOf(page)).gameState, 'play');
    await back();
    await page.click('#confirm-leave');
    await waitFor(/\] scene: VRWarning$/, 20000, play);
    await sleep(1000);
    await back();
    await until('the main menu again', () => log.filter((l) => /\] scene: MainMenu$/.test(l)).length === 2);
    await sleep(1000);
    await back();
    await waitFor(/\] app: quit$/, 10000);
    await until('the end screen', () => shown(page, 'ended'));
    fs.writeFileSync(path.join(screens, 'ended.png'), await page.screenshot());
    // Nothing of the game's is left to go back through: the next back leaves the page.
    await page.goBack();
    await until('the page left', () => page.url() === 'about:blank', 5000);
    assert.deepEqual(errorsIn(log), []);
    await page.browserContext().close();
  });

  test('after the end, PLAY AGAIN starts the game anew', async () => {
    const {page, log, waitFor} = await open('?scene=MainMenu&input-script=/quit.script',
                                            {files: {'/quit.script': 'at 1.0 quit\n'}});
    await waitFor(/\] app: quit$/);
    await until('the end screen', () => shown(page, 'ended'));
    const text = await page.$eval('#ended', (e) => e.textContent);
    assert.match(text, /Thanks for playing/);
    log.length = 0;
    await page.click('#play-again');
    await until('a new start', () => log.some((l) => /^\[frame 0 t=0\.000\] scene: MainMenu$/.test(l)));
    await page.close();
  });
});

// A maskable icon is cut to the phone's own shape, keeping at least the middle circle of 80 % of
// its width: opaque to its corners, with nothing but plain sky outside that circle and the
// picture inside it.
function checkMaskable(img) {
  const c = img.width / 2, safe = 0.4 * img.width;
  let opaque = 0, outside = 0, plain = 0, lit = 0;
  for (let y = 0; y < img.height; ++y)
    for (let x = 0; x < img.width; ++x) {
      const i = (y * img.width + x) * 4, d = img.data;
      if (d[i + 3] === 255) ++opaque;
      const bright = d[i] + d[i + 1] + d[i + 2] > 150;
      if (Math.hypot(x + 0.5 - c, y + 0.5 - c) > safe) {
        ++outside;
        if (!bright) ++plain;
      } else if (bright) ++lit;
    }
  assert.equal(opaque, img.width * img.height, 'the maskable icon has see-through pixels');
  assert.equal(plain, outside, 'the maskable icon draws outside its safe circle');
  assert.ok(lit > 0.05 * Math.PI * safe * safe, `the maskable icon's picture is missing (${lit} lit pixels)`);
}

describe('installing and serving', () => {
  test('a first visit on a phone over a slow link shows the loading bar filling from the start', async () => {
    // 1.6 Mbit/s with 150 ms of latency, a fresh context (nothing cached), a phone held sideways.
    const network = {download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150};
    const viewport = {width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true};
    const {page, log, waitFor} = await open('?mode=normal', {fresh: true, network, viewport});
    const samples = [];
    for (let i = 0; i < 1200 && !log.some((l) => /\] scene: MainMenu$/.test(l)); ++i) {
      samples.push(await page.evaluate(() => {
        const bar = document.querySelector('#bar > div');
        return {shown: !document.getElementById('loading').hidden, width: bar ? parseFloat(bar.style.width) || 0 : 0};
      }).catch(() => null));
      samples.push(log.some((l) => /\] scene: Splash$/.test(l)) ? 'started' : null);
      await sleep(50);
    }
    await waitFor(/\] scene: MainMenu$/);
    const beforeStart = samples.slice(0, samples.indexOf('started')).filter((x) => x && x.shown);
    const widths = beforeStart.map((x) => x.width);
    assert.ok(widths.some((w) => w > 0 && w < 50), `the bar did not fill as the code came: ${widths}`);
    assert.ok(widths.every((w, i) => i === 0 || w >= widths[i - 1]), `the bar went back: ${widths}`);
    assert.equal(await shown(page, 'loading'), false);
    // A tap on NEW GAME where a phone shows it (the menu's column, 304×293 of 1280×720, scaled).
    const u = Math.min(915 / 1280, 412 / 720);
    await sleep(1500);
    await page.touchscreen.tap(304 * u, 293 * u);
    await waitFor(/\] scene: VRWarning$/, 20000);
    assert.deepEqual(errorsIn(log), []);
    await page.browserContext().close();
  });

  test('an offline reload after a first visit reaches the menu, narrations and all', async () => {
    // A server of its own, to be stopped: nothing answers the reload but the service worker.
    const own = await serve(site);
    const {page, log, waitFor} = await open('?scene=MainMenu', {url: own.url});
    await waitFor(/\] scene: MainMenu$/);
    await waitFor(/\] assets: narrations arrived/, 30000);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until('the narrations cached', () => page.evaluate(async () => {
      for (const name of await caches.keys()) {
        const keys = await (await caches.open(name)).keys();
        if (keys.some((r) => /narrations\.[0-9a-f]+\.data$/.test(r.url))) return true;
      }
      return false;
    }), 10000);
    own.close();
    await sleep(300);
    log.length = 0;
    await page.reload();
    await until('the menu offline', () => log.some((l) => /\] scene: MainMenu$/.test(l)), 60000);
    await until('the narrations offline', () => log.some((l) => /\] assets: narrations arrived/.test(l)), 30000);
    assert.deepEqual(errorsIn(log), []);
    assert.ok(!log.some((l) => /warning:/.test(l)), log.join('\n'));
    await page.close();
  });

  test('the manifest and its icons load: a landscape, full-screen app for the home screen', async () => {
    const get = (p, headers = {}) => fetch(`${server.url}${p}`, {headers});
    const page = await get('/');
    const html = await page.text();
    assert.match(html, /<link rel="manifest" href="manifest\.webmanifest">/);
    const res = await get('/manifest.webmanifest');
    assert.equal(res.status, 200);
    assert.equal(res.headers.get('content-type'), 'application/manifest+json');
    const manifest = await res.json();
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.start_url, './');
    const sizes = [];
    for (const icon of manifest.icons) {
      const r = await get(`/${icon.src}`);
      assert.equal(r.headers.get('content-type'), 'image/png', icon.src);
      const img = decodePng(Buffer.from(await r.arrayBuffer()));
      assert.equal(`${img.width}x${img.height}`, icon.sizes);
      sizes.push(`${icon.sizes} ${icon.purpose}`);
      if (icon.purpose === 'maskable') checkMaskable(img);
    }
    assert.deepEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);
  });

  test('the server gives the page\'s files, cached as they want, and nothing of the build tree', async () => {
    const get = (p, headers = {}) => fetch(`${server.url}${p}`, {headers});
    const html = await (await get('/')).text();
    const wasm = html.match(/"spacegaze\.wasm": "(build\/spacegaze\.[0-9a-f]+\.wasm)"/)[1];
    const code = await get(`/${wasm}`);
    assert.equal(code.status, 200);
    assert.equal(code.headers.get('content-type'), 'application/wasm');
    assert.match(code.headers.get('cache-control'), /max-age=31536000, immutable/);
    // The page is asked for again each visit, and answered "unchanged" by its validator.
    const first = await get('/');
    assert.equal(first.headers.get('cache-control'), 'no-cache');
    const again = await get('/', {'If-None-Match': first.headers.get('etag')});
    assert.equal(again.status, 304);
    for (const p of ['/Makefile', '/libsg_game.a', '/CMakeCache.txt', '/spacegaze.wasm', '/_headers', '/.gz',
                     '/build/../../game/src/Makefile', '/%2e%2e/game/src/Makefile', '/build/'])
      assert.equal((await get(p)).status, 404, p);
  });
});

// Last, in a context of its own: a browser context made and closed before the WebXR tests
// has been seen to lose their new pages' sessions in headless Chromium.
describe('the comfort and access options', () => {
  test('set on the MORE page are kept across a new start of the page, and take effect', async () => {
    const white = (img) => countNear(img, [84, 250, 524, 340], [245, 245, 250], 30);  // NEW GAME's letters
    const {page, log, waitFor} = await open('?scene=MainMenu&mode=normal', {fresh: true, files: {'/options.script': [
      // As a player sets them: the text size to 150 %, the colour-safe palette, snap turn, a longer dwell.
      'at 1.0 click ShowSettingsOnClick(true)', 'at 1.2 click ShowMoreSettingsOnClick(true)',
      'at 1.4 click TextSizeOnClick', 'at 1.6 click TextSizeOnClick', 'at 1.8 click PaletteOnClick',
      'at 2.0 click SnapTurnOnClick', 'at 2.2 click DwellTimeOnClick(1)',
      'at 2.4 click ShowMoreSettingsOnClick(false)', 'at 2.6 click ShowSettingsOnClick(false)', ''].join('\n')}});
    await waitFor(/\] scene: MainMenu$/);
    await sleep(1500);  // the menu fades in
    const before = white(await canvasShot(page, 'options-default.png'));
    const defaults = (await stateOf(page)).options;
    assert.equal(defaults.textSize, 100);

    let from = log.length;
    await page.goto(`${server.url}/?scene=MainMenu&mode=normal&input-script=/options.script`);
    await waitFor(/\] scene: MainMenu$/, 60000, from);
    const set = {textSize: 150, colourSafePalette: true, snapTurn: true, dwellTime: 1.2};
    const matches = (o) => Object.entries(set).every(([k, v]) => o[k] === v);
    await until('the options set on the page', async () => matches((await stateOf(page)).options));
    await sleep(500);  // the store's write reaches IndexedDB

    from = log.length;
    await page.goto(`${server.url}/?scene=MainMenu&mode=normal`);  // a new start, without the script
    await waitFor(/\] scene: MainMenu$/, 60000, from);
    const kept = (await stateOf(page)).options;
    assert.deepEqual(kept, {...defaults, ...set}, JSON.stringify(kept));
    const file = await page.evaluate(() => Module.FS.readFile('/home/web_user/.config/space-gaze/settings.txt', {encoding: 'utf8'}));
    for (const line of ['TextSize=150', 'ColourSafePalette=1', 'SnapTurn=1', 'GazeDwellMs=1200'])
      assert.ok(file.split('\n').includes(line), `${line} not in the page's storage:\n${file}`);
    await sleep(1500);
    const after = white(await canvasShot(page, 'options-kept.png'));
    // Letters 1.5 times as tall and wide cover about 2.25 times the pixels.
    assert.ok(after > 1.8 * before, `NEW GAME's letters: ${before} pixels at 100 %, ${after} at 150 %`);
    assert.deepEqual(errorsIn(log), []);
    await page.browserContext().close();
  });
});
