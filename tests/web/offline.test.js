// The service worker on a phone: a first visit keeps the whole game; with
// the server gone and the browser offline a reload starts it from that copy
// with the saves; a new build deployed over the old one reaches the player
// at the next start after the browser saw it, and the saves carry over. Writes docs/web_offline.png. Exit 77 (skipped) only
// when Chromium or puppeteer-core cannot be had.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const H = require('./harness');

const SHOT = process.env.TINTLOOP_WEB_OFFLINE_SHOT || path.join(H.ROOT, 'docs', 'web_offline.png');
const BUILD_DIR = path.dirname(H.WEB);
const puppeteer = H.requireBrowser();

// The site again, as a new build would make it: same game, another label.
function makeBuild(out, label) {
  const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const src = path.join(H.ROOT, 'src', 'platform', 'web');
  const said = execFileSync(python, [path.join(H.ROOT, 'tools', 'web_dist.py'), '--build', BUILD_DIR,
                                     '--page', path.join(src, 'index.html'), '--site', path.join(src, 'site'),
                                     '--source', H.ROOT, '--fonts', '/usr/share/fonts/truetype/dejavu',
                                     '--out', out, '--label', label], {encoding: 'utf8'});
  return /\[build ([0-9a-f]+)\]/.exec(said)[1];
}

// A host's deploy: the new files in, the old ones gone.
function deploy(from, to) {
  for (const n of fs.readdirSync(to)) fs.rmSync(path.join(to, n), {force: true});
  for (const n of fs.readdirSync(from)) fs.copyFileSync(path.join(from, n), path.join(to, n));
}

H.runTest(puppeteer, [H.LOCAL_ONLY, '--autoplay-policy=no-user-gesture-required'], async ({browser, log, check}) => {
  const t0 = Date.now();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-offline-'));
  const host = path.join(work, 'host');
  fs.mkdirSync(host);
  deploy(H.WEB, host);
  let {server, base, port} = await H.startServer(host);
  const {page, probe, active, waitFor, press, playMoves} = await H.phonePage(browser, log, {intercept: false});
  const site = () => page.evaluate(() => ({build: window.tintloopSite.build, label: window.tintloopSite.label}));
  const started = () => page.waitForFunction(() => window.tintloop && window.tintloop.firstFrameMs > 0,
                                             {timeout: 60000, polling: 100});
  const kept = () => page.evaluate(async () => {
    const names = (await caches.keys()).filter(n => n.startsWith('tintloop-'));
    const sizes = {};
    for (const n of names) sizes[n] = (await (await caches.open(n)).keys()).length;
    return sizes;
  });
  const url = base + '/?arg=--seed&arg=1';
  try {
    // ---- first visit: the game, a won level, the offline copy ------------------
    await page.goto(url);
    await started();
    const v1 = await site();
    await waitFor('the consent form', s => !!s && s.scene !== undefined);
    await press('ButtonConsentAccept');
    await waitFor('level 1 on the board', s => s.scene === 'Game' && active(s, 'uiStart') && s.sticks.length > 0);
    await playMoves((await probe('plan')).moves);
    await waitFor('the level-passed screen', s => active(s, 'uiLevelPassed'), 30000);
    const savedBefore = await page.evaluate(() => window.TL.saved || 0);
    await press('ButtonNextLevel');
    await waitFor('level 2 on the board', s => !active(s, 'uiLevelPassed') && active(s, 'uiStart'), 30000);
    await page.waitForFunction(n => (window.TL.saved || 0) > n && !window.TL.syncing, {timeout: 10000}, savedBefore);
    await page.waitForFunction(b => navigator.serviceWorker.controller !== null &&
                                    caches.has('tintloop-' + b), {timeout: 30000, polling: 200}, v1.build);
    const files = fs.readdirSync(H.WEB).filter(n => !/\.(br|gz)$/.test(n) && n !== 'sw.js' && !n.startsWith('.')).length;
    await page.waitForFunction(async (b, n) => (await (await caches.open('tintloop-' + b)).keys()).length === n,
                               {timeout: 30000, polling: 200}, v1.build, files);
    check(true, 'the first visit keeps all ' + files + ' files of the game');

    // ---- no network: the server gone, the browser offline ---------------------
    server.kill();
    await new Promise(r => server.once('exit', r));
    await page.setOfflineMode(true);
    await page.reload();
    await started();
    const offline = await waitFor('the game after an offline reload', s => s.scene === 'Game' && s.sticks.length > 0, 30000);
    check((await site()).build === v1.build, 'offline, the reload starts the same build from the copy');
    check(offline.profile.level === 1, 'offline, the saves are there (level ' + offline.profile.level + ' passed)');
    await H.sleep(1500);
    fs.mkdirSync(path.dirname(SHOT), {recursive: true});
    await page.screenshot({path: SHOT});
    await page.setOfflineMode(false);

    // ---- a new build deployed: the next start after the browser saw it ---------
    const v2dir = path.join(work, 'v2');
    const v2 = makeBuild(v2dir, 'next');
    check(v2 !== v1.build, 'the new build has its own name');
    deploy(v2dir, host);
    ({server, base} = await H.startServer(host, {port}));
    await page.reload();
    await started();
    check((await site()).build === v1.build, 'the start that finds the new build still runs the old one whole');
    const caught = await page.waitForFunction(async (b2, b1) => {
      const names = await caches.keys();
      return names.includes('tintloop-' + b2) && !names.includes('tintloop-' + b1);
    }, {timeout: 30000, polling: 200}, v2, v1.build).then(() => true, () => false);
    check(caught, 'the service worker keeps the new build and drops the old one (' + JSON.stringify(await kept()) + ')');
    await page.reload();
    await started();
    const now = await site();
    check(now.build === v2 && now.label === 'next', 'the next start is the new build (' + now.build + ')');
    const after = await waitFor('the game in the new build', s => s.scene === 'Game' && s.sticks.length > 0, 30000);
    check(after.profile.level === 1, 'the saves carry over to the new build (level ' + after.profile.level + ' passed)');
  } finally {
    server.kill();
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log('offline and update checked in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
});
