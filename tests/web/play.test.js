// The browser build in Debian's Chromium at a phone's viewport, played by
// touch: consent, a hint by the bulb, level 1 to the level-passed screen by taps at the sticks'
// screen positions, the level list and the shop scrolled by a drag, then a
// reload that must find the saved level and diamonds. Writes docs/web.png.
// Exit 77 (skipped) only when Chromium or puppeteer-core cannot be had.
'use strict';
const fs = require('fs');
const path = require('path');
const H = require('./harness');

const SHOT = process.env.TINTLOOP_WEB_SHOT || path.join(H.ROOT, 'docs', 'web.png');
const puppeteer = H.requireBrowser();

H.runTest(puppeteer, ['--autoplay-policy=no-user-gesture-required'], async ({base, browser, log, check}) => {
  const {page, refused, probe, state, active, waitFor, press, drag, playMoves} = await H.phonePage(browser, log);
  const sleep = H.sleep;
  const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
              encodeURIComponent(base + '/no-geolocation');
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

  // ---- a hint by touch: the bulb, answered by a search in short slices --------
  await waitFor('the rings at rest', s => !s.isIntro);
  await press('ButtonItemHint');
  s = await waitFor('the hint', s => s.hint && s.hint.from >= 0, 10000);
  check(s.hint.from === plan.moves[0][0] && s.hint.to === plan.moves[0][1],
        'the hint is the first move of level 1\'s shortest solution');
  check(s.profile.itemHint === 2, 'a hint costs one of the three a new player has');
  await playMoves(plan.moves);
  s = await waitFor('the level-passed screen', s => active(s, 'uiLevelPassed'), 30000);
  check(s.gameState === 'WIN', 'touching the sticks wins level 1');
  check(s.profile.level === 1, 'the win is recorded');
  // Once the screen's one-off motion is over (the stars, the chest bar's
  // fill 1.8 to 2.1 s in), only the chest breathes: ten frames a second, each
  // a frame of its own, never one at every animation frame.
  await sleep(2600);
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
  const drawnPerSecond = pace.frames * 1000 / pace.ms;
  check(drawnPerSecond >= 8.5 && drawnPerSecond <= 11.5,
        'while the chest breathes, the page draws at its rate of 10 a second (' + drawnPerSecond.toFixed(1) + ' a second)');
  check(pace.frames <= pace.ticks, 'no more frames are drawn than the display shows');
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
});
