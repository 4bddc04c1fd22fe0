// The web site (make web) in headless Chromium, on a phone-shaped touch screen (844x390,
// landscape), served by a plain static server (python3 -m http.server: no special headers, no
// compression). The menu draws; the page is installable and its service worker keeps the game,
// so an offline reload reaches the menu; taps reach the garage, a championship race starts and
// the car moves while the accelerator pad is held; a hidden tab or a turn to portrait pauses the
// race and a hidden tab suspends the sound; fullscreen is asked once and Settings shows its true
// state; a volume changed in Settings and saved progress survive a reload; tilting steers; no
// console error and no content the game finds missing.
// Then, from tools/web/serve.py (compressed) at 10 Mbit/s, it reports the bytes and the time to
// the first menu frame.
// Usage: node browser_test.mjs SITE_DIR. Exit 0 passed, 1 failed, 77 skipped (no Chromium).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/site'));
// Screenshots go beside the site, not into it.
const shotDir = path.dirname(siteDir);
const kSkipped = 77;

function chromiumPath() {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return process.env.CHROMIUM ?? null;
}

// A server on a free port: `command` prints its URL's port once it listens.
function serve(command, args) {
  return new Promise((resolve, reject) => {
    const server = spawn(command, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const match = /(?:port |127\.0\.0\.1:)(\d+)/.exec(chunk.toString());
      if (match) resolve({ server, url: `http://127.0.0.1:${match[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`${command} exited with ${code}`)));
  });
}

const plainServer = () => serve('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                            '--directory', siteDir, '0']);
const compressingServer = () => serve('python3', [path.join(here, '../../tools/web/serve.py'),
                                                  '--port', '0', siteDir]);

// Calls one of the game's lakerace_web_* functions; null until the game's runtime is up.
async function call(page, name, returnType, args = []) {
  return page.evaluate((n, r, a) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    return Module.ccall(n, r, a.map((v) => (typeof v === 'number' ? 'number' : 'string')), a);
  }, name, returnType, args);
}

async function waitFor(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Where a UI object shows, once it does, closing any test ad in the way as a player would.
async function shownPoint(page, objectPath, seconds = 30) {
  const point = await waitFor(`${objectPath} to show`, async () => {
    const close = await call(page, 'lakerace_web_ad_close_point', 'string');
    if (close) {
      const [x, y] = close.split(',').map(Number);
      await page.touchscreen.tap(x, y);
      return null;
    }
    return call(page, 'lakerace_web_point', 'string', [objectPath]);
  }, seconds);
  return point.split(',').map(Number);
}

async function tap(page, objectPath) {
  const [x, y] = await shownPoint(page, objectPath);
  await page.touchscreen.tap(x, y);
}

async function playerPosition(page) {
  const at = await call(page, 'lakerace_web_position', 'string', ['/Cars/Player']);
  if (!at) throw new Error('no player car');
  return at.split(',').map(Number);
}

async function notBlank(page, file) {
  const shot = await page.screenshot({ path: file, encoding: 'base64' });
  // A drawn menu has many colours; an empty canvas one or two. Count distinct bytes runs cheaply.
  return new Set(Buffer.from(shot, 'base64').subarray(0, 20000)).size > 64;
}

const scene = (page) => call(page, 'lakerace_web_scene', 'string');

async function reachMenu(page, what) {
  await waitFor(what, async () => (await scene(page)) === 'Loadingscene', 60);
}

// Simulates the tab going to the background (or back): the page sees what a phone's would.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                         configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const audioState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');

// Where the settings screen shows the row labelled `label`'s button (`control` 1: its plus), or
// null while it does not.
const settingPoint = (page, label, control = 0) =>
  call(page, 'lakerace_web_settings_point', 'string', [label, control]);

async function tapSetting(page, label, control = 0) {
  const point = await waitFor(`the settings row ${label}`, () => settingPoint(page, label, control),
                              10);
  const [x, y] = point.split(',').map(Number);
  await page.touchscreen.tap(x, y);
}

// Where the car heads on the ground, in degrees, from its travel over `ms`.
async function heading(page, ms) {
  const from = await playerPosition(page);
  await new Promise((r) => setTimeout(r, ms));
  const to = await playerPosition(page);
  return Math.atan2(to[0] - from[0], to[2] - from[2]) * 180 / Math.PI;
}

// The car's turn over the two seconds after the first of tilting the phone by `lean` degrees (landscape, lying
// nearly flat: the screen's right edge lowered raises the device's top, its beta).
async function turnUnderTilt(cdp, page, lean) {
  await cdp.send('DeviceOrientation.setDeviceOrientationOverride',
                 { alpha: 0, beta: lean, gamma: 0 });
  // The wheels take a moment to swing over from the last lean before the turn is measured.
  await new Promise((r) => setTimeout(r, 700));
  const first = await heading(page, 700);
  await new Promise((r) => setTimeout(r, 600));
  const last = await heading(page, 700);
  return ((last - first + 540) % 360) - 180;
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true,
                           isLandscape: true });
  return page;
}

// The plain static server: install, offline, the player path, settings and saves.
async function playFromPlainHost(browser, url, errors) {
  const page = await phonePage(browser);
  page.on('console', (message) => {
    console.log(`page: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    const request = Element.prototype.requestFullscreen;
    window.fullscreenRequests = 0;
    Element.prototype.requestFullscreen = function (...args) {
      ++window.fullscreenRequests;
      return request.apply(this, args);
    };
  });
  const started = Date.now();
  await page.goto(url);
  await reachMenu(page, 'the menu');
  console.log(`menu after ${Date.now() - started} ms from a plain static server ` +
              `(cross-origin isolated: ${await page.evaluate(() => self.crossOriginIsolated)})`);
  await waitFor('a drawn menu', () => notBlank(page, path.join(shotDir, 'menu.png')), 20);
  // Nothing the game reads at start is missing, the music that comes after the menu included.
  const notices = await call(page, 'lakerace_web_notices', 'string');
  if (notices) throw new Error(`the menu shows notices: ${notices}`);

  // Installable: a manifest Chromium accepts, and a service worker that took the game's files.
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors.length) throw new Error(`manifest errors: ${JSON.stringify(manifest.errors)}`);
  await waitFor('the service worker to be active', () => page.evaluate(async () =>
    (await navigator.serviceWorker.ready).active?.state === 'activated'), 60);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  if (installability.installabilityErrors.length)
    throw new Error(`not installable: ${JSON.stringify(installability.installabilityErrors)}`);
  console.log('installable, with the game kept by its service worker');

  // The first tap starts the sound; a hidden page suspends it and a shown one resumes it.
  await tap(page, '/Canvas/GameStart/Start');
  await waitFor('the sound to start', async () => (await audioState(page)) === 'running', 10);
  await setHidden(page, true);
  await waitFor('the sound to stop while hidden', async () =>
    (await audioState(page)) === 'suspended', 5);
  await setHidden(page, false);
  await waitFor('the sound to come back', async () => (await audioState(page)) === 'running', 5);
  console.log('the sound is suspended while the page is hidden');

  // The first touch on a phone put the page fullscreen, and Settings says so.
  await waitFor('fullscreen shown in the settings', async () =>
    (await page.evaluate(() => !!document.fullscreenElement)) &&
    (await call(page, 'lakerace_web_fullscreen_setting', 'number')) === 1, 10);
  await waitFor('the garage', async () => (await scene(page)) === 'garage', 60);
  await page.screenshot({ path: path.join(shotDir, 'garage.png') });
  await tap(page, '/Canvas/Select');
  await tap(page, '/Canvas/ModePanel/Championship');
  await tap(page, '/Canvas/LevelPanel/Level1');
  await waitFor('the race', async () => (await scene(page)) === 'race_track_lake', 60);
  // Drive: hold the accelerator pad once the race's controls show.
  const [x, y] = await shownPoint(page, '/Canvas/Game Control/Accelerate', 60);
  const before = await playerPosition(page);
  const touch = { x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
  await new Promise((r) => setTimeout(r, 4000));
  await page.screenshot({ path: path.join(shotDir, 'race.png') });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const after = await playerPosition(page);
  const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
  console.log(`the car moved ${moved.toFixed(1)} m under the held pad`);
  if (!(moved > 2)) throw new Error('the car did not move under touch input');

  // Putting the tab in the background pauses the race, as leaving the window does.
  await setHidden(page, true);
  await shownPoint(page, '/Canvas/Pause Panel/Resume', 10);
  console.log('a hidden tab paused the race');
  await setHidden(page, false);

  // Turned to portrait the race pauses behind a turn-your-phone screen whose button is a
  // finger's size; turned back, the canvas has the landscape screen's pixels again.
  await tap(page, '/Canvas/Pause Panel/Resume');
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await shownPoint(page, '/Canvas/Pause Panel/Resume', 10);
  const turn = await page.evaluate(() => {
    const button = document.querySelector('#turn button').getBoundingClientRect();
    return { shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
             width: button.width, height: button.height };
  });
  await page.screenshot({ path: path.join(shotDir, 'portrait.png') });
  if (!turn.shown || turn.width < 48 || turn.height < 48)
    throw new Error(`portrait: the turn-your-phone screen is ${JSON.stringify(turn)}`);
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true,
                           isLandscape: true });
  await waitFor('the canvas to fit the landscape screen again', () => page.evaluate(() =>
    Module.canvas.width === innerWidth * devicePixelRatio &&
    Module.canvas.height === innerHeight * devicePixelRatio &&
    getComputedStyle(document.getElementById('turn')).display === 'none'), 10);
  console.log('portrait paused the race behind the turn-your-phone screen; landscape fits again');

  // Left by the browser's own gesture, fullscreen shows Off in Settings, and no later tap asks
  // for it again: it was asked once, on the first touch.
  await page.evaluate(() => document.exitFullscreen());
  await waitFor('fullscreen off in the settings', async () =>
    (await call(page, 'lakerace_web_fullscreen_setting', 'number')) === 0, 10);

  // On a phone Settings offers tilt steering and no key bindings; a changed volume and the
  // saved progress survive a reload.
  await tap(page, '/Canvas/Pause Panel/Settings');
  const volume = await call(page, 'lakerace_web_music_volume', 'number');
  await tapSetting(page, 'Music volume');
  if (await settingPoint(page, 'Accelerate'))
    throw new Error('Settings lists key bindings on a phone without a keyboard');
  await tapSetting(page, 'Tilt to steer');
  await tapSetting(page, 'Back');
  const requests = await page.evaluate(() => fullscreenRequests);
  if (requests !== 1 || await page.evaluate(() => !!document.fullscreenElement))
    throw new Error(`fullscreen was asked ${requests} times, not once on the first touch`);
  const lowered = await call(page, 'lakerace_web_music_volume', 'number');
  if (lowered !== volume - 10) throw new Error(`music volume ${volume}% went to ${lowered}%`);

  // Tilt steers: on the accelerator pad, leaning the phone one way turns the car one way and
  // leaning it the other turns it back.
  await tap(page, '/Canvas/Pause Panel/Resume');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
  // The car starts on the grid's right-hand slot, so it leans left first, into the road.
  const left = await turnUnderTilt(cdp, page, -15);
  const right = await turnUnderTilt(cdp, page, 15);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.send('DeviceOrientation.clearDeviceOrientationOverride');
  console.log(`tilted right the car turned ${right.toFixed(1)} degrees, left ${left.toFixed(1)}`);
  if (!(Math.abs(right) > 3 && Math.abs(left) > 3 && Math.sign(right) !== Math.sign(left)))
    throw new Error('tilting the phone did not steer the car');
  await setHidden(page, true);
  await shownPoint(page, '/Canvas/Pause Panel/Resume', 10);
  await setHidden(page, false);
  await call(page, 'lakerace_web_save_int', 'number', ['browser-test', '42']);
  // The copy to IndexedDB is asynchronous: the page says when it is done.
  await waitFor('the saves to reach IndexedDB', () => page.evaluate(() => !Module.persisting), 10);
  await page.reload();
  await reachMenu(page, 'the menu again');
  const kept = await call(page, 'lakerace_web_saved_int', 'number', ['browser-test']);
  if (kept !== 42) throw new Error(`the saved value is ${kept} after a reload, not 42`);
  const keptVolume = await call(page, 'lakerace_web_music_volume', 'number');
  if (keptVolume !== lowered) throw new Error(`music volume ${keptVolume}% after a reload, not ${lowered}%`);
  console.log(`saves and the music volume (${keptVolume}%) survive a reload`);

  // Offline, a reload plays from the service worker's copy.
  await page.setOfflineMode(true);
  await page.reload();
  await reachMenu(page, 'the menu offline');
  await waitFor('a drawn menu offline', () => notBlank(page, path.join(shotDir, 'offline.png')), 20);
  console.log('an offline reload reaches the menu');
  await page.setOfflineMode(false);
  await page.close();
}

// The compressing server at 10 Mbit/s in a fresh profile: what a first visit downloads before
// the menu shows, and in all once the race music is in.
async function measureFirstVisit(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 });
  const bytes = new Map();
  cdp.on('Network.loadingFinished', (event) => bytes.set(event.requestId, event.encodedDataLength));
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
  const sum = () => [...bytes.values()].reduce((a, b) => a + b, 0);
  const started = Date.now();
  await page.goto(url);
  await reachMenu(page, 'the menu at 10 Mbit/s');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const menuMs = Date.now() - started;
  const firstBytes = sum();
  const early = [...bytes.keys()].filter((id) => urls.get(id)?.includes('/later/'));
  if (early.length) throw new Error('the race music was downloaded before the menu showed');
  const laterCount = await page.evaluate(() => laterFiles.length);
  await waitFor('the race music', async () => [...bytes.keys()].filter((id) =>
    urls.get(id)?.includes('/later/')).length === laterCount && page.evaluate(() =>
    laterFiles.every((f) => FS.stat(f.path).size > 0)), 60);
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`first visit at 10 Mbit/s: menu after ${menuMs} ms, ${mb(firstBytes)} MB ` +
              `before the menu, ${mb(sum())} MB in all (compressed, as transferred)`);
  await context.close();
}

