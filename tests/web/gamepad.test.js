// The browser build with a game controller and with two tabs. A pad in the
// standard layout stands in for navigator.getGamepads (the test holds its
// buttons and stick): it accepts the consent form, opens and closes the
// settings, plays level 1 to the level-passed screen, and costs the game no
// frames while it only wobbles in its dead zone. Then a second tab of the same
// browser must wait without touching the saves and take over, with the first
// tab's last save, once the first is closed: through Web Locks, and through
// BroadcastChannel where a page has no locks.
// Exit 77 (skipped) only when Chromium or puppeteer-core cannot be had.
'use strict';
const H = require('./harness');

const puppeteer = H.requireBrowser();

// Runs in the page before its scripts. `plugged`: the pad is in before the page opens.
function installPad(opts) {
  if (opts.hideLocks) delete Navigator.prototype.locks;
  const slots = [null, null, null, null];
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    axes: [0, 0, 0, 0],
  };
  let noise = 0;
  window.testPad = {
    reads: 0,
    plug(on) {
      slots[0] = on ? pad : null;
      pad.connected = on;
      const e = new Event(on ? 'gamepadconnected' : 'gamepaddisconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    button(i, down) {
      pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0};
    },
    stick(x, y) { pad.axes[0] = x; pad.axes[1] = y; },
    // A worn stick that never quite rests: small moves inside the dead zone.
    wobble(on) {
      clearInterval(noise);
      if (on) noise = setInterval(() => { pad.axes[0] = (Math.random() - 0.5) * 0.3; pad.axes[1] = Math.random() * 0.2; }, 7);
    },
  };
  if (opts.plugged) slots[0] = pad;
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: function () { window.testPad.reads++; return slots.slice(); },
  });
}

const BUTTON = {A: 0, B: 1, Start: 9, DPadLeft: 14, DPadRight: 15};

