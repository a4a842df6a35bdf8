// The browser build on the screens players hold: a phone upright (with and
// without a notch), a phone sideways, a tablet both ways. On each the page
// fills the screen inside its safe area with the desktop window's layout for
// that shape, every stick lies on the canvas clear of the HUD's buttons, the
// settings button keeps clear of an emulated notch, the address bar takes the
// board's colour, and on a 360-px-wide phone no label comes out under 12 CSS
// px. A phone held sideways, too short for the HUD, shows a rotate hint that
// lets the player play sideways anyway, with the HUD grown to read. Writes docs/web_phone.png,
// docs/web_phone_landscape.png (the hint) and docs/web_tablet.png.
// Exit 77 (skipped) only when Chromium or puppeteer-core cannot be had.
'use strict';
const path = require('path');
const H = require('./harness');

const puppeteer = H.requireBrowser();
const DOCS = process.env.TINTLOOP_WEB_DOCS || path.join(H.ROOT, 'docs');

// `insets`: an emulated notch and rounded corners (CSS px). `shot`: the docs picture.
const SHAPES = [
  {name: 'phone 360x640', w: 360, h: 640, dpr: 3, legible: true, shot: 'web_phone.png'},
  {name: 'notched phone 390x844', w: 390, h: 844, dpr: 3, insets: {top: 47, bottom: 34, left: 0, right: 0}},
  {name: 'phone sideways 844x390', w: 844, h: 390, dpr: 3, insets: {top: 0, bottom: 21, left: 47, right: 47},
   sideways: true, shot: 'web_phone_landscape.png'},
  {name: 'tablet 1024x768', w: 1024, h: 768, dpr: 2, shot: 'web_tablet.png'},
  {name: 'tablet 768x1024', w: 768, h: 1024, dpr: 2},
];
// The HUD's buttons that can be up while a board is played.
const HUD = ['ButtonSetting', 'ButtonListLevel', 'OnClickShopInMain', 'btnSkinPicker', 'btnFreeGem', 'ButtonRemoveAds',
             'ButtonRewardStick', 'ButtonItemAddStick', 'ButtonItemRollBack', 'ButtonItemShuffleOne', 'ButtonReplay',
             'ButtonRewardSkipLevel'];

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

// Where the canvas is on the page and how many canvas pixels make a CSS px.
const canvasBox = page => page.evaluate(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return {x: r.left, y: r.top, w: r.width, h: r.height, k: c.width / r.width};
});

// The colour of the page's pixel at CSS (x, y), read off a screenshot.
async function pixelAt(page, x, y, dpr) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png, x, y) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const d = ctx.getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, png, Math.round(x * dpr), Math.round(y * dpr));
}

const hexRgb = hex => [1, 3, 5].map(i => parseInt(hex.substr(i, 2), 16));
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 6);

