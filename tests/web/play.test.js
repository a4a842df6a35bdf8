// The browser build in Debian's Chromium at a phone's viewport, played by
// touch: consent, level 1 to the level-passed screen by taps at the sticks'
// screen positions, the level list and the shop scrolled by a drag, then a
// reload that must find the saved level and diamonds. Writes docs/web.png.
// Exit 77 (skipped) only when Chromium or puppeteer-core cannot be had.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');

const ROOT = path.resolve(__dirname, '..', '..');
const WEB = process.env.TINTLOOP_WEB_DIR || path.join(ROOT, 'build-web');
const CHROMIUM = process.env.TINTLOOP_CHROMIUM || '/usr/bin/chromium';
const SHOT = process.env.TINTLOOP_WEB_SHOT || path.join(ROOT, 'docs', 'web.png');
const SKIP = 77;

function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(SKIP);
}

let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  skip('puppeteer-core is not installed (scripts/deps.sh --web)');
}
if (!fs.existsSync(CHROMIUM)) skip('no Chromium at ' + CHROMIUM + ' (scripts/deps.sh --web)');
const onPath = name => (process.env.PATH || '').split(':').some(d => d && fs.existsSync(path.join(d, name)));
for (const f of ['index.html', 'tintloop.js', 'tintloop.wasm', 'tintloop.data']) {
  if (!fs.existsSync(path.join(WEB, f))) {
    if (!onPath('emcc')) skip('no WebAssembly toolchain (emcc) to build ' + WEB);
    console.error('missing ' + path.join(WEB, f) + ': build it with scripts/web.sh --build-only');
    process.exit(1);
  }
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'scripts', 'web_server.py'), '--dir', WEB, '--port', '0', '--quiet'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({server, base: 'http://127.0.0.1:' + m[1]});
    });
    server.on('exit', code => reject(new Error('web server stopped: ' + code)));
  });
}