// The page's own animation frames, so a press lasts as long as a player's.
const frames = (page, n) => page.evaluate(n => new Promise(done => {
  let left = n;
  const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

function padOf(page) {
  const hold = (b, down) => page.evaluate((b, d) => window.testPad.button(b, d), b, down);
  const stick = (x, y) => page.evaluate((x, y) => window.testPad.stick(x, y), x, y);
  return {
    hold,
    // Held for a few frames: one press, however long.
    press: async (b, held = 4) => { await hold(b, true); await frames(page, held); await hold(b, false); await frames(page, 2); },
    // Pushed right past the press point and let go back to a wobble.
    flickRight: async () => { await stick(0.95, 0.05); await frames(page, 4); await stick(0.1, 0); await frames(page, 2); },
  };
}

async function openGame(browser, log, url, opts) {
  const p = await H.phonePage(browser, log);
  await p.page.evaluateOnNewDocument(installPad, opts);
  await p.page.goto(url, {waitUntil: 'load'});
  return p;
}

// The profile in the tab's data folder once its game runs: what it read from the browser's storage.
async function storedProfile(p) {
  await p.page.waitForFunction(() => typeof runtimeInitialized !== 'undefined' && runtimeInitialized,
                               {timeout: 30000, polling: 100});
  return p.page.evaluate(() => {
    const all = JSON.parse(FS.readFile('/data/settings.json', {encoding: 'utf8'}));
    for (const key of Object.keys(all)) {
      try {
        const profile = JSON.parse(all[key].v);
        if (profile && 'sound' in profile && 'level' in profile) return profile;
      } catch (e) { /* not the profile */ }
    }
    return null;
  });
}

// A second tab while `first` runs: it must wait, say so and read nothing; once
// `first` has saved and closed it starts by itself with that last save.
async function secondTab(check, browser, log, url, opts, first, firstPlays) {
  const tag = opts.hideLocks ? ' (BroadcastChannel)' : ' (Web Locks)';
  const second = await openGame(browser, [], url, opts);
  const secondLog = [];
  second.page.on('console', m => { secondLog.push(m.text()); log.push('second: ' + m.text()); });
  await second.page.waitForFunction(() => window.tintloop && window.tintloop.elsewhere, {timeout: 20000, polling: 100});
  const shown = await second.page.evaluate(() => document.body.innerText);
  check(/already running in another tab/.test(shown), 'the second tab says the game runs in another tab' + tag);
  await H.sleep(500);
  check(await second.probe('state') === null, 'the second tab runs no game beside the first' + tag);
  check(secondLog.some(l => /already running in another tab/.test(l)), 'the second tab logs why it waits' + tag);

  // Played a little longer and hidden (a tab switch, which saves the
  // progress: the play time grows), then closed.
  await first.page.bringToFront();
  await H.sleep(1500);
  const before = await storedProfile(first);
  const copies = await first.page.evaluate(() => TL.saved || 0);
  await second.page.bringToFront();
  // A tab behind another gets no animation frames: poll by the clock.
  await first.page.waitForFunction(n => TL.saved > n && !TL.syncing, {timeout: 10000, polling: 100}, copies);
  const last = await storedProfile(first);
  await first.page.close();
  const found = await storedProfile(second);
  const same = (x, y) => JSON.stringify(x) === JSON.stringify(y);
  // Still on its splash, the first tab has no profile in memory to save again.
  if (firstPlays) check(!same(last, before), 'the first tab saved again while the second waited' + tag);
  check(same(found, last), 'the second tab takes over with the first tab\'s last save' + tag);
  check(secondLog.some(l => /other tab has closed/.test(l)), 'the second tab logs that it took over' + tag);
  return second;
}

H.runTest(puppeteer, [], async ({base, browser, log, check}) => {
  const t0 = Date.now();
  const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
              encodeURIComponent(base + '/no-geolocation');
  const a = await openGame(browser, log, url, {plugged: false, hideLocks: false});
  const pad = padOf(a.page);
  const active = a.active;
  await a.waitFor('the consent form', s => s.scene !== undefined, 30000);

  // ---- no pad, no reading; a pad that wobbles in its dead zone wakes no frames ----
  const count = () => a.page.evaluate(() => ({wakes: tintloop.wakes, reads: testPad.reads}));
  await H.sleep(800);
  const still = await count();
  await H.sleep(1000);
  const noPad = await count();
  check(noPad.reads === still.reads, 'without a pad the page reads none');
  await a.page.evaluate(() => { testPad.plug(true); testPad.wobble(true); });
  await H.sleep(1000);
  await a.page.evaluate(() => testPad.wobble(false));
  const after = await count();
  check(log.some(l => /Game controller connected: Test pad/.test(l)), 'a pad plugged in is found');
  const reads = after.reads - noPad.reads, stillWakes = noPad.wakes - still.wakes;
  const wobbleWakes = after.wakes - noPad.wakes;
  check(reads > 20, 'a pad is read every animation frame (' + reads + ' reads in 1 s)');
  check(wobbleWakes <= stillWakes + 3,
        'a wobble in the dead zone wakes no game frames (' + wobbleWakes + ' in 1 s, ' + stillWakes + ' without a pad)');

  // ---- consent, settings, level 1: all by the pad ----------------------------
  await pad.press(BUTTON.A);
  let s = await a.waitFor('level 1 on the board', s => s.scene === 'Game' && active(s, 'uiStart') && s.sticks.length > 0);
  check(s.profile.level === 0, 'A accepts the consent form and level 1 comes up');
  await a.waitFor('the opening animation', s => !s.isIntro);
  await pad.press(BUTTON.Start);
  await a.waitFor('the settings', s => active(s, 'uiSetting'), 5000);
  await pad.press(BUTTON.B);
  s = await a.waitFor('the settings closed', s => !active(s, 'uiSetting'), 5000);
  check(!active(s, 'uiSetting'), 'Start opens the settings and B closes them');

  const n = s.sticks.length;
  const cursorAt = async target => {
    for (let tries = 0; tries < 2 * n + 2; ++tries) {
      const c = (await a.state()).cursor;
      if (c.shown && c.stick === target) return;
      if (!c.shown) await pad.press(BUTTON.DPadRight);  // the first press only shows the cursor
      else await pad.flickRight();
      await frames(a.page, 2);
    }
    throw new Error('the cursor never reached stick ' + target);
  };
  // Held for a dozen frames, the d-pad still moves the cursor once.
  await cursorAt(0);
  await pad.press(BUTTON.DPadRight, 12);
  await frames(a.page, 2);
  check((await a.state()).cursor.stick === 1 % n, 'a held d-pad button moves the cursor once');
  await pad.press(BUTTON.DPadLeft);
  await frames(a.page, 2);
  check((await a.state()).cursor.stick === 0, 'the d-pad moves back');

  const plan = await a.probe('plan');
  for (const [from, to] of plan.moves) {
    await a.waitFor('a board that takes a move', s => !s.isIntro && s.cacheIndexTap1 === -1);
    await cursorAt(from);
    await pad.press(BUTTON.A);
    // On the start screen the first A may be the tap that starts the level.
    s = await a.waitFor('stick ' + from + ' lifted', s => s.cacheIndexTap1 === from || !active(s, 'uiStart'), 5000);
    if (s.cacheIndexTap1 !== from) {
      await pad.press(BUTTON.A);
      await a.waitFor('stick ' + from + ' lifted', s => s.cacheIndexTap1 === from, 5000);
    }
    await cursorAt(to);
    await pad.press(BUTTON.A);
  }
  s = await a.waitFor('the level-passed screen', s => active(s, 'uiLevelPassed'), 30000);
  check(s.gameState === 'WIN' && s.profile.level === 1, 'the pad plays level 1 to the level-passed screen');

  // ---- unplugged, the pad is no longer read ---------------------------------------
  await a.page.evaluate(() => testPad.plug(false));
  await frames(a.page, 3);
  const lastRead = await a.page.evaluate(() => testPad.reads);
  await H.sleep(300);
  check(await a.page.evaluate(() => testPad.reads) === lastRead, 'an unplugged pad is no longer read');
  check(log.some(l => /Game controller disconnected/.test(l)), 'unplugging is logged');

  // ---- one game per browser --------------------------------------------------
  const b = await secondTab(check, browser, log, url, {plugged: false, hideLocks: false}, a, true);
  await b.page.close();
  const cLog = [];
  const c = await openGame(browser, cLog, url, {plugged: true, hideLocks: true});
  await storedProfile(c);
  await c.page.waitForFunction(() => tintloop.wakes > 2, {timeout: 10000, polling: 100});
  check(cLog.some(l => /Game controller connected: Test pad/.test(l)), 'a pad plugged in before the page opens is found');
  const d = await secondTab(check, browser, log, url, {plugged: false, hideLocks: true}, c, false);
  await d.page.close();
  console.log('played in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
}).catch(e => {
  console.error(e);
  process.exit(1);
});