async function main() {
  let puppeteer;
  try {
    puppeteer = (await import('puppeteer-core')).default;
  } catch {
    console.error('puppeteer-core is not installed: make web installs it (npm ci in tests/web)');
    return 1;
  }
  const executablePath = chromiumPath();
  if (!executablePath) {
    console.log('browser test skipped: no chromium on PATH');
    return kSkipped;
  }
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    console.error(`no web site in ${siteDir} (make web)`);
    return 1;
  }
  const plain = await plainServer();
  const compressing = await compressingServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lakerace-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath, args, userDataDir: profile });
  } catch (error) {
    plain.server.kill();
    compressing.server.kill();
    console.log(`browser test skipped: chromium does not start (${error.message.split('\n')[0]})`);
    return kSkipped;
  }
  try {
    const errors = [];
    await playFromPlainHost(browser, plain.url, errors);
    if (errors.length) throw new Error(`console errors: ${errors.join(' | ')}`);
    await measureFirstVisit(browser, compressing.url);
    console.log('browser test passed');
    return 0;
  } catch (error) {
    const shot = path.join(shotDir, 'failure.png');
    await (await browser.pages()).at(-1)?.screenshot({ path: shot }).catch(() => {});
    throw new Error(`${error.message} (the page as it was: ${shot})`);
  } finally {
    await browser.close();
    plain.server.kill();
    compressing.server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
