// Every screen and popup of the browser build, reached by touch at a phone's
// viewport, each held against the desktop build: the native game runs the
// same steps headless through its console, and every stop must show the same
// texts. Conditions a player's browser meets by itself are made that way: a
// save from an earlier visit (or a broken one) sits in IndexedDB before the
// page loads, the network drops through the page's network emulation.
// Sound: WebAudio is recorded from the page's start; nothing may play before
// the first touch, and a ring move, a closed stick and a win must play the
// clips the desktop plays, with the desktop's level-passed delay in game time.
// Writes docs/web_walk.png, a contact sheet of the stops.
// Exit 77 (skipped) only when Chromium, puppeteer-core or the native game are missing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn, spawnSync} = require('child_process');
const H = require('./harness');

const NATIVE = process.env.TINTLOOP_NATIVE || path.join(H.ROOT, 'build', 'tintloop');
const SHEET = process.env.TINTLOOP_WEB_SHEET || path.join(H.ROOT, 'docs', 'web_walk.png');
const NOW = '2026-06-01T10:00:00Z';
const NEXT_DAY = '2026-06-02T10:00:00Z';
// The frame loop's game step and catch-up limit (GameApp::kFixedStep, kMaxCatchUp).
const STEP = 0.02, CATCH_UP = 0.25;

const puppeteer = H.requireBrowser();
if (!fs.existsSync(NATIVE)) H.skip('no native game at ' + NATIVE + ' to compare with');

// Counting-down labels tick with the wall clock, which the two runs do not share.
// The splash's LOADING dots move on their own clock too.
const steady = t => t.replace(/\d+ s\b/g, '# s').replace(/\d+:\d\d/g, '#:##').replace(/^LOADING\.*$/, 'LOADING');

// The native game, headless at the page's size, through a console script;
// answers each `state` of the script. `sync`: wait for it here (used before
// the browser starts); otherwise a promise, so the other visits run on.
function runNative(dataDir, lines, extra, sync = false) {
  const args = ['--headless', '--script', '-', '--data-dir', dataDir, '--seed', '1', '--screen', '412x915', ...extra];
  const env = Object.assign({}, process.env, {TINTLOOP_NETWORK: 'online'});
  const input = lines.join('\n') + '\nquit\n';
  const answer = (status, stdout) => {
    if (process.env.TINTLOOP_WEB_DEBUG) fs.writeFileSync('/tmp/tl-native-' + path.basename(dataDir) + '.txt', lines.join('\n') + '\n----\n' + stdout);
    if (status !== 0) throw new Error('native run failed (' + status + '): ' + stdout.split('\n').filter(l => /error|failed/.test(l)).join(' | '));
    return stdout.split('\n').filter(l => l.startsWith('{')).map(l => JSON.parse(l));
  };
  if (sync) {
    const r = spawnSync(NATIVE, args, {input, encoding: 'utf8', maxBuffer: 256 << 20, env});
    return answer(r.status, r.stdout || '');
  }
  return new Promise((resolve, reject) => {
    const child = spawn(NATIVE, args, {env, stdio: ['pipe', 'pipe', 'ignore']});
    let out = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', d => { out += d; });
    child.on('error', reject);
    child.on('close', status => {
      try { resolve(answer(status, out)); } catch (e) { reject(e); }
    });
    child.stdin.end(input);
  });
}

// A settings file from the native game after `lines`: the save an earlier
// visit would have left.
function nativeSave(lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-save-'));
  runNative(dir, lines, ['--fresh-data', '--now', NOW], true);
  const text = fs.readFileSync(path.join(dir, 'settings.json'), 'utf8');
  fs.rmSync(dir, {recursive: true, force: true});
  return text;
}

// Puts `text` as the page's settings.json into IndexedDB the way the page's
// file system keeps it, before the game is loaded.
async function plantSave(page, base, text) {
  await page.goto(base + '/favicon.ico', {waitUntil: 'load'}).catch(() => {});
  await page.evaluate(async text => {
    const db = await new Promise((ok, fail) => {
      const req = indexedDB.open('/data', 21);
      req.onupgradeneeded = () => {
        const store = req.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = () => ok(req.result);
      req.onerror = () => fail(req.error);
    });
    await new Promise((ok, fail) => {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      store.clear();
      store.put({timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text)}, '/data/settings.json');
      tx.oncomplete = ok;
      tx.onerror = () => fail(tx.error);
    });
    db.close();
  }, text);
}

