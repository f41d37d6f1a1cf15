// Gold a real minute in the browser build at different frame rates, as a phone player meets it
// in Debian's headless chromium (no GPU): WebGL unslowed, WebGL and SDL's software renderer with
// the processor slowed 12 times (CDP Emulation.setCPUThrottlingRate), and a phone screen at
// device pixel ratio 3 with each renderer. Each row is a new game in a fresh profile whose tap
// guide a touch closes; the page's own clock (performance.now) times the same stretch of play,
// between two payouts, that the first row chose (its first payout after a short warm-up and its
// first payout SPAN_MS later), so the stamina's run and rest in it are alike in every row.
// Printed: frames a second (median frame interval), gold a real minute, game seconds a real
// second, and the ratio of the gold against the first row (which draws 60 frames a second).
// Usage: node bench/web/gold_per_minute.mjs URL [SPAN_MS]
import { createRequire } from 'node:module';
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const url = process.argv[2] || 'http://127.0.0.1:8080/';
const SPAN_MS = Number(process.argv[3] || 60000);
const chromium = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
const userDir = fs.mkdtempSync('/tmp/dashline-bench-');
const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', `--user-data-dir=${userDir}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const sample = (page) => page.evaluate(() => ({ ms: performance.now(),
  s: typeof Module !== 'undefined' && Module._dashline_state ? JSON.parse(UTF8ToString(Module._dashline_state())) : {} }))
  .catch(() => ({ ms: 0, s: {} }));
async function until(page, pred, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const x = await sample(page);
    if (pred(x.s)) return x;
    if (Date.now() > end) throw new Error('timed out: ' + JSON.stringify(x.s).slice(0, 200));
    await sleep(20);
  }
}

const rows = [
  { name: 'WebGL, unslowed', dpr: 1, query: '?renderer=accelerated' },
  { name: 'WebGL, CPU x12', dpr: 1, query: '?renderer=accelerated', cpu: 12 },
  { name: 'software renderer, CPU x12', dpr: 1, query: '?renderer=software', cpu: 12 },
  { name: 'phone, ratio 3, auto (software here)', dpr: 3, query: '' },
  { name: 'phone, ratio 3, WebGL', dpr: 3, query: '?renderer=accelerated' },
];
// GOLD_ROWS=0,3 runs only those rows (the first of them chooses the stretch).
const chosen = process.env.GOLD_ROWS ? process.env.GOLD_ROWS.split(',').map(Number).map((i) => rows[i]) : rows;
let stretch = null, reference = 0;
for (const row of chosen) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  try {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: row.dpr, isMobile: true, hasTouch: true });
    if (row.cpu) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: row.cpu });
    await page.goto(url + row.query, { waitUntil: 'load' });
    await until(page, (s) => s.scene === 'GameScene' && s.popups && s.popups.length === 1, 120000);
    await sleep(1500);
    // The guide's OK (a touch anywhere closes it); again if a busy page missed the touch.
    for (let tries = 0; ; ++tries) {
      await page.touchscreen.touchStart(195, 460);
      await sleep(80);
      await page.touchscreen.touchEnd();
      try {
        await until(page, (s) => s.popups && s.popups.length === 0, 5000);
        break;
      } catch (e) {
        if (tries === 4) throw e;
      }
    }
    let a, b;
    if (!stretch) {
      await sleep(2000);
      const now = await sample(page);
      a = await until(page, (s) => s.gold > now.s.gold, 30000);
      await sleep(SPAN_MS);
      const later = await sample(page);
      b = await until(page, (s) => s.gold > later.s.gold, 30000);
      stretch = { from: a.s.gold, to: b.s.gold };
    } else {
      a = await until(page, (s) => s.gold >= stretch.from, 300000);
      b = await until(page, (s) => s.gold >= stretch.to, 20 * SPAN_MS);
    }
    const realSec = (b.ms - a.ms) / 1000, gameSec = b.s.gameSeconds - a.s.gameSeconds;
    const rate = (b.s.gold - a.s.gold) / (realSec / 60);
    if (!reference) reference = rate;
    const fps = b.s.frameIntervalMsMedian > 0 ? 1000 / b.s.frameIntervalMsMedian : 0;
    console.log(`${row.name}: ${fps.toFixed(1)} frames a second, ${rate.toFixed(1)} gold a real minute ` +
      `(${a.s.gold} -> ${b.s.gold} in ${realSec.toFixed(2)} s real, ${gameSec.toFixed(2)} s game: ` +
      `${(gameSec / realSec).toFixed(3)} game s a real s), against the first row ${(rate / reference).toFixed(3)}`);
  } catch (e) {
    console.log(`${row.name}: failed: ${e.message}`);
  }
  await ctx.close().catch(() => {});
}
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