async function main() {
  const {server, base} = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args,
                                          userDataDir: profile, protocolTimeout: 120000});
  const failures = [];
  const pageLog = [];
  const check = (ok, what) => {
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
    if (!ok) failures.push(what);
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    page.on('console', m => pageLog.push(m.text()));
    page.on('pageerror', e => pageLog.push('page error: ' + e.message));
    // Nothing leaves this machine: every request to another host is refused.
    const refused = [];
    const local = url => /^(data|blob):/.test(url) || new URL(url).hostname === '127.0.0.1';
    await page.setRequestInterception(true);
    page.on('request', r => {
      if (local(r.url())) r.continue();
      else { refused.push(r.url()); r.abort(); }
    });
    const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
                encodeURIComponent(base + '/no-geolocation');

    const probe = q => page.evaluate(q => window.tintloop && window.tintloop.probe(q), q);
    const state = () => probe('state');
    const waitFor = async (what, pred, ms = 20000) => {
      const end = Date.now() + ms;
      let s = null;
      while (Date.now() < end) {
        s = await state().catch(() => null);
        if (s && pred(s)) return s;
        // Adverts (the app-open one at a return, say) are closed as a player would.
        if (s && s.ads && s.ads.card && s.ads.card.countdown_done) {
          const close = await probe('button AdCloseButton');
          if (close && close.clickable) await tap(close);
        }
        await sleep(100);
      }
      throw new Error('timed out waiting for ' + what + '; last state: ' + JSON.stringify(s && s.active));
    };
    const active = (s, name) => (s.active || []).includes(name);
    const tap = async p => page.touchscreen.tap(p.x, p.y);
    const press = async name => {
      let b = null;
      const end = Date.now() + 10000;
      while (Date.now() < end) {
        b = await probe('button ' + name);
        if (b && b.clickable) break;
        await sleep(100);
      }
      if (!b || !b.clickable) throw new Error('button ' + name + ' never became clickable');
      await tap(b);
    };
    const drag = async (from, to) => {
      await page.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= 12; ++i) {
        await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
        await sleep(16);
      }
      await page.touchscreen.touchEnd();
    };
    const canvasShot = () => page.screenshot({encoding: 'binary'});
    const debugShot = async name => { if (process.env.TINTLOOP_WEB_DEBUG) await page.screenshot({path: '/tmp/tl-' + name + '.png'}); };

    // ---- first visit: consent, then level 1 -------------------------------------
    const t0 = Date.now();
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.tintloop && window.tintloop.firstFrameMs > 0, {timeout: 30000});
    const firstFrame = await page.evaluate(() => window.tintloop.firstFrameMs);
    console.log('first frame: ' + firstFrame.toFixed(0) + ' ms after navigation start');
    await waitFor('the consent form', s => !!s && s.scene !== undefined);
    await press('ButtonConsentAccept');
    let s = await waitFor('level 1 on the board', s => s.scene === 'Game' && active(s, 'uiStart') && s.sticks.length > 0);
    check(s.profile.level === 0, 'a new player starts at level 1');
    const diamondsBefore = s.profile.diamond;

    const plan = await probe('plan');
    check(plan && plan.solvable, 'level 1 has a solution');
    // A move is two taps; the board takes the next one once the last has settled.
    for (const [from, to] of plan.moves) {
      await waitFor('a board that takes a move', s => !s.isIntro && s.cacheIndexTap1 === -1);
      await tap(await probe('stick ' + from));
      await waitFor('stick ' + from + ' lifted', s => s.cacheIndexTap1 === from, 5000);
      await tap(await probe('stick ' + to));
      await sleep(100);
    }
    s = await waitFor('the level-passed screen', s => active(s, 'uiLevelPassed'), 30000);
    check(s.gameState === 'WIN', 'touching the sticks wins level 1');
    check(s.profile.level === 1, 'the win is recorded');
    await sleep(1500);
    // The chest's rays turn on: every animation frame of the page draws.
    const pace = await page.evaluate(() => new Promise(done => {
      const t = window.tintloop, frames0 = t.frames;
      let ticks = 0;
      const start = performance.now();
      const tick = () => {
        ++ticks;
        if (performance.now() - start < 2000) requestAnimationFrame(tick);
        else done({ticks, frames: t.frames - frames0, ms: performance.now() - start});
      };
      requestAnimationFrame(tick);
    }));
    console.log('pacing: ' + pace.frames + ' frames drawn in ' + pace.ticks + ' animation frames (' +
                (pace.ticks * 1000 / pace.ms).toFixed(0) + ' a second)');
    check(pace.frames >= 0.9 * pace.ticks, 'while the rays turn, every animation frame draws');
    fs.mkdirSync(path.dirname(SHOT), {recursive: true});
    fs.writeFileSync(SHOT, await canvasShot());

    // ---- next level, then the level list and the shop, each dragged ---------------
    await press('ButtonNextLevel');
    s = await waitFor('level 2 on the board', s => !active(s, 'uiLevelPassed') && active(s, 'uiStart'), 30000);
    const diamondsKept = s.profile.diamond;
    const scrollCheck = async (open, popup, from, to) => {
      await press(open);
      await waitFor(popup, s => active(s, popup));
      await sleep(800);
      const before = await canvasShot();
      await debugShot(popup + '-before');
      await drag(from, to);
      await sleep(800);
      const after = await canvasShot();
      await debugShot(popup + '-after');
      check(!before.equals(after), 'a drag scrolls ' + popup);
      s = await state();
      check(active(s, popup), 'a drag is no tap: ' + popup + ' stays open');
    };
    // The level list scrolls up and down; the shop turns its pages sideways.
    await scrollCheck('ButtonListLevel', 'popupListLevel', {x: 206, y: 560}, {x: 206, y: 300});
    // The reload comes by a link that asks to wipe and move the saves: the page
    // must ignore both and find the saved game.
    await page.goto(url + '&arg=--fresh-data&arg=--data-dir&arg=/tmp/elsewhere' +
                    '&env=TINTLOOP_GEOLOCATION_URL=' + encodeURIComponent('http://192.0.2.1/json'),
                    {waitUntil: 'load'});
    s = await waitFor('the game after a reload', s => s.scene === 'Game' && s.sticks.length > 0, 30000);
    await scrollCheck('OnClickShopInMain', 'popupShop', {x: 340, y: 420}, {x: 70, y: 420});

    // ---- what the reload found --------------------------------------------------
    check(s.profile.level === 1, 'the saved level survives a reload (level ' + s.profile.level + ')');
    check(s.profile.diamond === diamondsKept, 'the diamonds survive a reload (' + s.profile.diamond + ')');
    check(diamondsKept >= diamondsBefore, 'the level chest did not take diamonds');
    check(refused.length === 0, 'the page asked nothing of outside hosts' + (refused.length ? ': ' + refused.join(' ') : ''));
    console.log('played in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
  } catch (e) {
    failures.push(String(e && e.stack || e));
    console.log('FAIL ' + e);
  } finally {
    if (failures.length) console.log('---- page log ----\n' + pageLog.filter(l => !/GL Driver/.test(l)).slice(-80).join('\n'));
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures.length ? failures.length + ' failed' : 'all passed');
  process.exit(failures.length ? 1 : 0);
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