H.runTest(puppeteer, [], async ({base, browser, log, check}) => {
  const t0 = Date.now();
  const url = base + '/index.html?arg=--seed&arg=1&env=TINTLOOP_GEOLOCATION_URL=' +
              encodeURIComponent(base + '/no-geolocation');
  for (const shape of SHAPES) {
    // Each a first visit of its own: the consent form, then level 1.
    const context = await browser.createBrowserContext();
    const p = await H.phonePage(context, log);
    const {page} = p;
    await page.setViewport({width: shape.w, height: shape.h, deviceScaleFactor: shape.dpr, isMobile: true, hasTouch: true});
    const cdp = await page.createCDPSession();
    if (shape.insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: shape.insets});
    await page.goto(url, {waitUntil: 'load'});
    await p.waitFor('the game', s => !!s && s.scene !== undefined, 30000);
    const tag = ' (' + shape.name + ')';
    const inset = Object.assign({top: 0, bottom: 0, left: 0, right: 0}, shape.insets || {});

    if (shape.sideways) {
      const hint = await page.evaluate(() => {
        const el = document.getElementById('rotate');
        return el ? el.innerText : '';
      });
      check(/upright/i.test(hint), 'a phone held sideways shows a rotate hint' + tag);
      await H.sleep(1200);  // the phone in the hint turns upright
      if (shape.shot) await page.screenshot({path: path.join(DOCS, shape.shot)});
      const play = await page.evaluate(() => {
        const r = document.querySelector('#rotate button').getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
      });
      await page.touchscreen.tap(play.x, play.y);
      await H.sleep(300);
      check(!(await page.evaluate(() => !!document.getElementById('rotate'))), 'the hint lets the player play sideways' + tag);
    }

    // Probe positions are canvas pixels; taps are CSS px on the page.
    let box = await canvasBox(page);
    const toPage = q => ({x: box.x + q.x / box.k, y: box.y + q.y / box.k});
    const press = async name => {
      const b = await p.probe('button ' + name);
      if (!b) throw new Error('no button ' + name);
      await p.tap(toPage(b));
    };
    await H.sleep(1000);
    await press('ButtonConsentAccept');
    await p.waitFor('level 1', s => s.scene === 'Game' && p.active(s, 'uiStart') && s.sticks.length > 0, 30000);
    await H.sleep(1200);
    box = await canvasBox(page);

    // ---- the canvas fills the safe area, the game laid out for that shape --------
    const safe = {x: inset.left, y: inset.top, w: shape.w - inset.left - inset.right, h: shape.h - inset.top - inset.bottom};
    check(Math.abs(box.x - safe.x) < 1 && Math.abs(box.y - safe.y) < 1 && Math.abs(box.w - safe.w) < 1 &&
          Math.abs(box.h - safe.h) < 1, 'the canvas fills the screen inside its safe area' + tag +
          ': ' + JSON.stringify(box));
    check(Math.abs(box.k - shape.dpr) < 0.01, 'the canvas draws at the screen\'s own pixels' + tag);
    const hud = [];
    for (const name of HUD) {
      const b = await p.probe('button ' + name);
      if (b && b.clickable && b.w > 0) hud.push({name, x: b.x - b.w / 2, y: b.y - b.h / 2, w: b.w, h: b.h});
    }
    const s = await p.state();
    let clear = true;
    for (let i = 0; i < s.sticks.length; ++i) {
      const st = await p.probe('stick ' + i);
      const b = st.box;
      const inside = b.x >= 0 && b.y >= 0 && b.x + b.w <= box.w * box.k && b.y + b.h <= box.h * box.k;
      const under = hud.filter(h => overlap(b, h)).map(h => h.name);
      if (!inside || under.length) {
        clear = false;
        console.log('stick ' + i + ' ' + JSON.stringify(b) + (inside ? '' : ' leaves the canvas') + ' ' + under.join(' '));
      }
    }
    check(clear, 'every stick lies on the canvas clear of the HUD' + tag);
    const setting = hud.find(h => h.name === 'ButtonSetting');
    check(!!setting && box.y + setting.y / box.k >= inset.top && box.x + setting.x / box.k >= inset.left,
          'the settings button is clear of the notch' + tag);
    const smallest = Math.min(...hud.map(h => Math.min(h.w, h.h))) / box.k;
    console.log('smallest HUD button' + tag + ': ' + smallest.toFixed(0) + ' CSS px');
    if (shape.sideways) {
      // Played sideways the HUD grows until its text reads at the page's floor
      // by its own size: the settings button about 37 CSS px, not 21.
      const settingCss = setting ? setting.h / box.k : 0;
      check(settingCss >= 33, 'played sideways, the HUD grows to read (settings button ' + settingCss.toFixed(0) +
            ' CSS px)' + tag);
    }

    // ---- the address bar and the margins take the board's colour --------------------
    const tint = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
    const board = await pixelAt(page, box.x + 2, box.y + 2, shape.dpr);
    check(/^#[0-9a-f]{6}$/i.test(tint) && near(hexRgb(tint), board),
          'the address bar takes the board\'s colour (' + tint + ' for rgb ' + board.join(',') + ')' + tag);
    if (inset.top > 0 || inset.left > 0) {
      const margin = await pixelAt(page, inset.left > 0 ? inset.left / 2 : shape.w / 2, inset.top > 0 ? inset.top / 2 : shape.h / 2, shape.dpr);
      check(near(margin, board), 'the notch\'s margin is painted like the board' + tag);
    }
    if (shape.shot && !shape.sideways) await page.screenshot({path: path.join(DOCS, shape.shot)});

    // ---- legible: no label under 12 CSS px, on the board and in the settings ------
    if (shape.legible) {
      const sizes = [];
      const look = async where => {
        for (const t of await p.probe('texts')) sizes.push({where, text: t.text, css: t.px / box.k});
      };
      await look('the start screen');
      await press('ButtonSetting');
      await p.waitFor('the settings', s => p.active(s, 'uiSetting'));
      await H.sleep(800);
      await look('the settings');
      await press('ButtonContinue');
      await p.waitFor('the settings closed', s => !p.active(s, 'uiSetting'));
      await press('ButtonListLevel');
      await p.waitFor('the level list', s => p.active(s, 'popupListLevel'));
      await H.sleep(800);
      await look('the level list');
      sizes.sort((a, b) => a.css - b.css);
      const low = sizes[0];
      console.log('smallest text' + tag + ': ' + (low ? low.css.toFixed(1) + ' CSS px, "' + low.text + '" on ' + low.where : 'none'));
      const small = sizes.filter(t => t.css < 12 - 0.05);
      check(sizes.length > 10 && small.length === 0, 'no label under 12 CSS px on a ' + shape.w + '-px-wide phone' +
            (small.length ? ': ' + small.slice(0, 6).map(t => '"' + t.text + '" ' + t.css.toFixed(1) + ' px on ' + t.where).join(', ') : ''));
    }
    await context.close();
  }
  console.log('looked in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
});
