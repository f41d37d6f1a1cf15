// Plays the browser build against dashline-server on loopback as two phones meet it: each page
// signs in on its own, the first saves to the cloud with the cloud popup's save button, asks for a
// link code, and the second phone (another browser profile) types that code on the link keypad,
// confirms the load and reloads into the first phone's progress; the ranking popup shows the
// account's place. Every touch is a real touch at the widget's place on the canvas (the page says
// where a named widget is drawn); nothing is faked. Screenshots go to $DASHLINE_WEB_SHOTS.
//   node online_test.mjs PAGE_URL SERVER_URL    (scripts/test web starts both and runs this)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const server = (process.argv[3] || 'http://127.0.0.1:8787').replace(/\/$/, '');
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

const userDir = fs.mkdtempSync('/tmp/dashline-chromium-online-');
const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userDir}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
const consoleErrors = [];

// A phone (390 x 844 CSS pixels, ratio 3, touch) in a browser profile of its own: its own storage.
async function phone(name) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on('console', (m) => {
    // The protocol answers "no cloud save yet" and the like with their HTTP status (404, ...),
    // which the browser logs as errors of its own; those are answers, not faults.
    const where = (m.location() && m.location().url) || '';
    const answer = where.startsWith(server + '/dev/') || /\/health$/.test(where);
    if (m.type() === 'error' && !answer) consoleErrors.push(`${name}: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(`${name}: ${e.message}`));
  return { ctx, page, name };
}
const state = (page) => page.evaluate(() => (typeof Module !== 'undefined' && Module._dashline_state
  ? JSON.parse(UTF8ToString(Module._dashline_state())) : {}));
async function waitFor(page, what, pred, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page).catch(() => ({}));
    if (pred(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s).slice(0, 300)}`);
    await sleep(100);
  }
}
const inLobby = (s) => s.scene === 'GameScene' && s.page === 'Lobby';
const showing = (kind) => (s) => (s.popups || []).includes(kind);
const statTotal = (s) => (s.arenas || []).reduce((n, a) => n + Object.values(a.stats || {}).reduce((m, v) => m + v, 0), 0);

// Where the page draws the named widget, in CSS pixels, and its label's text; `top` when a
// touch there reaches it.
async function widget(page, name) {
  const w = await page.evaluate((n) => JSON.parse(Module.ccall('dashline_widget', 'string', ['string'], [n])), name);
  if (!w.screen) return { shown: false };
  const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  return { shown: true, top: w.top, text: w.text, x: r[0] + w.x * r[2] / w.screen[0], y: r[1] + w.y * r[3] / w.screen[1] };
}
async function touchAt(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await sleep(250);
}
// A finger on the named widget once it is shown on top (a popup's opening tween done).
async function press(p, name, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const w = await widget(p.page, name);
    if (w.shown && w.top) {
      await sleep(150);
      const again = await widget(p.page, name);  // still there after the tween
      if (process.env.DEBUG_ONLINE) console.log(`     ${p.name}: ${name} at ${w.x.toFixed(0)},${w.y.toFixed(0)} (${JSON.stringify(again)})`);
      if (again.shown && again.top && Math.abs(again.x - w.x) < 1 && Math.abs(again.y - w.y) < 1) return touchAt(p.page, w.x, w.y);
    }
    if (Date.now() > until) throw new Error(`${p.name}: ${name} is not shown on top`);
    await sleep(100);
  }
}
// A press that must open or change something: pressed again (as a player would) when nothing
// happened within 4 s (a popup's opening tween takes no touches), at most three times.
async function pressFor(p, name, what, pred) {
  for (let i = 0; ; i++) {
    await press(p, name);
    const s = await waitFor(p.page, what, pred, 4000).catch(() => null);
    if (s) return s;
    if (i === 2) throw new Error(`${p.name}: ${name} pressed three times, and still no ${what}`);
  }
}
async function textOf(p, name, pred, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const w = await widget(p.page, name);
    if (w.shown && pred(w.text)) return w.text;
    if (Date.now() > until) throw new Error(`${p.name}: ${name} reads "${w.text}"`);
    await sleep(100);
  }
}
// The page's account as the game keeps it in its data folder (its secret stays in this test).
const accountOf = (p) => p.page.evaluate(() => JSON.parse(FS.readFile('/data/account.json', { encoding: 'utf8' })));
async function api(account, op) {
  const r = await fetch(`${server}/dev/${op}`, { headers: { Authorization: `Dashline ${account.accountId}:${account.secret}` } });
  return r.json();
}

// A page signed in on the server, its tap guide closed, in the lobby.
async function start(p) {
  await p.page.goto(`${url}?server=${encodeURIComponent(server)}`, { waitUntil: 'load' });
  const s = await waitFor(p.page, `${p.name} signed in`, (x) => inLobby(x) && x.online && x.online.signedIn, 90000);
  await waitFor(p.page, 'the tap guide', (x) => (x.popups || []).length === 1, 20000).catch(() => null);
  await pressFor(p, 'OkBt', 'the guide to close', (x) => (x.popups || []).length === 0);
  return s;
}
async function openCloud(p) {
  await pressFor(p, '_optionBt', 'the options', showing('OptionLobbyPopup'));
  await pressFor(p, '_cloudBt', 'the cloud popup', showing('CloudPopup'));
  await textOf(p, '_cloudTimeLb', (t) => t.length > 0);  // the cloud side as the server answered
}

