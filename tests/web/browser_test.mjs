// Plays the browser build in Debian's headless chromium as a phone player meets it: a phone's
// screen (390 x 844 CSS pixels, portrait and landscape), touch, device pixel ratios 1, 2 and 3,
// WebGL and SDL's software renderer, a slowed processor, a plain reload, a navigation and a
// closed tab right after a purchase (no faked event), a start without a network, quitting, and
// what makes the page installable. Every row must pass; the figures it prints (frame rates) are
// for the reader, the targets live in bench/web. Screenshots go to $DASHLINE_WEB_SHOTS
// (default build/web/shots).
//   node browser_test.mjs [URL]     (scripts/test web serves build/web/web and runs this)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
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
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const userDir = fs.mkdtempSync('/tmp/dashline-chromium-');
// (--enable-unsafe-swiftshader: without a GPU, chromium gives WebGL only when asked, and the WebGL rows
// need it; a browser without WebGL is the software rows' case.)
const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userDir}`];
// Chromium refuses to start as root with its sandbox on; only then is it turned off.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const launch = () => puppeteer.launch({ executablePath: findChromium(), headless: true, args });
let browser = await launch();
const consoleErrors = [];
let networkOff = false;

const PHONE = { width: 390, height: 844 };
// A page in a fresh profile of its own (its own storage), as a phone of that shape shows it.
async function phonePage({ dpr = 3, landscape = false, context = null } = {}) {
  // Headless chromium without a GPU now and then ends as a row's private context closes (its
  // own process goes; no page reported an error): the next row starts it again.
  if (!browser.connected) {
    console.log('     (chromium ended after the previous row; starting it again)');
    browser = await launch();
    if (context) context = browser.defaultBrowserContext();
  }
  // (It may also have lost the session a private context needs while still connected.)
  const ctx = context || await browser.createBrowserContext().catch(async (e) => {
    console.log(`     (chromium refused a new context: ${e.message}; starting it again)`);
    await browser.close().catch(() => {});
    browser = await launch();
    return browser.createBrowserContext();
  });
  const page = await ctx.newPage();
  const w = landscape ? PHONE.height : PHONE.width, h = landscape ? PHONE.width : PHONE.height;
  await page.setViewport({ width: w, height: h, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: landscape });
  // (While the test has the network off, the browser reports the requests it could not make.)
  page.on('console', (m) => {
    // The page asks its own origin whether it is a Dashline server (GET dev/health); this test's
    // static host is not one, and the browser logs that answer's 404 as an error of its own.
    const healthProbe = /\/health$/.test((m.location() && m.location().url) || '');
    if (m.type() === 'error' && !healthProbe && !(networkOff && /ERR_INTERNET_DISCONNECTED/.test(m.text())))
      consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  return { ctx, page, w, h, dpr };
}
const state = (page) => page.evaluate(() => (typeof Module !== 'undefined' && Module._dashline_state
  ? JSON.parse(UTF8ToString(Module._dashline_state())) : {}));
async function waitFor(page, what, pred, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page).catch(() => ({}));
    if (pred(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s).slice(0, 300)}`);
    await sleep(50);
  }
}
const inLobby = (s) => s.scene === 'GameScene' && s.page === 'Lobby';
async function open(p, query = '') {
  await p.page.goto(url + query, { waitUntil: 'load' });
  return waitFor(p.page, 'the lobby', inLobby);
}
// Where a point of the game's 540 x 960 picture is on the page: the picture is letterboxed,
// centred, into the canvas.
function pagePoint(p, gx, gy) {
  const fit = Math.min(p.w / 540, p.h / 960);
  return { x: (p.w - 540 * fit) / 2 + gx * fit, y: (p.h - 960 * fit) / 2 + gy * fit };
}
// A finger on the page at CSS point (x, y), held a moment as a finger is.
async function touchAt(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await sleep(200);
}
const touchTap = (p, gx, gy) => { const { x, y } = pagePoint(p, gx, gy); return touchAt(p.page, x, y); };
// A touch, and again (up to three in all) while what it should do has not happened: on a loaded
// machine a popup may still be opening when the first one lands. The check's text says how many
// it took, so a game that starts to ignore first touches still shows.
async function touchUntil(p, touch, what, pred, waitMs = 5000) {
  let s = {};
  for (let n = 1; n <= 3; ++n) {
    await touch();
    s = await waitFor(p.page, what, pred, waitMs).catch(() => null);
    if (s) return { s, touches: n };
  }
  return { s: await state(p.page), touches: 3 };
}
const touches = (n) => (n > 1 ? ` (${n} touches)` : '');
// The lobby's first buy button on the portrait phone, in CSS pixels: the shop rows are anchored
// to the bottom of the screen, not to the picture's letterbox (read off its screenshot).
const BUY_FIRST = { x: 320, y: 606 };
const statTotal = (s) => (s.arenas || []).reduce((n, a) => n + Object.values(a.stats || {}).reduce((m, v) => m + v, 0), 0);

