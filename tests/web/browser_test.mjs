// The web build in headless Chromium, on a phone-shaped touch screen (844x390, landscape): the
// menu draws, taps reach the garage, a championship race starts and the car moves while the
// accelerator pad is held, a hidden tab pauses the race, and saved progress survives a reload;
// the first tap starts the sound.
// Usage: node browser_test.mjs BUILD_DIR. Exit 0 passed, 1 failed, 77 skipped (no Chromium).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/src/app'));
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

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '../../tools/web/serve.py'), '--port', '0',
                                     buildDir], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(chunk.toString());
      if (match) resolve({ server, url: `http://127.0.0.1:${match[1]}/lakerace.html` });
    });
    server.on('exit', (code) => reject(new Error(`the server exited with ${code}`)));
  });
}

// Calls one of the game's lakerace_web_* functions; null until the game's runtime is up.
async function call(page, name, returnType, args = []) {
  return page.evaluate((n, r, a) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    return Module.ccall(n, r, a.map(() => 'string'), a);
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
  if (!fs.existsSync(path.join(buildDir, 'lakerace.html'))) {
    console.error(`no web build in ${buildDir} (make web)`);
    return 1;
  }
  const { server, url } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lakerace-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath, args, userDataDir: profile });
  } catch (error) {
    server.kill();
    console.log(`browser test skipped: chromium does not start (${error.message.split('\n')[0]})`);
    return kSkipped;
  }
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.log(`page: ${message.text()}`));
    await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true,
                             isLandscape: true });
    const started = Date.now();
    await page.goto(url);
    await waitFor('the menu', async () => (await call(page, 'lakerace_web_scene', 'string')) ===
                                           'Loadingscene', 60);
    console.log(`menu after ${Date.now() - started} ms`);
    await waitFor('a drawn menu', () => notBlank(page, path.join(buildDir, 'menu.png')), 20);

    await tap(page, '/Canvas/GameStart/Start');
    // Browsers start sound only after a gesture: the first tap must have started it.
    const sound = await waitFor('the sound to start', () => page.evaluate(() =>
      Module.SDL2?.audioContext?.state === 'running'), 10);
    console.log(`sound ${sound ? 'running' : 'off'} after the first tap`);
    await waitFor('the garage', async () => (await call(page, 'lakerace_web_scene', 'string')) ===
                                            'garage', 60);
    await tap(page, '/Canvas/Select');
    await tap(page, '/Canvas/ModePanel/Championship');
    await tap(page, '/Canvas/LevelPanel/Level1');
    await waitFor('the race', async () => (await call(page, 'lakerace_web_scene', 'string')) ===
                                          'race_track_lake', 60);
    // Drive: hold the accelerator pad once the race's controls show.
    const [x, y] = await shownPoint(page, '/Canvas/Game Control/Accelerate', 60);
    const before = await playerPosition(page);
    const cdp = await page.createCDPSession();
    const touch = { x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
    // The race's frame time here, from the page's animation frames while the car drives.
    const frameMs = await page.evaluate(() => new Promise((resolve) => {
      const start = performance.now();
      let frames = 0;
      const tick = () => {
        frames += 1;
        if (performance.now() - start < 4000) requestAnimationFrame(tick);
        else resolve((performance.now() - start) / frames);
      };
      requestAnimationFrame(tick);
    }));
    console.log(`race frame ${frameMs.toFixed(1)} ms`);
    await page.screenshot({ path: path.join(buildDir, 'race.png') });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const after = await playerPosition(page);
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    console.log(`the car moved ${moved.toFixed(1)} m under the held pad`);
    if (!(moved > 2)) throw new Error('the car did not move under touch input');

    // Putting the tab in the background pauses the race, as leaving the window does.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await shownPoint(page, '/Canvas/Pause Panel/Resume', 10);
    console.log('a hidden tab paused the race');

    // Saved progress: the store's write is synced to IndexedDB and read back after a reload.
    await call(page, 'lakerace_web_save_int', 'number', ['browser-test', '42']);
    // The copy to IndexedDB is asynchronous: the page says when it is done.
    await waitFor('the save to reach IndexedDB', () => page.evaluate(() => !Module.persisting), 10);
    await page.reload();
    await waitFor('the menu again', async () => (await call(page, 'lakerace_web_scene',
                                                            'string')) === 'Loadingscene', 60);
    const kept = await call(page, 'lakerace_web_saved_int', 'number', ['browser-test']);
    if (kept !== 42) throw new Error(`the saved value is ${kept} after a reload, not 42`);
    console.log('browser test passed');
    return 0;
  } catch (error) {
    const shot = path.join(buildDir, 'failure.png');
    await (await browser.pages()).at(-1)?.screenshot({ path: shot }).catch(() => {});
    throw new Error(`${error.message} (the page as it was: ${shot})`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