const a = await phone('phone A');
const b = await phone('phone B');
try {
  // Phone A plays, buys an upgrade, and saves to the cloud with the cloud popup's button.
  const signed = await start(a);
  check(signed.online.server === server, `phone A signs in on ${server} as ${signed.online.name}`);
  await waitFor(a.page, 'gold for an upgrade', (x) => inLobby(x) && x.gold >= 15, 120000);
  const fresh = statTotal(await state(a.page));
  // The first stat row's buy button, so the progress saved is not a new game's.
  const bought = await pressFor(a, '_nextCostBt', 'the purchase', (x) => statTotal(x) > fresh);
  const account = await accountOf(a);
  const before = await api(account, 'save_meta');
  await openCloud(a);
  // A cloud save already there (the game backs up as it levels) is replaced after a question.
  let meta = {}, asked = false;
  const uploaded = () => meta.ResultCode === 0 && meta.Version > (before.Version || 0);
  for (let i = 0; i < 3 && !uploaded(); i++) {
    await press(a, '_saveBt');
    for (let t = 0; t < 30 && !uploaded(); t++) {
      if (showing('MsgPopup')(await state(a.page))) {
        asked = true;
        await pressFor(a, 'OkBt', 'the question to close', (x) => !showing('MsgPopup')(x));
      }
      await sleep(100);
      meta = await api(account, 'save_meta');
    }
  }
  const saved = await state(a.page);
  check(meta.ResultCode === 0 && meta.Version > (before.Version || 0) && meta.Level === saved.level,
    `the cloud popup's save button uploads (version ${before.Version || 0} -> ${meta.Version}, level ${meta.Level}${asked ? ', after its question' : ''})`);
  await sleep(500);
  await a.page.screenshot({ path: path.join(shots, 'web_online_cloud.png') });
  check(/\d/.test(await textOf(a, '_cloudCommanderLb', (t) => /\d/.test(t))), 'the cloud side shows the saved level');

  // A link code for a second phone.
  await pressFor(a, '_linkBt', 'the link popup', showing('LinkPopup'));
  let code = '';
  for (let i = 0; i < 3 && !code; i++) {
    await press(a, '_codeBt');
    code = await textOf(a, '_codeLb', (t) => /^\d{5}-\d{5}$/.test(t), 4000).catch(() => '');
  }
  if (!code) throw new Error('phone A: Get a Code pressed three times, and still no code');
  await a.page.screenshot({ path: path.join(shots, 'web_online_link_code.png') });
  check(true, `phone A shows the link code ${code}`);

  // Phone B: its own profile and account, then the code typed on the link keypad.
  const signedB = await start(b);
  check(signedB.online.account !== signed.online.account, `phone B signs in with an account of its own (${signedB.online.name})`);
  await openCloud(b);
  await pressFor(b, '_linkBt', 'the link popup', showing('LinkPopup'));
  await sleep(600);  // the keypad takes touches once the popup has opened
  // Each digit pressed until the code on the pad has it (a touch in a tween is lost, as on a phone).
  const digits = code.replace('-', '');
  for (let i = 0; i < digits.length; i++) {
    const typed = async () => ((await widget(b.page, '_typedLb')).text || '').replace(/[^0-9]/g, '').length;
    for (let t = 0; t < 3 && (await typed()) === i; t++) await press(b, `Digit${digits[i]}`);
  }
  check(await textOf(b, '_typedLb', (t) => t === code) === code, `phone B types ${code} on the keypad`);
  await b.page.screenshot({ path: path.join(shots, 'web_online_link_typed.png') });
  await pressFor(b, '_joinBt', 'the join to start', (x) => showing('MsgPopup')(x) || !showing('LinkPopup')(x));
  await waitFor(b.page, 'the load question', showing('MsgPopup'), 20000);
  const question = (await widget(b.page, '_contentLb')).text;
  await pressFor(b, 'OkBt', 'the load question to close', (x) => !showing('MsgPopup')(x));
  const loaded = await waitFor(b.page, 'the reload into the cloud save',
    (x) => inLobby(x) && x.online && x.online.account === signed.online.account && statTotal(x) === statTotal(saved), 30000)
    .catch(() => state(b.page));
  check(loaded.online && loaded.online.account === signed.online.account && statTotal(loaded) === statTotal(saved) &&
    statTotal(saved) > fresh,
    `phone B joins phone A's account and loads its cloud save after the question ("${question}"): stat levels ${statTotal(loaded)} as saved (${statTotal(saved)}; ${statTotal(bought)} after the purchase)`);

  // The ranking, on phone B after its reload: the account's place among everyone who reported.
  await waitFor(b.page, 'the lobby without popups', (x) => inLobby(x) && x.popups.length === 0, 15000);
  await pressFor(b, '_rankingBt', 'the ranking popup', showing('LeaderboardPopup'));
  const mine = await textOf(b, '_myRankLb', (t) => /\d/.test(t));
  const board = await api(account, 'leaderboard');
  await sleep(500);
  await b.page.screenshot({ path: path.join(shots, 'web_online_ranking.png') });
  check(board.ResultCode === 0 && board.MyRank >= 1 && mine.includes(`#${board.MyRank}`) && (await textOf(b, '_nameLb', (t) => t.length > 0)).length > 0,
    `the ranking popup shows the account's place ("${mine}"; the server: ${board.MyRank} of ${board.Total})`);
} catch (e) {
  check(false, `online: ${e.message}`);
  await a.page.screenshot({ path: path.join(shots, 'web_online_failed_a.png') }).catch(() => {});
  await b.page.screenshot({ path: path.join(shots, 'web_online_failed_b.png') }).catch(() => {});
}

check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.slice(0, 3).join(' | ') : ''}`);
await browser.close();
fs.rmSync(userDir, { recursive: true, force: true });
console.log(failures.length ? `online browser test: ${failures.length} failed` : 'online browser test: all passed');
process.exit(failures.length ? 1 : 0);