// What the screenshot shows, inside the picture's letterbox and outside it: the share of lit
// samples, the number of colours, and the lit share of the picture's bottom-right quarter
// (where a picture drawn at the wrong scale leaves nothing).
async function lookAt(p, file) {
  await p.page.screenshot({ path: file });
  const png = fs.readFileSync(file).toString('base64');
  const fit = Math.min(p.w / 540, p.h / 960);
  const box = { x: (p.w - 540 * fit) / 2, y: (p.h - 960 * fit) / 2, w: 540 * fit, h: 960 * fit };
  return p.page.evaluate(async (b64, box, w) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const k = img.width / w;  // image pixels per CSS pixel
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0, n = 0;
    const quarters = [[0, 0], [0, 0], [0, 0], [0, 0]];
    for (let y = 0; y < c.height; y += 5) {
      for (let x = 0; x < c.width; x += 5) {
        const i = (y * c.width + x) * 4;
        const on = d[i] + d[i + 1] + d[i + 2] > 60;
        const cx = x / k, cy = y / k;
        const inside = cx >= box.x + 1 && cx < box.x + box.w - 1 && cy >= box.y + 1 && cy < box.y + box.h - 1;
        if (inside) {
          n++; if (on) lit++;
          colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
          // Each quarter of the picture, away from its edges and the middle.
          const fx = (cx - box.x) / box.w, fy = (cy - box.y) / box.h;
          const q = (fx < 0.5 ? 0 : 1) + (fy < 0.5 ? 0 : 2);
          if (Math.abs(fx - 0.5) > 0.05 && Math.abs(fy - 0.5) > 0.05 && fx > 0.05 && fx < 0.95 && fy > 0.1 && fy < 0.9) {
            quarters[q][1]++; if (on) quarters[q][0]++;
          }
        }
      }
    }
    return { lit: lit / n, colours: colours.size, quarters: quarters.map(([on, all]) => (all ? on / all : 0)) };
  }, png, box, p.w);
}
const fps = (s) => (s.frameIntervalMsMedian > 0 ? 1000 / s.frameIntervalMsMedian : 0);

