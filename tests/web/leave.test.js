// The browser build as a phone player leaves it: a win kept through a reload
// on the level-passed screen and through the whole browser being killed
// there, the Vibration API given every haptic pulse (none with Haptic off),
// silence while the page is hidden, and a reload of the playing tab that
// keeps the game while a second tab waits.
// Exit 77 (skipped) only when Chromium or puppeteer-core cannot be had.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const H = require('./harness');

const puppeteer = H.requireBrowser();
const ARGS = ['--autoplay-policy=no-user-gesture-required'];

// Runs in the page before its scripts: records what the page asks of the
// phone's motor. `withMotor` false: a browser without the Vibration API.
function stubVibrate(withMotor) {
  window.vibrations = [];
  if (!withMotor) {
    delete Navigator.prototype.vibrate;
    return;
  }
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value: function (pattern) { window.vibrations.push(pattern); return true; },
  });
}

// The page believes it is hidden (another tab, the home screen) or shown.
function setHidden(page, hidden) {
  return page.evaluate(hidden => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function openGame(browser, log, url, withMotor = true) {
  const p = await H.phonePage(browser, log);
  await p.page.evaluateOnNewDocument(stubVibrate, withMotor);
  await p.page.goto(url, {waitUntil: 'load'});
  return p;
}

const onBoard = (p, what) => p.waitFor(what, s => s.scene === 'Game' && p.active(s, 'uiStart') && s.sticks.length > 0, 30000);

// The board on screen played to its win; the level-passed screen is up after.
async function winLevel(p) {
  const s = await p.state();
  // From level 2 on, a tap on the board starts the level.
  if (s.profile.level > 0 && p.active(s, 'uiStart')) {
    const stick = await p.probe('stick 0');
    await p.tap(stick);
    await p.waitFor('the level started', s => !p.active(s, 'uiStart') || s.cacheIndexTap1 === -1, 5000);
    await H.sleep(300);
    const now = await p.state();
    if (now.cacheIndexTap1 !== -1) await p.tap(stick);  // that tap lifted a ring: put it back
  }
  await p.playMoves((await p.probe('plan')).moves);
  return p.waitFor('the level-passed screen', s => p.active(s, 'uiLevelPassed'), 30000);
}

H.runTest(puppeteer, ARGS, async ({base, browser, log, check}) => {
  const t0 = Date.now();
  const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
              encodeURIComponent(base + '/no-geolocation');
  const a = await openGame(browser, log, url);
  await a.waitFor('the consent form', s => !!s && s.scene !== undefined);
  await a.press('ButtonConsentAccept');
  await onBoard(a, 'level 1');

  // ---- haptics: every pulse of the game through navigator.vibrate ---------------
  let s = await winLevel(a);
  check(s.profile.level === 1, 'level 1 won');
  const pulses = await a.page.evaluate(() => window.vibrations);
  check(pulses.length >= 2 && pulses.every(v => v === 10),
        'lifts and landings vibrate the phone for 10 ms each (' + JSON.stringify(pulses) + ')');

  // ---- a reload at once on the level-passed screen keeps the win ----------------
  await a.page.reload({waitUntil: 'load'});
  s = await onBoard(a, 'the game after a reload on the level-passed screen');
  check(s.profile.level === 1, 'a reload on the level-passed screen keeps the win (level ' + s.profile.level + ')');

  // ---- a hidden page is silent and goes on where it was ---------------------------
  await a.page.waitForFunction(() => TL.audio && TL.audio.ctx.state === 'running', {timeout: 10000});
  const music = await a.page.evaluate(() => !!TL.audio.music);
  await setHidden(a.page, true);
  await a.page.waitForFunction(() => TL.audio.ctx.state === 'suspended', {timeout: 5000}).catch(() => {});
  const hiddenAt = await a.page.evaluate(() => ({state: TL.audio.ctx.state, t: TL.audio.ctx.currentTime}));
  await H.sleep(600);
  const later = await a.page.evaluate(() => TL.audio.ctx.currentTime);
  check(hiddenAt.state === 'suspended', 'a hidden page stops its sound (' + hiddenAt.state + ')');
  check(later === hiddenAt.t, 'nothing plays on while hidden');
  await setHidden(a.page, false);
  await a.page.waitForFunction(() => TL.audio.ctx.state === 'running', {timeout: 5000}).catch(() => {});
  const shown = await a.page.evaluate(() => ({state: TL.audio.ctx.state, t: TL.audio.ctx.currentTime, music: !!TL.audio.music}));
  check(shown.state === 'running' && shown.t >= hiddenAt.t && shown.t < hiddenAt.t + 0.5,
        'shown again, the sound goes on from where it stopped');
  check(shown.music === music, 'the music is the same one as before');

  // ---- Haptic off: no more pulses ------------------------------------------------
  await a.press('ButtonSetting');
  await a.waitFor('the settings', s => a.active(s, 'uiSetting'));
  await a.press('ButtonHapticOnOff');
  s = await a.waitFor('Haptic off', s => s.profile.haptic === false);
  await a.press('ButtonContinue');
  await a.waitFor('the settings closed', s => !a.active(s, 'uiSetting'));
  await a.page.evaluate(() => { window.vibrations = []; });
  s = await winLevel(a);
  check(s.profile.level === 2, 'level 2 won with Haptic off');
  check((await a.page.evaluate(() => window.vibrations)).length === 0, 'with Haptic off the phone never vibrates');

  // ---- a reload of the playing tab keeps the game while a second tab waits ----------
  const b = await openGame(browser, log, url);
  await b.page.waitForFunction(() => window.tintloop && window.tintloop.elsewhere, {timeout: 20000, polling: 100});
  await a.page.bringToFront();
  await a.page.reload({waitUntil: 'load'});
  s = await onBoard(a, 'the reloaded tab\'s game');
  await H.sleep(2500);  // longer than a waiting tab's grace
  check(s.profile.level === 2, 'the reloaded tab runs the game again with its saves');
  check(await b.page.evaluate(() => window.tintloop.elsewhere) && await b.probe('state') === null,
        'the waiting tab keeps waiting while the reloaded one plays');
  const box = await b.page.evaluate(() => {
    const el = document.getElementById('elsewhere'), r = el.getBoundingClientRect(), st = getComputedStyle(el);
    return {w: window.innerWidth, pad: parseFloat(st.paddingLeft), text: el.innerText};
  });
  check(/already running in another tab/.test(box.text) && box.pad >= 16, 'the waiting message keeps clear of the edges');
  await a.page.close();
  s = await onBoard(b, 'the waiting tab once the playing one is closed');
  check(s.profile.level === 2, 'the waiting tab takes over when the playing tab is really gone');
  await b.page.close();

  await killedOnTheWin(base, log, check);
  console.log('played in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
});

// ---- the whole browser killed on the level-passed screen keeps the win ----------
// A browser of its own on a kept profile folder, killed as a phone kills it,
// then started again on that folder. Pages without the Vibration API play on.
async function killedOnTheWin(base, log, check) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-kept-'));
  const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
              encodeURIComponent(base + '/no-geolocation');
  try {
    let run = await H.launch(puppeteer, ARGS, profile);
    let p = await openGame(run.browser, log, url, false);
    await p.waitFor('the consent form', s => !!s && s.scene !== undefined);
    await p.press('ButtonConsentAccept');
    await onBoard(p, 'level 1');
    const s = await winLevel(p);
    check(s.profile.level === 1, 'level 1 won on a browser without vibration');
    const gone = new Promise(r => run.browser.process().once('exit', r));
    run.browser.process().kill('SIGKILL');
    await gone;
    run = await H.launch(puppeteer, ARGS, profile);
    p = await openGame(run.browser, log, url, false);
    const again = await onBoard(p, 'the game in a browser started again');
    check(again.profile.level === 1, 'a browser killed on the level-passed screen keeps the win (level ' + again.profile.level + ')');
    await run.close();
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
