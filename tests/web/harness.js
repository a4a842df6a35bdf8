// What the browser tests share: the build check, the local server, Chromium
// at a phone's viewport, the page's read-only probe and touch helpers.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');

const ROOT = path.resolve(__dirname, '..', '..');
// The deployable site scripts/web.sh makes, served as a static host would.
const WEB = process.env.TINTLOOP_WEB_DIR || path.join(ROOT, 'build-web', 'dist');
const CHROMIUM = process.env.TINTLOOP_CHROMIUM || '/usr/bin/chromium';
const SKIP = 77;
const VIEWPORT = {width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

// Chromium started with this reaches no host but this machine, without
// intercepting a request.
const LOCAL_ONLY = '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1';

const sleep = ms => new Promise(r => setTimeout(r, ms));

function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(SKIP);
}

// puppeteer-core, or a skip when the machine cannot run the browser test.
function requireBrowser() {
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    skip('puppeteer-core is not installed (scripts/deps.sh --web)');
  }
  if (!fs.existsSync(CHROMIUM)) skip('no Chromium at ' + CHROMIUM + ' (scripts/deps.sh --web)');
  const onPath = name => (process.env.PATH || '').split(':').some(d => d && fs.existsSync(path.join(d, name)));
  for (const f of ['index.html', 'sw.js', 'manifest.webmanifest']) {
    if (!fs.existsSync(path.join(WEB, f))) {
      if (!onPath('emcc')) skip('no WebAssembly toolchain (emcc) to build ' + WEB);
      console.error('missing ' + path.join(WEB, f) + ': build it with scripts/web.sh --build-only');
      process.exit(1);
    }
  }
  return puppeteer;
}

// scripts/web_server.py on `dir` (the site by default) at `port` (0: any
// free one); `onLog` hears each request line the server logs.
function startServer(dir = WEB, {port = 0, onLog = null} = {}) {
  return new Promise((resolve, reject) => {
    const args = [path.join(ROOT, 'scripts', 'web_server.py'), '--dir', dir, '--port', String(port)];
    if (!onLog) args.push('--quiet');
    const server = spawn('python3', args, {stdio: ['ignore', 'pipe', onLog ? 'pipe' : 'inherit']});
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({server, base: 'http://127.0.0.1:' + m[1], port: +m[1]});
    });
    if (onLog) {
      let rest = '';
      server.stderr.on('data', d => {
        const lines = (rest + d).split('\n');
        rest = lines.pop();
        lines.forEach(onLog);
      });
    }
    server.on('exit', code => reject(new Error('web server stopped: ' + code)));
  });
}

