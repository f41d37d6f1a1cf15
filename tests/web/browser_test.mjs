// Plays the browser build in Debian's headless chromium, through the page as a player meets it:
// the page loads without a console error, the lobby shows with the tap guide over it, a tap on
// the first stat's button buys it, the progress survives the tab going to the background and a
// reload, a frame of the game takes at most 16 ms, and, with the page's "?autoplay" tapping as a
// player would, the game levels up until the race opens and then races. Screenshots of the
// popup, the lobby and the race go to $DASHLINE_WEB_SHOTS (default build/web/shots).
//   node browser_test.mjs [URL]     (scripts/test web serves build/web/web and runs this)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const shots = process.env.DASHLINE_WEB_SHOTS || path.resolve('../../build/web/shots');
fs.mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const userDir = fs.mkdtempSync('/tmp/dashline-chromium-');
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userDir}`];
// Chromium refuses to start as root with its sandbox on; only then is it turned off.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
const consoleErrors = [];
const page = await browser.newPage();
await page.setViewport({ width: 540, height: 960 });
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push(e.message));

const state = () => page.evaluate(() => (Module._dashline_state ? JSON.parse(UTF8ToString(Module._dashline_state())) : {}));
async function waitFor(what, pred, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await state().catch(() => ({}));
    if (pred(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s).slice(0, 300)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
// A tap at a point of the game's 540 x 960 page, as a finger or mouse makes it.
async function tap(x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 60));
  await page.mouse.up();
  await new Promise((r) => setTimeout(r, 150));
}
// How much of the picture is neither black nor one flat colour: a blank canvas scores ~0.
async function pictureVariety(file) {
  const png = fs.readFileSync(file);
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
      colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
    }
    return { lit: lit / (d.length / 28), colours: colours.size };
  }, png.toString('base64'));
}

// The page's own pace: the game's frame plus the browser's drawing of it (without a GPU,
// chromium draws WebGL in software, which sets the pace here; the game's part is checked).
const frameRate = (x) => `the page draws a frame every ${x.frameIntervalMsMedian.toFixed(1)} ms (${(1000 / x.frameIntervalMsMedian).toFixed(0)} a second)`;

const started = Date.now();
await page.goto(url, { waitUntil: 'load' });
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, { timeout: 30000 });
const loadedMs = Date.now() - started;
let s = await waitFor('the lobby', (x) => x.scene === 'GameScene' && x.page === 'Lobby');
check(loadedMs <= 2000, `the page and the game load in ${loadedMs} ms (target 2000); the lobby runs after ${Date.now() - started} ms`);
await new Promise((r) => setTimeout(r, 1500));
// A new game greets with the tap guide; its OK button closes it.
s = await state();
const popupShot = path.join(shots, 'web_tap_guide.png');
await page.screenshot({ path: popupShot });
const popupVariety = await pictureVariety(popupShot);
check(s.popups.length === 1 && popupVariety.lit > 0.3 && popupVariety.colours > 40,
  `a new game opens with a popup (${s.popups.join(', ') || 'none'}; ${Math.round(popupVariety.lit * 100)} % lit, ${popupVariety.colours} colours)`);
await tap(270, 545);
s = await waitFor('the popup to close', (x) => x.popups && x.popups.length === 0, 5000).catch(() => state());
check(s.popups.length === 0, `a tap on its OK closes the popup (${s.popups.join(', ') || 'none left'})`);
s = await waitFor('gold for the first upgrade', (x) => x.gold >= 15, 60000);
const lobbyShot = path.join(shots, 'web_lobby.png');
await page.screenshot({ path: lobbyShot });
const variety = await pictureVariety(lobbyShot);
check(variety.lit > 0.5 && variety.colours > 40, `the lobby is drawn (${Math.round(variety.lit * 100)} % lit, ${variety.colours} colours)`);

// The first stat row's buy button.
const before = await state();
await tap(443, 712);
s = await waitFor('the upgrade', (x) => x.arenas && x.arenas[0].stats.MPD > before.arenas[0].stats.MPD, 5000).catch(() => state());
check(s.arenas[0].stats.MPD === before.arenas[0].stats.MPD + 1, `a tap buys the first upgrade (money per distance ${before.arenas[0].stats.MPD} -> ${s.arenas[0].stats.MPD})`);
check(s.gold < before.gold + 5, `the upgrade is paid for (gold ${before.gold} -> ${s.gold})`);

// Frame time, measured inside the game over its latest frames.
await new Promise((r) => setTimeout(r, 2500));
s = await state();
check(s.frameMsMedian > 0 && s.frameMsMedian <= 16, `a frame takes ${s.frameMsMedian.toFixed(2)} ms (median, worst ${s.frameMsWorst.toFixed(1)} ms; target 16); ${frameRate(s)}`);

// The tab goes to the background: the game saves and the page writes IndexedDB.
await page.evaluate(() => new Promise((resolve) => {
  Module.onDashlineSynced = () => resolve();
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}));
const saved = await state();
await page.reload({ waitUntil: 'load' });
s = await waitFor('the lobby after the reload', (x) => x.scene === 'GameScene' && x.page === 'Lobby');
check(s.arenas[0].stats.MPD === saved.arenas[0].stats.MPD, `a reload keeps the upgrade (money per distance ${s.arenas[0].stats.MPD})`);
check(Math.abs(s.gold - saved.gold) < 1e-6 * Math.max(1, saved.gold) || s.gold >= saved.gold, `a reload keeps the gold (${saved.gold} saved, ${s.gold} after)`);

// The race: the page's autoplay plays on from the saved progress, taps the level-up button until
// the level that opens races, then the race button; the race runs past its countdown.
const autoUrl = new URL(url);
autoUrl.searchParams.set('autoplay', '1');
const raceStarted = Date.now();
await page.goto(autoUrl.href, { waitUntil: 'load' });
await waitFor('the lobby with the autoplay', (x) => x.page === 'Lobby' && x.autoplay);
s = await waitFor('a race', (x) => x.page === 'Stage' && x.autoplay.races >= 1, 600000);
const raceAfter = Date.now() - raceStarted;
const levelAtRace = s.level;
s = await waitFor('the race to run', (x) => x.page === 'Stage' && x.speed > 0 && x.runningTime > 3, 30000).catch(() => state());
const raceShot = path.join(shots, 'web_race.png');
await page.screenshot({ path: raceShot });
const raceVariety = await pictureVariety(raceShot);
check(s.page === 'Stage' && s.autoplay.races >= 1 && raceVariety.lit > 0.5 && raceVariety.colours > 40,
  `the autoplay reaches level ${levelAtRace} and a race after ${(raceAfter / 1000).toFixed(0)} s (${s.autoplay.taps} taps); ` +
  `the race is drawn (${Math.round(raceVariety.lit * 100)} % lit, ${raceVariety.colours} colours)`);
await new Promise((r) => setTimeout(r, 2500));
s = await state();
check(s.frameMsMedian > 0 && s.frameMsMedian <= 16, `a race frame takes ${s.frameMsMedian.toFixed(2)} ms (median, worst ${s.frameMsWorst.toFixed(1)} ms; target 16); ${frameRate(s)}`);
console.log(`screenshots: ${popupShot} ${lobbyShot} ${raceShot}`);

check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.slice(0, 3).join(' | ') : ''}`);
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(failures.length ? `browser test: ${failures.length} failed` : 'browser test: all passed');
process.exit(failures.length ? 1 : 0);