// Records the page's WebAudio use from its very start.
function recordAudio() {
  const rec = window.tintloopAudio = {buffers: 0, starts: [], states: [], touched: false};
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  // Headless Chromium lets pages play at once; a phone does not: a context
  // made before the first touch stays suspended, and resume() waits for one.
  // The test's own page scripts count as gestures to Chromium, so only real
  // touches and keys count here.
  const touched = () => rec.touched;
  const gesture = e => { if (e.isTrusted) rec.touched = true; };
  window.addEventListener('pointerdown', gesture, true);
  window.addEventListener('touchstart', gesture, true);
  window.addEventListener('keydown', gesture, true);
  class Recorded extends Real {
    constructor(...a) {
      super(...a);
      if (!touched()) super.suspend();
      rec.states.push(touched() ? this.state : 'suspended');
      this.addEventListener('statechange', () => rec.states.push(this.state));
    }
    resume() {
      return touched() ? super.resume() : Promise.reject(new DOMException('no user gesture yet', 'NotAllowedError'));
    }
    createBuffer(...a) {
      const b = super.createBuffer(...a);
      b.tintloopClip = rec.buffers++;
      return b;
    }
  }
  window.AudioContext = window.webkitAudioContext = Recorded;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    rec.starts.push({clip: this.buffer ? this.buffer.tintloopClip : -1, loop: this.loop, running: this.context.state === 'running',
                     touched: touched()});
    return start.apply(this, a);
  };
}

// Watches every animation frame from now on: the win is decided by a move,
// the first lid to come down after it starts the wait for the level-passed
// screen. Game time and page time (the frames' own stamps, which the game's
// clock reads too) of both ends, with the game time seen the frame before
// each (the end lies between), and the page time the game dropped between
// them: a frame later than `catchUp` seconds after the game's last one steps
// only that far, as on the desktop, and may drop the part of a `step` the
// frame before left over too (counted in `late`).
function watchWin(catchUp, step) {
  const lidsDown = s => s.sticks.filter(st => st.isShowFinish).length;
  const seen = window.tintloopWin = {closed: -1, dropped: 0, late: 0};
  let wakes = window.tintloop.wakes, frameAt = null, before = null;
  const look = now => {
    if (window.tintloop.wakes !== wakes) {  // the game had its frame at this one
      const gap = frameAt === null ? 0 : (now - frameAt) / 1000;
      if (seen.finish && gap > catchUp - step) {
        seen.dropped += Math.max(0, gap - catchUp);
        seen.late++;
      }
      wakes = window.tintloop.wakes;
      frameAt = now;
    }
    const s = window.tintloop.probe('state');
    const closed = s ? lidsDown(s) : 0;
    if (s && s.gameState === 'WIN' && !seen.finish && seen.closed >= 0 && closed > seen.closed) seen.finish = {game: s.time, before, page: now};
    seen.closed = closed;
    if (s && s.active.includes('uiLevelPassed')) seen.passed = {game: s.time, before, page: now};
    else requestAnimationFrame(look);
    if (s) before = s.time;
  };
  requestAnimationFrame(look);
}

// The board on screen played to its end by touch, with the solver's moves.
async function playLevel(v, moves = null) {
  moves = moves || (await v.probe('plan')).moves;
  for (const [from, to] of moves) {
    await v.waitFor('a board that takes a move', s => !s.isIntro && s.cacheIndexTap1 === -1);
    await v.tapStick(from);
    await v.waitFor('stick ' + from + ' lifted', s => s.cacheIndexTap1 === from, 5000);
    await v.tapStick(to);
    await H.sleep(100);
  }
}