// 1. Every screen and renderer: a new game greets with the tap guide; a tap on its OK, where
// the picture shows it, closes it; the picture fills its letterbox.
const rows = [
  { dpr: 1, renderer: 'software' }, { dpr: 2, renderer: 'software' }, { dpr: 3, renderer: 'software' },
  { dpr: 1, renderer: 'accelerated' }, { dpr: 2, renderer: 'accelerated' }, { dpr: 3, renderer: 'accelerated' },
  { dpr: 3, renderer: 'auto' }, { dpr: 3, renderer: 'software', landscape: true }, { dpr: 2, renderer: 'accelerated', landscape: true },
];
for (const row of rows) {
  const name = `ratio ${row.dpr}, ${row.renderer}${row.landscape ? ', landscape' : ''}`;
  const p = await phonePage(row);
  try {
    await open(p, `?renderer=${row.renderer}`);
    let s = await waitFor(p.page, 'the tap guide', (x) => x.popups && x.popups.length === 1, 20000).catch(() => state(p.page));
    await sleep(800);  // the popup's opening tween
    const shot = path.join(shots, `web_guide_${row.dpr}x_${row.renderer}${row.landscape ? '_landscape' : ''}.png`);
    const seen = await lookAt(p, shot);
    const canvas = await p.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const software = s.renderer === 'software';
    check((row.renderer === 'software' || (row.renderer === 'auto' && software)) === software,
      `${name}: drawn by ${s.renderer} at ${s.drawSize.join(' x ')} (canvas ${canvas.join(' x ')})`);
    check(s.drawSize[0] === canvas[0] && s.drawSize[1] === canvas[1], `${name}: the game draws the whole canvas`);
    check(seen.lit > 0.5 && seen.colours > 40 && Math.min(...seen.quarters) > 0.3,
      `${name}: the picture fills its letterbox (${Math.round(seen.lit * 100)} % lit, the quarters ` +
      `${seen.quarters.map((q) => Math.round(q * 100)).join(' / ')} %, ${seen.colours} colours)`);
    const closed = await touchUntil(p, () => touchTap(p, 270, 545), 'the guide to close', (x) => x.popups && x.popups.length === 0);
    s = closed.s;
    check(s.popups.length === 0, `${name}: a touch on the OK drawn closes the guide${touches(closed.touches)}`);
    await sleep(2500);
    s = await state(p.page);
    console.log(`     ${name}: ${fps(s).toFixed(0)} frames a second (the game's part ${s.frameMsMedian.toFixed(1)} ms)`);
  } catch (e) {
    check(false, `${name}: ${e.message}`);
  }
  await p.ctx.close().catch(() => {});
}

