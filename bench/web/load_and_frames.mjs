// The browser build's speed figures, measured as a phone player meets them in Debian's headless
// chromium (no GPU), against the targets:
//   - what the lobby needs on the wire (target at most 1.6 MB), from a fresh profile;
//   - the time from navigation to the lobby's first frame with chromium's network throttling at
//     9 Mbit/s and at 1.6 Mbit/s, 150 ms round trip (targets 3.0 s and 10 s), median of 3;
//   - frames a second in the lobby at device pixel ratios 1, 2 and 3 (targets 55 at ratio 1 and
//     50 at ratio 3), median of 3 pages, with what the page picks (auto: SDL's software renderer
//     without a GPU), and with WebGL drawn by the processor (?renderer=accelerated, SwiftShader).
// Usage: node bench/web/load_and_frames.mjs URL   (scripts/web-bench builds, serves and runs it)
// The machine's load moves the frame rates: run it on a quiet machine for figures to quote.
import { createRequire } from 'node:module';
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const url = process.argv[2] || 'http://127.0.0.1:8080/';
const chromium = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
const userDir = fs.mkdtempSync('/tmp/dashline-bench-');
// (--enable-unsafe-swiftshader: without a GPU, chromium gives WebGL only when asked; the page's
// auto still takes the software renderer there.)
const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userDir}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const state = (page) => page.evaluate(() => (typeof Module !== 'undefined' && Module._dashline_state
  ? JSON.parse(UTF8ToString(Module._dashline_state())) : {})).catch(() => ({}));
async function until(page, pred, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await state(page);
    if (pred(s)) return s;
    if (Date.now() > end) throw new Error('timed out: ' + JSON.stringify(s).slice(0, 200));
    await sleep(20);
  }
}
const inLobby = (s) => s.scene === 'GameScene' && s.page === 'Lobby';

async function phone(dpr) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
  return { ctx, page };
}

// One load from a fresh profile: ms to the lobby and the bytes on the wire.
async function load(mbit) {
  const { ctx, page } = await phone(3);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (mbit) {
    const bytesPerSec = (mbit * 1e6) / 8;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
      downloadThroughput: bytesPerSec, uploadThroughput: bytesPerSec });
  }
  let wire = 0;
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await until(page, inLobby, 120000);
  const ms = Date.now() - t0;
  const lobbyWire = wire;
  await ctx.close();
  return { ms, wire: lobbyWire };
}

async function frames(dpr, renderer) {
  const { ctx, page } = await phone(dpr);
  await page.goto(`${url}?renderer=${renderer}`, { waitUntil: 'load' });
  await until(page, (s) => inLobby(s) && s.popups && s.popups.length === 1, 60000);
  await sleep(800);
  // The tap guide's OK, then the lobby as it plays.
  await page.touchscreen.tap(195, 475);
  await sleep(4000);
  const s = await state(page);
  await ctx.close();
  return { fps: 1000 / s.frameIntervalMsMedian, renderer: s.renderer, size: s.drawSize };
}

const results = [];
const unthrottled = [];
for (let i = 0; i < 3; i++) unthrottled.push(await load(0));
const wire = median(unthrottled.map((r) => r.wire));
results.push(['lobby on the wire', `${(wire / 1e6).toFixed(2)} MB`, '<= 1.6 MB', wire <= 1.6e6]);
for (const mbit of [9, 1.6]) {
  const runs = [];
  for (let i = 0; i < 3; i++) runs.push(await load(mbit));
  const ms = median(runs.map((r) => r.ms));
  const target = mbit === 9 ? 3000 : 10000;
  results.push([`lobby shown at ${mbit} Mbit/s, 150 ms`, `${(ms / 1000).toFixed(2)} s (${runs.map((r) => (r.ms / 1000).toFixed(2)).join(', ')})`,
    `<= ${target / 1000} s`, ms <= target]);
}
results.push(['lobby shown, loopback', `${(median(unthrottled.map((r) => r.ms)) / 1000).toFixed(2)} s`, '', true]);
for (const renderer of ['auto', 'accelerated']) {
  for (const dpr of [1, 2, 3]) {
    const runs = [];
    for (let i = 0; i < 3; i++) runs.push(await frames(dpr, renderer));
    const f = median(runs.map((r) => r.fps));
    // The targets hold for what a browser without a GPU gets (auto); forced WebGL is for comparison.
    const target = renderer !== 'auto' ? 0 : dpr === 1 ? 55 : dpr === 3 ? 50 : 0;
    results.push([`lobby frames a second, ${renderer}, ratio ${dpr}`,
      `${f.toFixed(1)} (${runs.map((r) => r.fps.toFixed(0)).join(', ')}; ${runs[0].renderer} at ${runs[0].size.join(' x ')})`,
      target ? `>= ${target}` : '', !target || f >= target]);
  }
}
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
for (const [what, got, target, ok] of results)
  console.log(`${ok ? 'meets ' : 'MISSES'} ${what.padEnd(44)} ${got.padEnd(48)} ${target}`);