// Headless Chromium with its own throw-away profile; `extraArgs` pick the
// autoplay policy and the like. Given a `keepProfile` folder, Chromium uses
// that one and leaves it in place (a browser started again on it finds its
// storage).
async function launch(puppeteer, extraArgs, keepProfile = null) {
  const profile = keepProfile || fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, ...extraArgs];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          userDataDir: profile, protocolTimeout: 120000});
  const close = async () => {
    await browser.close();
    if (!keepProfile) fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A check list that prints as it goes.
function checker() {
  const failures = [];
  const check = (ok, what) => {
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
    if (!ok) failures.push(what);
    return ok;
  };
  return {failures, check};
}

// A phone-sized page that may only talk to this machine, with the probe and
// touch helpers bound to it.
// `onAdvertClose` hears of each advert closed on the player's behalf, with
// the tap's times.
// `intercept: false` leaves the page's requests alone (the service worker's
// tests: the browser is started with LOCAL_ONLY instead).
async function phonePage(browser, log, {onAdvertClose = () => {}, intercept = true} = {}) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  page.on('console', m => log.push(m.text()));
  page.on('pageerror', e => log.push('page error: ' + e.message));
  const refused = [];
  const local = url => /^(data|blob):/.test(url) || new URL(url).hostname === '127.0.0.1';
  if (intercept) {
    await page.setRequestInterception(true);
    page.on('request', r => {
      if (local(r.url())) r.continue();
      else { refused.push(r.url()); r.abort(); }
    });
  }

  const probe = q => page.evaluate(q => window.tintloop && window.tintloop.probe(q), q);
  const state = () => probe('state');
  const active = (s, name) => (s.active || []).includes(name);
  // `times` touches at one point in quick succession, and the game times at
  // which each release reached the game, once all have. The touches go out
  // together: one by one, each would wait for a busy page's next frame, and
  // a finger does not wait.
  let cdp = null;
  const taps = async (p, times) => {
    const before = await probe('pointer');
    cdp = cdp || await page.createCDPSession();
    const point = [{x: p.x, y: p.y, id: 0, radiusX: 1, radiusY: 1, force: 1}];
    const sent = [];
    for (let i = 0; i < times; ++i) {
      sent.push(cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point}));
      sent.push(cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}));
    }
    await Promise.all(sent);
    const end = Date.now() + 10000;
    for (;;) {
      const now = await probe('pointer');
      if (!before) return {downAt: null, upAt: []};
      const got = now ? Math.min(now.releases - before.releases, now.upAt.length) : 0;
      if (got >= times) return {downAt: now.downAt, upAt: now.upAt.slice(-times)};
      if (Date.now() > end) throw new Error('the game took ' + got + ' of ' + times + ' touches at ' + p.x + ',' + p.y);
      await sleep(10);
    }
  };
  // A touch, and the game times at which its press and release reached the
  // game ({downAt, upAt}).
  const tap = async p => {
    const t = await taps(p, 1);
    return {downAt: t.downAt, upAt: t.upAt[0]};
  };
  const waitFor = async (what, pred, ms = 20000) => {
    const end = Date.now() + ms;
    let s = null;
    while (Date.now() < end) {
      s = await state().catch(() => null);
      if (s && pred(s)) return s;
      // Adverts (the app-open one at a return, say) are closed as a player would.
      if (s && s.ads && s.ads.card && s.ads.card.countdown_done) {
        const close = await probe('button AdCloseButton');
        if (close && close.clickable) onAdvertClose(await tap(close));
      }
      await sleep(100);
    }
    throw new Error('timed out waiting for ' + what + '; last state: ' + JSON.stringify(s && s.active));
  };
  const press = async name => {
    let b = null;
    const end = Date.now() + 10000;
    while (Date.now() < end) {
      b = await probe('button ' + name);
      if (b && b.clickable) break;
      await sleep(100);
    }
    if (!b || !b.clickable) throw new Error('button ' + name + ' never became clickable');
    return tap(b);
  };
  const drag = async (from, to) => {
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 12; ++i) {
      await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
  };
  // A move is two taps; the board takes the next one once the last has settled.
  const playMoves = async moves => {
    for (const [from, to] of moves) {
      await waitFor('a board that takes a move', s => !s.isIntro && s.cacheIndexTap1 === -1);
      await tap(await probe('stick ' + from));
      await waitFor('stick ' + from + ' lifted', s => s.cacheIndexTap1 === from, 5000);
      await tap(await probe('stick ' + to));
      await sleep(100);
    }
  };
  return {page, refused, probe, state, active, tap, taps, waitFor, press, drag, playMoves};
}

function dumpLog(log) {
  console.log('---- page log ----\n' + log.filter(l => !/GL Driver/.test(l)).slice(-80).join('\n'));
}

// One browser test from start to exit: the server, Chromium and a check
// list; the page log is shown when something failed. `body` gets
// {base, browser, log, check} and may throw, which counts as a failure.
async function runTest(puppeteer, extraArgs, body) {
  const {server, base} = await startServer();
  const {browser, close} = await launch(puppeteer, extraArgs);
  const log = [];
  const {failures, check} = checker();
  try {
    await body({base, browser, log, check});
  } catch (e) {
    failures.push(String(e && e.stack || e));
    console.log('FAIL ' + e);
  } finally {
    if (failures.length) dumpLog(log);
    await close();
    server.kill();
  }
  console.log(failures.length ? failures.length + ' failed' : 'all passed');
  process.exit(failures.length ? 1 : 0);
}

module.exports = {ROOT, WEB, VIEWPORT, LOCAL_ONLY, sleep, skip, requireBrowser, startServer, launch, checker, phonePage, dumpLog, runTest};