// 2. Progress a phone keeps: a purchase, then at once a plain reload, a navigation away and back,
// or the tab closed; nothing is faked. The purchase is a touch on the first stat's buy button.
async function buyFirstStat(p) {
  const s0 = await waitFor(p.page, 'gold for an upgrade', (x) => inLobby(x) && x.gold >= 15, 90000);
  const before = statTotal(s0);
  await touchAt(p.page, BUY_FIRST.x, BUY_FIRST.y);
  const s = await waitFor(p.page, 'the purchase', (x) => statTotal(x) > before, 5000).catch(() => state(p.page));
  return { before: s0, after: s };
}
for (const how of ['reload', 'navigation', 'tab close']) {
  const p = await phonePage({ dpr: 3 });
  try {
    await open(p);
    await waitFor(p.page, 'the tap guide', (x) => x.popups && x.popups.length === 1, 20000);
    await sleep(800);
    await touchTap(p, 270, 545);
    const { before, after } = await buyFirstStat(p);
    check(statTotal(after) === statTotal(before) + 1, `${how}: a touch buys the first upgrade (stat levels ${statTotal(before)} -> ${statTotal(after)})`);
    let page = p.page;
    if (how === 'reload') {
      await page.reload({ waitUntil: 'load' });
    } else if (how === 'navigation') {
      await page.goto('about:blank');
      await page.goto(url, { waitUntil: 'load' });
    } else {
      // The next tab opens (blank) before this one closes: a private profile whose last tab
      // has gone may be disposed by chromium, and the new tab would have nowhere to open.
      const next = await p.ctx.newPage();
      await page.close();
      page = next;
      await page.setViewport({ width: PHONE.width, height: PHONE.height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.goto(url, { waitUntil: 'load' });
    }
    const s = await waitFor(page, 'the lobby again', inLobby);
    check(statTotal(s) === statTotal(after) && s.popups.length === 0,
      `${how} right after the purchase keeps it (stat levels ${statTotal(s)}, gold ${after.gold.toFixed(1)} -> ${s.gold.toFixed(1)}; ` +
      `the guide ${s.popups.length ? 'shows again' : 'stays closed'})`);
    check(s.gold >= after.gold - 1e-6, `${how}: the gold is kept`);
  } catch (e) {
    check(false, `${how}: ${e.message}`);
  }
  await p.ctx.close().catch(() => {});
}

// 3. A slowed processor (6 times): the game plays and taps work.
{
  const p = await phonePage({ dpr: 3 });
  try {
    const cdp = await p.page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await open(p);
    await waitFor(p.page, 'the tap guide', (x) => x.popups && x.popups.length === 1, 30000);
    await sleep(1500);
    const closed = await touchUntil(p, () => touchTap(p, 270, 545), 'the guide to close', (x) => x.popups && x.popups.length === 0, 10000);
    let s = closed.s;
    check(s.popups.length === 0, `CPU x6: a touch on the OK closes the guide${touches(closed.touches)}`);
    const d0 = s.distance ?? s.runningTime ?? 0;
    await sleep(4000);
    s = await state(p.page);
    await lookAt(p, path.join(shots, 'web_lobby_cpu6.png'));
    check((s.distance ?? s.runningTime ?? 0) > d0, `CPU x6: the runner runs (${fps(s).toFixed(0)} frames a second, the game's part ${s.frameMsMedian.toFixed(1)} ms)`);
  } catch (e) {
    check(false, `CPU x6: ${e.message}`);
  }
  await p.ctx.close().catch(() => {});
}

// 4. Installable, and a start without a network after one visit; quitting ends on a pause screen.
// (In the browser's own profile: a private context is never installable.)
{
  const p = await phonePage({ dpr: 3, context: browser.defaultBrowserContext() });
  try {
    await open(p);
    const cdp = await p.page.createCDPSession();
    const inst = await cdp.send('Page.getInstallabilityErrors');
    check(inst.installabilityErrors.length === 0,
      `the page is installable${inst.installabilityErrors.length ? ': ' + inst.installabilityErrors.map((e) => e.errorId).join(', ') : ''}`);
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && /standalone/.test(manifest.data || ''), `the manifest reads without errors (${manifest.url})`);
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    networkOff = true;
    await p.page.setOfflineMode(true);
    await p.page.reload({ waitUntil: 'load' });
    const s = await waitFor(p.page, 'the lobby offline', inLobby, 30000).catch(() => state(p.page));
    await sleep(1500);
    const seen = await lookAt(p, path.join(shots, 'web_offline.png'));
    check(inLobby(s) && seen.lit > 0.5, `without a network the game starts again from its offline copy (${Math.round(seen.lit * 100)} % lit)`);
    // Quit: the back gesture opens the quit question, its OK quits; the page says it is paused.
    await p.page.setOfflineMode(false);
    networkOff = false;
    await waitFor(p.page, 'the tap guide', (x) => x.popups && x.popups.length === 1, 20000).catch(() => null);
    await sleep(800);
    await touchTap(p, 270, 545);
    await sleep(500);
    await p.page.goBack();
    const q = await waitFor(p.page, 'the quit question', (x) => x.popups && x.popups.length === 1, 5000).catch(() => state(p.page));
    await sleep(800);
    await lookAt(p, path.join(shots, 'web_quit_question.png'));
    check(q.popups && q.popups.length === 1, `the back gesture asks whether to quit (${(q.popups || []).join(', ')})`);
    await touchUntil(p, () => touchTap(p, 171, 553), 'the game to stop', (x) => x.over === true, 10000);  // its OK
    const paused = await p.page.evaluate(() => {
      const el = document.getElementById('paused');
      return { shown: getComputedStyle(el).display !== 'none', text: el.textContent };
    });
    await p.page.screenshot({ path: path.join(shots, 'web_paused.png') });
    check(paused.shown && /paused/i.test(paused.text), `quitting ends on a pause screen ("${paused.text}")`);
    if (paused.shown) {
      await touchAt(p.page, 195, 422);
      await p.page.waitForNavigation({ waitUntil: 'load', timeout: 10000 }).catch(() => null);
      const back = await waitFor(p.page, 'the lobby after the pause', inLobby, 30000).catch(() => state(p.page));
      check(inLobby(back), 'a tap on the pause screen starts the game again');
    }
  } catch (e) {
    check(false, `installable, offline and quit: ${e.message}`);
  }
  await p.page.close().catch(() => {});
}

// 5. The race: the page's autoplay plays a new game, taps the level-up button until the level
// that opens races, then the race button; the race runs past its countdown.
{
  const p = await phonePage({ dpr: 3 });
  try {
    const raceStarted = Date.now();
    await open(p, '?autoplay=1');
    let s = await waitFor(p.page, 'a race', (x) => x.page === 'Stage' && x.autoplay && x.autoplay.races >= 1, 600000);
    const raceAfter = Date.now() - raceStarted, levelAtRace = s.level;
    s = await waitFor(p.page, 'the race to run', (x) => x.page === 'Stage' && x.speed > 0 && x.runningTime > 3, 30000).catch(() => state(p.page));
    // Looked at up to five times, 0.7 s apart: on a loaded machine one screenshot may catch a fade
    // (the countdown's, or the scene change's at the race's end); the best look counts.
    let seen = { lit: 0, colours: 0 };
    for (let look = 0; look < 5 && !(seen.lit > 0.5 && seen.colours > 40); ++look) {
      if (look) await sleep(700);
      const now = await lookAt(p, path.join(shots, 'web_race.png'));
      if (now.lit * now.colours > seen.lit * seen.colours) seen = now;
    }
    check(s.page === 'Stage' && seen.lit > 0.5 && seen.colours > 40,
      `the autoplay reaches level ${levelAtRace} and a race after ${(raceAfter / 1000).toFixed(0)} s (${s.autoplay.taps} taps); ` +
      `the race is drawn (${Math.round(seen.lit * 100)} % lit, ${seen.colours} colours, ${fps(s).toFixed(0)} frames a second)`);
  } catch (e) {
    check(false, `the race: ${e.message}`);
  }
  await p.ctx.close().catch(() => {});
}

// 6. The same gold a real minute at any frame rate: the game steps 60 times a real second
// whatever the page draws. Each row starts a new game, closes its tap guide and times, on the
// page's own clock, the stretch of play between two payouts; the first row picks the two gold
// amounts (its first payout after a short warm-up, and its first payout GOLD_SPAN_MS of real
// time later) and the others time the same stretch of the same game, so the stamina's run and
// rest in it are alike and only the real time can differ. A payout is seen within a poll and a
// frame, well under 1 % of the span.
const GOLD_SPAN_MS = 40000;
const goldRows = [
  { name: 'unthrottled, ratio 1', dpr: 1, query: '' },
  { name: 'CPU x6, ratio 3', dpr: 3, query: '', cpu: 6 },
  { name: 'phone, ratio 3, WebGL without a GPU', dpr: 3, query: '?renderer=accelerated' },
];
// The page's clock and the game's state read in one go: the game runs no frame in between.
const goldSample = (page) => page.evaluate(() => ({ ms: performance.now(),
  s: JSON.parse(UTF8ToString(Module._dashline_state())) }));
// The first sample at which the gold has reached `atLeast` (a payout came), polled closely.
async function goldAt(page, atLeast, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const x = await goldSample(page);
    if (x.s.gold >= atLeast) return x;
    if (Date.now() > until) throw new Error(`timed out waiting for ${atLeast} gold: ${x.s.gold}`);
    await sleep(20);
  }
}
let goldStretch = null;  // { from, to }: the gold amounts the first row timed
const goldRates = [];
for (const row of goldRows) {
  const p = await phonePage({ dpr: row.dpr });
  try {
    if (row.cpu) await (await p.page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: row.cpu });
    await open(p, row.query);
    await waitFor(p.page, 'the tap guide', (x) => x.popups && x.popups.length === 1, 30000);
    await sleep(1500);
    await touchTap(p, 270, 545);
    await waitFor(p.page, 'the guide to close', (x) => x.popups && x.popups.length === 0, 10000);
    let a, b;
    if (!goldStretch) {
      await sleep(2000);
      const now = await goldSample(p.page);
      a = await goldAt(p.page, now.s.gold + 1e-6, 30000);
      await sleep(GOLD_SPAN_MS);
      const later = await goldSample(p.page);
      b = await goldAt(p.page, later.s.gold + 1e-6, 30000);
      goldStretch = { from: a.s.gold, to: b.s.gold };
    } else {
      a = await goldAt(p.page, goldStretch.from, 120000);
      b = await goldAt(p.page, goldStretch.to, 4 * GOLD_SPAN_MS);
    }
    const realMin = (b.ms - a.ms) / 60000, gameMin = (b.s.gameSeconds - a.s.gameSeconds) / 60;
    const rate = (b.s.gold - a.s.gold) / realMin;
    goldRates.push(rate);
    const against = rate / goldRates[0];
    console.log(`     ${row.name}: ${rate.toFixed(1)} gold a real minute (${a.s.gold} -> ${b.s.gold} gold in ` +
      `${(realMin * 60).toFixed(2)} s of real time, ${(gameMin * 60).toFixed(2)} s of game time), ${fps(b.s).toFixed(0)} frames a second`);
    if (goldRates.length === 1) {
      check(Math.abs(gameMin / realMin - 1) <= 0.03,
        `${row.name}: the reference, its game clock keeping real time (${(gameMin / realMin * 100).toFixed(1)} %)`);
    } else {
      check(a.s.gold === goldStretch.from && b.s.gold === goldStretch.to && Math.abs(against - 1) <= 0.03,
        `${row.name}: gold a real minute within 3 % of the unthrottled run (${(against * 100).toFixed(1)} %)`);
    }
  } catch (e) {
    check(false, `gold a real minute, ${row.name}: ${e.message}`);
  }
  await p.ctx.close().catch(() => {});
}