// The stops' screenshots side by side, half size, each with its name.
async function contactSheet(browser, shots) {
  const page = await browser.newPage();
  await page.setViewport({width: 1100, height: 600, deviceScaleFactor: 1});
  const cells = shots.map(s => '<figure><img src="data:image/png;base64,' + s.png + '"><figcaption>' +
                                s.name.replace(/[<&]/g, '') + '</figcaption></figure>').join('');
  await page.setContent('<style>body{margin:0;padding:8px;background:#222;display:flex;flex-wrap:wrap;gap:8px;' +
                        'font:14px "DejaVu Sans",sans-serif;color:#eee}figure{margin:0;width:206px}' +
                        'img{width:206px;height:457px;display:block}figcaption{padding:3px 0;text-align:center}</style>' + cells,
                        {waitUntil: 'load'});
  fs.mkdirSync(path.dirname(SHEET), {recursive: true});
  await page.screenshot({path: SHEET, fullPage: true});
  await page.close();
}

async function main() {
  const {check, failures} = H.checker();
  const {server, base} = await H.startServer();
  // Strict like a phone: no sound until the player touches the page.
  const {browser, close} = await H.launch(puppeteer, ['--autoplay-policy=user-gesture-required']);
  const log = [];
  const geo = '&env=TINTLOOP_GEOLOCATION_URL=' + encodeURIComponent(base + '/no-geolocation');
  const nativeEnvGeo = base + '/no-geolocation';
  process.env.TINTLOOP_GEOLOCATION_URL = nativeEnvGeo;
  const t0 = Date.now();

  // One visit: the browser walks `steps`; the native game then runs the same
  // steps' console lines, each at the game time the page took it, so both
  // meet every stop at the same moment of game time; the texts must agree.
  const visit = async (name, {save = null, now = NOW, offline = false, steps}) => {
    const context = await browser.createBrowserContext();
    const started = Date.now();
    const lines = [];
    let nativeTime = 0;  // game time the console has reached
    const at = t => {
      const gap = t - nativeTime;
      if (gap > 0.005) lines.push('wait ' + gap.toFixed(2));
      nativeTime = Math.max(nativeTime, t);
    };
    // A console command that takes a frame, at game time `t`.
    const command = (t, line) => {
      at(t);
      lines.push(line);
      nativeTime += 0.02;
    };
    // Each touch goes to the console at the game time the page's game took it.
    const p = await H.phonePage(context, log, {onAdvertClose: t => command(t.upAt, 'press AdCloseButton')});
    await p.page.evaluateOnNewDocument(recordAudio);
    if (save) await plantSave(p.page, base, save);
    await p.page.goto(base + '/index.html?arg=--seed&arg=1&arg=--now&arg=' + now + geo, {waitUntil: 'load'});
    if (offline) {
      await p.page.setOfflineMode(true);
      lines.push('net offline');
    }
    await p.waitFor('the game', s => !!s && s.scene !== undefined, 30000);
    const stops = [];
    const shots = [];  // {name, png}
    const gameTime = async () => (await p.state()).time;
    // `screen`: a screen's name, or a test of the state.
    const stop = async (label, screen, {shot = true} = {}) => {
      const s = await p.waitFor(label, s => !screen || (typeof screen === 'function' ? screen(s) : p.active(s, screen)), 30000);
      await H.sleep(500);  // pop-ins and fades settle
      const settled = await p.state();
      at(settled.time);
      stops.push({label, texts: settled.texts.map(steady), at: lines.filter(l => l === 'state').length});
      if (shot) shots.push({name: label, png: await p.page.screenshot({encoding: 'base64'})});
      lines.push('state');
      return s;
    };
    const api = Object.assign({}, p, {lines, stop, gameTime, command,
      press: async n => command((await p.press(n)).upAt, 'press ' + n),
      // Quick taps on one button, as fast as a finger goes.
      pressQuickly: async (n, times) => {
        for (const t of (await p.taps(await p.probe('button ' + n), times)).upAt) command(t, 'press ' + n);
      },
      // A stick takes the press, not the release.
      tapStick: async i => command((await p.tap(await p.probe('stick ' + i))).downAt, 'tap stick ' + i),
      network: async online => {
        await p.page.setOfflineMode(!online);
        command(await gameTime(), online ? 'net online' : 'net offline');
      },
      // The console looks at every frame up to game time `t`.
      followTo: t => {
        while (nativeTime < t) {
          lines.push('state', 'wait 0.02');
          nativeTime += 0.02;
        }
      },
      wait: async s => { await H.sleep(s * 1000); }});
    await steps(api);
    const rec = await p.page.evaluate(() => window.tintloopAudio);
    check(rec.starts.length > 0 && rec.starts.every(a => a.touched) && rec.starts.some(a => a.loop && a.running),
          name + ': nothing sounds before the first touch, the music loop after it');
    await context.close();
    console.log(name + ': walked in ' + ((Date.now() - started) / 1000).toFixed(1) + ' s');

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-native-'));
    if (save) fs.writeFileSync(path.join(dir, 'settings.json'), save);
    const states = await runNative(dir, lines, ['--now', now].concat(save ? [] : ['--fresh-data']));
    fs.rmSync(dir, {recursive: true, force: true});
    const mine = s => s.map(steady).map(t => t.split(dir).join('/data'));
    stops.forEach(st => {
      const want = mine(states[st.at] ? states[st.at].texts : []);
      const missing = want.filter(t => !st.texts.includes(t));
      const extra = st.texts.filter(t => !want.includes(t));
      check(!missing.length && !extra.length, name + ': ' + st.label + ' shows the desktop\'s texts' +
            (missing.length ? '; missing ' + JSON.stringify(missing) : '') + (extra.length ? '; extra ' + JSON.stringify(extra) : ''));
    });
    return {states, stops, shots};
  };
  let audio = null, win = null;
  // Saves an earlier visit left: levels 1-4 passed with the extra-stick
  // boosters used up, and the same torn in half.
  const afterLevel4 = nativeSave(['wait 1', 'press ButtonConsentAccept', 'wait 4', 'profile level 4', 'profile itemAddStick 0', 'wait 1']);
  // Levels 1-9 passed, the chest one level from opening, the second special
  // level due.
  const afterLevel9 = nativeSave(['wait 1', 'press ButtonConsentAccept', 'wait 4', 'profile level 9',
                                  'profile currentLevelChest 3', 'profile levelSpecial 2', 'wait 1']);
  const torn = JSON.parse(afterLevel4);
  torn.omd27.v = torn.omd27.v.slice(0, torn.omd27.v.length >> 1);
  const broken = JSON.stringify(torn, null, 1);
  try {
    // ---- a first visit: consent, privacy page, level 1, then every popup ------
    let moves = null, soundsBefore = null, soundsAfter = null, startsBefore = 0, startsAfter = 0, movesAt = 0;
    const firstVisit = visit('first visit', {steps: async v => {
      await v.stop('consent', null);
      audio = await v.page.evaluate(() => JSON.parse(JSON.stringify(window.tintloopAudio)));
      check(audio.starts.length === 0, 'nothing plays before the first touch (' + audio.starts.length + ' clips)');
      check(audio.states[0] === 'suspended', 'the audio starts suspended (' + audio.states.join(',') + ')');
      await v.press('ButtonLearnMore');
      await v.stop('privacy page', 'privacyPage');
      await v.press('ButtonPrivacyBack');
      await v.wait(0.5);
      await v.press('ButtonConsentAccept');
      const s = await v.stop('start', 'uiStart');
      await v.press('ButtonSetting');
      await v.stop('settings', 'uiSetting');
      await v.press('ButtonControls');
      await v.stop('controls', 'popupControls');
      await v.press('popupControlsClose');
      await v.press('ButtonContinue');
      await v.wait(0.5);
      // Level 1 by touch, with the clips and the level-passed delay recorded.
      moves = (await v.probe('plan')).moves;
      const before = await v.state();
      soundsBefore = before.sounds;
      startsBefore = await v.page.evaluate(() => window.tintloopAudio.starts.length);
      v.command(before.time, 'state');
      movesAt = v.lines.filter(l => l === 'state').length - 1;
      await v.page.evaluate(watchWin, CATCH_UP, STEP);
      await playLevel(v, moves);
      const passed = await v.waitFor('the level-passed screen', s => v.active(s, 'uiLevelPassed'), 30000);
      // The console follows the win frame by frame.
      v.followTo(passed.time + 0.2);
      win = await v.page.evaluate(() => window.tintloopWin);
      soundsAfter = (await v.state()).sounds;
      startsAfter = await v.page.evaluate(() => window.tintloopAudio.starts.length);
      await v.stop('level passed', 'uiLevelPassed');
      audio = await v.page.evaluate(() => JSON.parse(JSON.stringify(window.tintloopAudio)));
      await v.press('ButtonNextLevel');
      await v.stop('level 2 with its guide', 'uiTextGuide');
      await v.wait(2);  // the board's intro
      await v.press('ButtonListLevel');
      await v.stop('level list', 'popupListLevel');
      await v.press('popupListLevelClose');
      await v.press('OnClickShopInMain');
      await v.stop('shop, skins', 'popupShop');
      await v.press('OnClickTheme');
      await v.stop('shop, themes', 'popupShop');
      await v.press('ButtonRewardDiamond');
      await v.stop('advert card', s => s.ads.card && !s.ads.card.countdown_done);
      await v.waitFor('the advert\'s end', s => !s.ads.card);
      await v.stop('shop after the advert', 'popupShop');
      await v.press('OnClickBack');
      await v.press('btnSkinPicker');
      await v.stop('skin picker', 'popupSkinPicker');
      await v.press('popupSkinPickerClose');
    }});
    // ---- a return the next day with the network gone: splash, app-open
    // advert, no-internet popup, then level 5 to the hard level's banner ------
    const offlineReturn = visit('offline return', {save: afterLevel4, now: NEXT_DAY, steps: async v => {
      await v.waitFor('the splash', s => s.scene === 'Splash');
      await v.network(false);
      // Once the banner is up: it waits for the location lookup, an HTTP
      // answer that takes the page real time and the console none (it lets
      // HTTP answer before each step); loaded, it stays on both.
      await v.stop('splash', s => s.scene === 'Splash' && !s.ads.card && s.ads.banners.some(b => b.loaded));
      await v.stop('app-open advert', s => s.ads.card && s.ads.card.format === 'appopen' && !s.ads.card.countdown_done);
      await v.stop('no internet', 'popupNoInternet');
      // Back online, the popup goes by itself at the next check, which looks
      // the location up again: once more a new banner after an HTTP answer.
      const lastBanner = Math.max(0, ...(await v.state()).ads.banners.map(b => b.id));
      await v.network(true);
      await v.stop('level 5', s => s.scene === 'Game' && !v.active(s, 'popupNoInternet') && s.sticks.length > 0 &&
                                   s.ads.banners.some(b => b.loaded && b.id > lastBanner));
      await playLevel(v);
      await v.stop('hard-level banner', 'panelHardLevel');
      await v.stop('hard level 5', s => s.isHardLevel && !v.active(s, 'panelHardLevel'));
      await v.press('ButtonItemAddStick');
      await v.stop('booster offer', 'popupAddItems');
      await v.press('ButtonNoThankPopupItem');
    }});
    // ---- a save the browser could not keep whole; the cheat keypad -----------
    const brokenSave = visit('broken save', {save: broken, now: NEXT_DAY, steps: async v => {
      await v.stop('profile notice', 'popupProfileNotice');
      await v.press('ButtonKeepPlaying');
      await v.waitFor('the level label', s => !v.active(s, 'popupProfileNotice'));
      await v.pressQuickly('OnClickCheat', 10);
      await v.stop('cheat keypad', 'CheatManager');
      for (const key of ['2', '5', '8', '0', 'OnClickOK']) await v.press(key);
      await v.stop('wrong code', s => s.texts.includes('INCORRECT PASSWORD!'), {shot: false});
      await v.press('CheatManagerClose');
    }});
    // ---- level 10: the chest opens, the special level is offered, the
    // rating prompt comes at a rating level -----------------------------------
    const tenthLevel = visit('level 10', {save: afterLevel9, steps: async v => {
      await v.stop('level 10', s => s.scene === 'Game' && v.active(s, 'uiStart') && s.sticks.length > 0, {shot: false});
      // A hard level: its easy board, the banner, then the hard board.
      await playLevel(v);
      await v.stop('level 10, hard board', s => s.isHardLevel && !v.active(s, 'panelHardLevel') && !s.isIntro, {shot: false});
      await playLevel(v);
      await v.stop('chest', 'popupReward');
      await v.press('OnClickClaimReward');
      await v.press('ButtonNextLevel');
      await v.stop('special level offer', 'popupSpecialLevelPlay');
      await v.press('OnClickSkipSpecialLevel');
      await v.stop('rating prompt', 'PopupRating');
      await v.press('ButtonCloseRating');
    }});
    const visits = await Promise.all([firstVisit, offlineReturn, brokenSave, tenthLevel]);
    const first = visits[0];
    // ---- the sounds of level 1 against the desktop's ----------------------------
    const music = audio.starts.filter(a => a.loop);
    check(music.length === 1 && music[0].running, 'the music loop started once, after the first touch (' + music.length + ')');
    const played = soundsAfter.slice(soundsBefore.length);
    const heard = audio.starts.slice(startsBefore, startsAfter).filter(a => !a.loop);
    check(soundsAfter.length < 64 && heard.length === played.length,
          'every clip the game played on level 1 reached WebAudio (' + heard.length + ' of ' + played.length + ')');
    const clipOf = {};
    let oneClipEach = heard.length === played.length;
    played.forEach((name, i) => {
      if (!heard[i] || !heard[i].running || heard[i].clip === music[0].clip) oneClipEach = false;
      else if (clipOf[name] === undefined) clipOf[name] = heard[i].clip;
      else if (clipOf[name] !== heard[i].clip) oneClipEach = false;
    });
    const clips = Object.values(clipOf);
    check(oneClipEach && new Set(clips).size === clips.length, 'each sound name plays its own clip: ' + JSON.stringify(clipOf));
    for (const name of ['hopSelect', 'hopFly', 'stickFinish', 'win'])
      check(played.includes(name), 'level 1 played "' + name + '"');
    // The desktop's run of the same moves.
    const ns = first.states;
    const passedAt = ns.findIndex((st, i) => i > movesAt && st.active.includes('uiLevelPassed'));
    const closedIn = st => st.sticks.filter(s => s.isShowFinish).length;
    let winAt = -1;
    for (let i = movesAt + 1; i < passedAt && winAt < 0; ++i)
      if (ns[i].gameState === 'WIN' && closedIn(ns[i]) > closedIn(ns[i - 1])) winAt = i;
    check(passedAt > 0 && winAt > 0 && !!win.finish, 'the page and the desktop won level 1 with the same moves');
    if (passedAt > 0 && winAt > 0 && win.finish) {
      const desktop = ns[passedAt].sounds.slice(ns[movesAt].sounds.length);
      const sorted = a => a.slice().sort().join(',');
      check(sorted(played) === sorted(desktop), 'level 1 played the desktop\'s clips: ' + sorted(played) + ' vs ' + sorted(desktop));
      const desktopDelay = ns[passedAt].time - ns[winAt].time;
      const gameDelay = win.passed.game - win.finish.game;
      const pageDelay = (win.passed.page - win.finish.page) / 1000;
      console.log('level-passed delay: desktop ' + desktopDelay.toFixed(2) + ' s, page ' + gameDelay.toFixed(2) +
                  ' s game time, ' + pageDelay.toFixed(2) + ' s page time, of which ' + win.late +
                  ' late frames dropped ' + win.dropped.toFixed(2) + ' s');
      // Each end lies between the frame that showed it and the one before;
      // a late frame steps further (four visits share two cores in CI).
      const longest = win.passed.game - win.finish.before, shortest = win.passed.before - win.finish.game;
      check(desktopDelay > 0.2 && desktopDelay >= shortest - 0.05 && desktopDelay <= longest + 0.05,
            'the first lid down after the win waits as long before the level-passed screen as on the desktop (' +
            shortest.toFixed(2) + ' to ' + longest.toFixed(2) + ' s)');
      // Game time falls behind by what late frames dropped, never more, and
      // never runs ahead (a frame or two either way: the watch may see the
      // game's frame one display frame late).
      check(pageDelay >= gameDelay - 0.05 && pageDelay - win.dropped <= gameDelay + 0.1 + STEP * win.late,
            'game time keeps to the page\'s clock but for what late frames dropped');
    }
    await contactSheet(browser, [].concat(...visits.map(v => v.shots)));
  } catch (e) {
    failures.push(String(e && e.stack || e));
    console.log('FAIL ' + e);
  } finally {
    if (failures.length) H.dumpLog(log);
    await close();
    server.kill();
  }
  console.log('walked in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
  console.log(failures.length ? failures.length + ' failed' : 'all passed');
  process.exit(failures.length ? 1 : 0);
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
