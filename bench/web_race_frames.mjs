// The web site's race frame time in headless Chromium (software GL, SwiftShader) on an 844x390
// landscape phone at device pixel ratios 1, 2 and 3, at Low quality: from the menu to a level-1
// race by touch, then the mean animation-frame interval over 4 s with the accelerator held, and
// the CPU time the browser's processes spent per frame over it.
// Usage: node bench/web_race_frames.mjs [SITE_DIR] (make web first; tests/web has puppeteer).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] ?? path.join(here, '../build/web/site'));
const require = createRequire(path.join(here, '../tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const call = (page, name, type, args = []) => page.evaluate((n, r, a) => {
  if (typeof Module === 'undefined' || !Module.calledRun) return null;
  return Module.ccall(n, r, a.map((v) => (typeof v === 'number' ? 'number' : 'string')), a);
}, name, type, args);

async function until(check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out');
    await sleep(250);
  }
}

async function tapPoint(page, point) {
  const [x, y] = point.split(',').map(Number);
  await page.touchscreen.tap(x, y);
}

// Where a UI object shows, once it does, closing any test ad in the way.
const shown = (page, objectPath) => until(async () => {
  const close = await call(page, 'lakerace_web_ad_close_point', 'string');
  if (close) { await tapPoint(page, close); return null; }
  return call(page, 'lakerace_web_point', 'string', [objectPath]);
}, 60);

async function tap(page, objectPath) {
  await tapPoint(page, await shown(page, objectPath));
}

// CPU seconds used so far by the browser and every process under it (its GPU process draws
// the WebGL frames with SwiftShader), from /proc: on a shared machine the work per frame shows
// what the wall time, which grows with the other jobs' load, hides.
function browserCpuSeconds(browser) {
  const ticksPerSecond = 100;  // USER_HZ
  const parents = new Map();
  const used = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let stat;
    try { stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(pid, fields[1]);
    used.set(pid, (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
  }
  const root = String(browser.process().pid);
  const inTree = (pid) => {
    for (let at = pid; at && at !== '0'; at = parents.get(at)) if (at === root) return true;
    return false;
  };
  return [...used].filter(([pid]) => inTree(pid)).reduce((sum, [, seconds]) => sum + seconds, 0);
}

async function raceFrame(browser, url, ratio) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: ratio, isMobile: true,
                           hasTouch: true, isLandscape: true });
  await page.goto(url);
  const scene = () => call(page, 'lakerace_web_scene', 'string');
  await until(async () => (await scene()) === 'Loadingscene', 60);
  await tap(page, '/Canvas/GameStart/Start');
  await until(async () => (await scene()) === 'garage', 60);
  await tap(page, '/Canvas/Select');
  await tap(page, '/Canvas/ModePanel/Championship');
  await tap(page, '/Canvas/LevelPanel/Level1');
  await until(async () => (await scene()) === 'race_track_lake', 60);
  const pad = await shown(page, '/Canvas/Game Control/Accelerate');
  // Pause as a phone does when the page is hidden, then back.
  const hide = (h) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible',
                                                         configurable: true });
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, h);
  await hide(true);
  await shown(page, '/Canvas/Pause Panel/Resume');
  await hide(false);
  await tap(page, '/Canvas/Pause Panel/Settings');
  const setting = (label) => until(() => call(page, 'lakerace_web_settings_point', 'string',
                                             [label, 0]), 10);
  await tapPoint(page, await setting('Graphics quality'));
  await tapPoint(page, await setting('Back'));
  await tap(page, '/Canvas/Pause Panel/Resume');
  const [x, y] = pad.split(',').map(Number);
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
                                               touchPoints: [{ x, y, id: 1 }] });
  await sleep(1000);
  const cpuBefore = browserCpuSeconds(browser);
  const { ms, frames } = await page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    let frames = 0;
    const tick = () => {
      frames += 1;
      if (performance.now() - start < 4000) requestAnimationFrame(tick);
      else resolve({ ms: (performance.now() - start) / frames, frames });
    };
    requestAnimationFrame(tick);
  }));
  const cpuMs = ((browserCpuSeconds(browser) - cpuBefore) * 1000) / frames;
  await page.screenshot({ path: path.join(path.dirname(siteDir), `race-dpr${ratio}.png`) });
  await context.close();
  return { ms, cpuMs };
}

const server = spawn('python3', [path.join(here, '../tools/web/serve.py'), '--port', '0', siteDir],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve) => server.stdout.on('data', (chunk) => {
  const match = /127\.0\.0\.1:(\d+)/.exec(chunk.toString());
  if (match) resolve(match[1]);
}));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lakerace-bench-'));
const args = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args,
                                         userDataDir: profile });
try {
  for (const ratio of [1, 2, 3]) {
    const { ms, cpuMs } = await raceFrame(browser, `http://127.0.0.1:${port}/`, ratio);
    console.log(`844x390 at DPR ${ratio}, Low: race frame ${ms.toFixed(1)} ms, ` +
                `${cpuMs.toFixed(1)} ms of the browser's CPU`);
  }
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