// 7. A new version: visited once (its service worker keeps it), then the host serves the next
// version (every code file renamed by its new content). The next start runs the new version
// entirely, never the old code with the new data or the other way round, and a start without
// the server after that runs the new version from the offline copy. The two packages are given
// as DASHLINE_WEB_VERSIONS="OLD_DIR NEW_DIR" (scripts/test web makes the second); they are served
// one after the other from one folder on the loopback port DASHLINE_WEB_VERSION_PORT.
async function versionSwitch() {
  const [oldDir, newDir] = (process.env.DASHLINE_WEB_VERSIONS || '').split(/\s+/).filter(Boolean);
  const port = Number(process.env.DASHLINE_WEB_VERSION_PORT || 0);
  if (!oldDir || !newDir || !port) {
    check(false, 'a new version: DASHLINE_WEB_VERSIONS and DASHLINE_WEB_VERSION_PORT are not set (scripts/test web sets them)');
    return;
  }
  const site = fs.mkdtempSync('/tmp/dashline-site-');
  const serveScript = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web-serve');
  const origin = `http://127.0.0.1:${port}/`;
  const put = (dir) => {
    for (const name of fs.readdirSync(site)) fs.rmSync(path.join(site, name), { recursive: true, force: true });
    for (const name of fs.readdirSync(dir)) fs.copyFileSync(path.join(dir, name), path.join(site, name));
  };
  // What a package's page names: its version and every file it loads by content hash.
  const listOf = (dir) => {
    const m = fs.readFileSync(path.join(dir, 'index.html'), 'utf8').match(/var FILES = (\{.*?\});/);
    const files = JSON.parse(m[1]);
    const urls = [files.js.url, files.wasm.url, files.tables.url, ...files.fonts.en.map((f) => f.url), ...files.fonts.kr.map((f) => f.url)];
    return { version: files.version, urls, js: files.js.url, wasm: files.wasm.url };
  };
  const serve = async () => {
    const child = spawn('python3', [serveScript, site, '--port', String(port), '--quiet'], { stdio: 'ignore' });
    for (let i = 0; i < 100; i++) {
      const up = await fetch(origin).then((r) => r.ok).catch(() => false);
      if (up) return child;
      await sleep(100);
    }
    child.kill();
    throw new Error(`web-serve did not answer on ${origin}`);
  };
  const stop = (child) => new Promise((r) => { child.once('exit', r); child.kill(); });
  const A = listOf(oldDir), B = listOf(newDir);
  let server = null;
  const p = await phonePage({ dpr: 3 });
  try {
    check(A.version !== B.version && A.js !== B.js && A.wasm !== B.wasm,
      `a new version: the next package renames its code (${A.version} -> ${B.version})`);
    put(oldDir);
    server = await serve();
    await p.page.goto(origin, { waitUntil: 'load' });
    await waitFor(p.page, 'the lobby of the old version', inLobby);
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    put(newDir);
    // The next start, in a new tab: what it asks for, and what each of its files holds. (Each
    // tab opens before the last one closes: chromium drops a private profile left without one.)
    let page = await p.ctx.newPage();
    await page.setViewport({ width: PHONE.width, height: PHONE.height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1)));
    await p.page.close();
    await page.goto(origin, { waitUntil: 'load' });
    await waitFor(page, 'the lobby of the new version', inLobby);
    const ran = await page.evaluate(async () => {
      const code = performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)).filter((n) => /^game\./.test(n));
      const hashes = {};
      for (const url of [FILES.js.url, FILES.wasm.url, FILES.tables.url].concat(FILES.fonts.en.map((f) => f.url))) {
        const bytes = await (await fetch(url)).arrayBuffer();
        const sum = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join('');
        hashes[url] = sum.slice(0, 12);
      }
      return { version: FILES.version, code, hashes };
    });
    const oldOnly = A.urls.filter((u) => !B.urls.includes(u));
    const mixed = asked.filter((u) => oldOnly.includes(u));
    const wrong = Object.entries(ran.hashes).filter(([url, sum]) => url.split('.')[1] !== sum).map(([url]) => url);
    check(ran.version === B.version && ran.code.includes(B.js) && ran.code.includes(B.wasm) && mixed.length === 0 && wrong.length === 0,
      `a new version: the next start runs ${ran.version} entirely (code ${ran.code.join(', ')}; ` +
      `old files asked for: ${mixed.length ? mixed.join(', ') : 'none'}; files whose bytes miss their hash: ${wrong.length ? wrong.join(', ') : 'none'})`);
    // The new version's worker takes over once no page of the old one is open; then the host goes.
    const waiting = await page.evaluate(async () => {
      const until = Date.now() + 20000;
      while (Date.now() < until) {
        const reg = await navigator.serviceWorker.getRegistration();
        if (reg && reg.waiting) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    });
    check(waiting, 'a new version: its service worker installs beside the running one and waits');
    const next = await p.ctx.newPage();  // a blank tab is no page of the game
    await page.close();
    page = next;
    await sleep(1000);
    await stop(server);
    server = null;
    await page.setViewport({ width: PHONE.width, height: PHONE.height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    networkOff = true;
    page.on('console', (m) => {
      if (m.type() === 'error' && !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(m.text())) consoleErrors.push(m.text());
    });
    await page.goto(origin, { waitUntil: 'load' });
    const s = await waitFor(page, 'the lobby without the server', inLobby, 30000).catch(() => state(page));
    const offline = await page.evaluate(() => (typeof FILES !== 'undefined' ? FILES.version : 'none'));
    await lookAt({ page, w: PHONE.width, h: PHONE.height }, path.join(shots, 'web_new_version_offline.png'));
    check(inLobby(s) && offline === B.version, `a new version: with the server gone the game starts ${offline} from its offline copy`);
    networkOff = false;
    await page.close().catch(() => {});
  } catch (e) {
    check(false, `a new version: ${e.message}`);
  }
  if (server) await stop(server);
  networkOff = false;
  await p.ctx.close().catch(() => {});
  fs.rmSync(site, { recursive: true, force: true });
}
await versionSwitch();

check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.slice(0, 3).join(' | ') : ''}`);
console.log(`screenshots in ${shots}`);
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(failures.length ? `browser test: ${failures.length} failed` : 'browser test: all passed');
process.exit(failures.length ? 1 : 0);
