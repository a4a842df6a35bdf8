// The deployable site as a host serves it and a phone first loads it: the
// dist folder holds only the page's files, fingerprinted by content, with
// .br/.gz copies equal to them; the server lists no folder, follows no link
// out and hands out the compressed copies with the right headers; a first
// visit's transfer; the loading bar; a failed download's message and Retry;
// the page opened as a file; first-frame times on emulated phone networks
// with a 4x slower CPU (reported; only a generous bound is checked).
// Writes docs/web_loading.png. Exit 77 (skipped) only when Chromium or
// puppeteer-core cannot be had.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const H = require('./harness');

const SHOT = process.env.TINTLOOP_WEB_LOADING_SHOT || path.join(H.ROOT, 'docs', 'web_loading.png');
const FIRST_VISIT_LIMIT = 1000 * 1000;  // bytes over the network, compressed
const puppeteer = H.requireBrowser();

// One request with a raw path (no normalising of "..").
function get(base, rawPath, headers = {}) {
  const u = new URL(base);
  return new Promise((resolve, reject) => {
    const req = http.request({host: u.hostname, port: u.port, path: rawPath, headers}, res => {
      const chunks = [];
      res.on('data', c => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

function siteFiles() {
  const html = fs.readFileSync(path.join(H.WEB, 'index.html'), 'utf8');
  const m = /var TL_SITE = (\{.*\});/.exec(html);
  return JSON.parse(m[1]);
}

// ---- the folder itself ---------------------------------------------------------
function checkFolder(check) {
  const names = fs.readdirSync(H.WEB);
  const allowed = [/^(index\.html|sw\.js|manifest\.webmanifest|favicon\.ico)(\.br|\.gz)?$/,
                   /^[a-z0-9-]+\.[0-9a-f]{12}\.(js|wasm|data|woff2|png)(\.br|\.gz)?$/, /^\.tintloop-dist$/];
  const stray = names.filter(n => !allowed.some(re => re.test(n)) || !fs.lstatSync(path.join(H.WEB, n)).isFile());
  check(stray.length === 0, 'the site folder holds only the page\'s files' + (stray.length ? ': ' + stray.join(', ') : ''));
  const wrongPrint = names.filter(n => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(n)).filter(n => {
    const hash = /\.([0-9a-f]{12})\.[a-z0-9]+$/.exec(n)[1];
    return crypto.createHash('sha256').update(fs.readFileSync(path.join(H.WEB, n))).digest('hex').slice(0, 12) !== hash;
  });
  check(wrongPrint.length === 0, 'each fingerprint is the hash of its file' + (wrongPrint.length ? ': ' + wrongPrint : ''));
  const badCopy = names.filter(n => /\.(br|gz)$/.test(n)).filter(n => {
    const packed = fs.readFileSync(path.join(H.WEB, n));
    const plain = fs.readFileSync(path.join(H.WEB, n.slice(0, -3)));
    const unpacked = n.endsWith('.br') ? zlib.brotliDecompressSync(packed) : zlib.gunzipSync(packed);
    return !unpacked.equals(plain);
  });
  check(badCopy.length === 0, 'every .br and .gz copy unpacks to its file' + (badCopy.length ? ': ' + badCopy : ''));
  const site = siteFiles();
  for (const name of ['tintloop.js', 'tintloop.wasm', 'tintloop.data'])
    check(fs.existsSync(path.join(H.WEB, site.files[name].url + '.br')), name + ' has a brotli copy');
  const manifest = JSON.parse(fs.readFileSync(path.join(H.WEB, 'manifest.webmanifest'), 'utf8'));
  const sizes = manifest.icons.map(i => i.sizes + ' ' + i.purpose);
  check(['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'].every(s => sizes.includes(s)) &&
        manifest.icons.every(i => fs.existsSync(path.join(H.WEB, i.src))),
        'the manifest names 192 and 512 px icons, plain and maskable, that are in the folder');
  const png = i => fs.readFileSync(path.join(H.WEB, i.src));
  check(manifest.icons.every(i => png(i).readUInt32BE(16) + 'x' + png(i).readUInt32BE(20) === i.sizes),
        'each icon is the size the manifest says');
  check(manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
        /^#[0-9A-F]{6}$/i.test(manifest.theme_color) && manifest.background_color === manifest.theme_color &&
        manifest.name === 'Tintloop' && !!manifest.short_name, 'the manifest: standalone, portrait, the board\'s colours');
}

// ---- the server ------------------------------------------------------------------
async function checkServer(base, check) {
  const site = siteFiles();
  // A copy of the site with a folder and links in it: none may be served.
  const fixture = fs.mkdtempSync(path.join(os.tmpdir(), 'tintloop-site-'));
  for (const n of fs.readdirSync(H.WEB)) fs.copyFileSync(path.join(H.WEB, n), path.join(fixture, n));
  fs.mkdirSync(path.join(fixture, 'folder'));
  fs.writeFileSync(path.join(fixture, 'folder', 'inside.txt'), 'x');
  fs.symlinkSync('/usr/include', path.join(fixture, 'host-include'));
  fs.symlinkSync('/etc/passwd', path.join(fixture, 'passwd.txt'));
  const {server, base: fixtureBase} = await H.startServer(fixture);
  try {
    const refused = [
      [base, '/CMakeCache.txt'], [base, '/build.ninja'], [base, '/compile_commands.json'],
      [base, '/libtintloop_web_core.a'], [base, '/tintloop.wasm'], [base, '/DejaVuSans.ttf'],
      [base, '/host-include/nlohmann/json.hpp'], [base, '/../CMakeCache.txt'], [base, '/%2e%2e/CMakeCache.txt'],
      [base, '/..%2fCMakeCache.txt'], [base, '/.tintloop-dist'], [base, '/index.html.br'],
      [fixtureBase, '/folder/'], [fixtureBase, '/folder'], [fixtureBase, '/host-include/stdio.h'],
      [fixtureBase, '/host-include/'], [fixtureBase, '/passwd.txt'],
    ];
    for (const [at, p] of refused) {
      const r = await get(at, p);
      check(r.status === 404 && !/Index of|root:/.test(r.body.toString()),
            'not served: ' + p + (at === fixtureBase ? ' (a folder or link)' : '') + ' -> ' + r.status);
    }
    const page = await get(base, '/');
    check(page.status === 200 && /TL_SITE/.test(page.body.toString()), 'the folder\'s address is the page');
  } finally {
    server.kill();
    fs.rmSync(fixture, {recursive: true, force: true});
  }

  // Compressed copies by what the browser takes, and the cache rules.
  const raw = n => fs.readFileSync(path.join(H.WEB, n));
  const forever = 'public, max-age=31536000, immutable';
  const cases = [
    {file: site.files['tintloop.wasm'].url, type: 'application/wasm', cache: forever},
    {file: site.files['tintloop.js'].url, type: 'text/javascript; charset=utf-8', cache: forever},
    {file: site.files['tintloop.data'].url, type: 'application/octet-stream', cache: forever},
    {file: 'index.html', type: 'text/html; charset=utf-8', cache: 'no-cache'},
    {file: 'sw.js', type: 'text/javascript; charset=utf-8', cache: 'no-cache'},
    {file: 'manifest.webmanifest', type: 'application/manifest+json', cache: 'no-cache'},
  ];
  for (const c of cases) {
    for (const [accept, encoding, suffix] of [['gzip, deflate, br', 'br', '.br'], ['gzip', 'gzip', '.gz'], ['', undefined, '']]) {
      const r = await get(base, '/' + c.file, accept ? {'Accept-Encoding': accept} : {});
      const want = raw(c.file + suffix);
      check(r.status === 200 && r.headers['content-encoding'] === encoding && r.body.equals(want) &&
            r.headers['content-type'] === c.type && r.headers['cache-control'] === c.cache &&
            /accept-encoding/i.test(r.headers.vary || ''),
            c.file + ' asked with "' + accept + '": ' + (encoding || 'plain') + ', ' + c.type + ', ' + c.cache);
    }
  }
  const page = await get(base, '/index.html', {'Accept-Encoding': 'br'});
  const again = await get(base, '/index.html', {'Accept-Encoding': 'br', 'If-None-Match': page.headers.etag || 'none'});
  check(!!page.headers.etag && again.status === 304 && again.body.length === 0,
        'the page asked again unchanged is a 304 without a body');
  const font = await get(base, '/' + site.files['tintloop-sans.woff2'].url, {'Accept-Encoding': 'br'});
  check(font.status === 200 && font.headers['content-type'] === 'font/woff2' && !font.headers['content-encoding'],
        'the font is served as woff2 (already compressed)');
}

// ---- in the browser ----------------------------------------------------------------
// A page in a context of its own; `installable` takes the browser's own
// (still unvisited) profile instead, as a throw-away context is incognito.
async function freshPage(browser, log, {installable = false} = {}) {
  const own = installable ? null : await browser.createBrowserContext();
  const page = await (own || browser.defaultBrowserContext()).newPage();
  const context = {close: () => (own ? own.close() : page.close())};
  await page.setViewport(H.VIEWPORT);
  page.on('console', m => log.push(m.text()));
  page.on('pageerror', e => log.push('page error: ' + e.message));
  const cdp = await page.createCDPSession();
  return {context, page, cdp};
}

const firstFrame = page => page.waitForFunction(() => window.tintloop && window.tintloop.firstFrameMs > 0,
                                                {timeout: 90000, polling: 100})
  .then(() => page.evaluate(() => window.tintloop.firstFrameMs));

async function checkFirstVisit(browser, log, check) {
  // The server's own count of the bytes it sent, the service worker's copies included.
  let served = 0;
  const {server, base} = await H.startServer(H.WEB, {onLog: line => {
    const m = /" 200 (\d+)$/.exec(line);
    if (m) served += +m[1];
  }});
  const {context, page, cdp} = await freshPage(browser, log, {installable: true});
  try {
    await cdp.send('Network.enable');
    let transfer = 0;
    const encodings = {};
    cdp.on('Network.responseReceived', e => {
      encodings[new URL(e.response.url).pathname] = (e.response.headers['content-encoding'] || e.response.headers['Content-Encoding']);
    });
    cdp.on('Network.loadingFinished', e => { transfer += e.encodedDataLength; });
    await page.goto(base + '/?arg=--seed&arg=1');
    await firstFrame(page);
    // The offline copy is made from what the page already has.
    await page.waitForFunction(async () => {
      const s = window.tintloopSite, names = await caches.keys();
      if (!names.includes('tintloop-' + s.build)) return false;
      return (await (await caches.open('tintloop-' + s.build)).keys()).length >= 10;
    }, {timeout: 30000, polling: 200});
    await H.sleep(500);
    const site = siteFiles();
    console.log('first visit: ' + transfer + ' bytes over the network as the page saw it, ' + served +
                ' bytes of files sent by the server (service worker included)');
    check(transfer < FIRST_VISIT_LIMIT, 'a first visit transfers under 1.0 MB (' + (transfer / 1e6).toFixed(3) + ' MB)');
    check(served < FIRST_VISIT_LIMIT, 'the server sent under 1.0 MB for the whole first visit (' + (served / 1e6).toFixed(3) + ' MB)');
    for (const n of ['tintloop.wasm', 'tintloop.js', 'tintloop.data'])
      check(encodings['/' + site.files[n].url] === 'br', n + ' arrived brotli-compressed');
    // What Chromium itself says about installing the page on the home screen.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'the browser finds the page installable' +
          (installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''));
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && /manifest\.webmanifest$/.test(manifest.url),
          'the browser reads the manifest without errors' + (manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''));
    const favicon = await page.evaluate(() => fetch('favicon.ico').then(r => r.status + ' ' + r.headers.get('content-type')));
    check(favicon === '200 image/x-icon', 'the favicon is there (' + favicon + ')');
  } finally {
    await context.close();
    server.kill();
  }
}

async function checkLoadingBar(base, browser, log, check) {
  const {context, page, cdp} = await freshPage(browser, log);
  try {
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
    page.goto(base + '/?arg=--seed&arg=1').catch(() => {});
    const seen = [];
    let shot = false;
    const end = Date.now() + 60000;
    while (Date.now() < end) {
      const s = await page.evaluate(() => {
        const bar = document.querySelector('#loading .tl-bar');
        return {f: window.tintloopSite ? window.tintloopSite.fraction : -1, now: bar && +bar.getAttribute('aria-valuenow'),
                text: (document.querySelector('#loading .tl-text') || {}).textContent || '',
                frame: !!(window.tintloop && window.tintloop.firstFrameMs)};
      }).catch(() => null);
      if (s && s.frame) break;
      if (s && s.f >= 0) seen.push(s);
      if (s && !shot && s.f > 0.35 && s.f < 0.8) {
        fs.mkdirSync(path.dirname(SHOT), {recursive: true});
        await page.screenshot({path: SHOT});
        shot = true;
      }
      await H.sleep(60);
    }
    const between = [...new Set(seen.filter(s => s.f > 0 && s.f < 1).map(s => s.f))];
    check(between.length >= 3, 'the bar shows the downloaded fraction as it grows (' + between.length + ' steps seen)');
    check(seen.every((s, i) => i === 0 || s.f >= seen[i - 1].f), 'the fraction never goes back');
    check(seen.filter(s => s.now !== null).every(s => s.now === Math.floor(s.f * 100) && s.text === 'Loading… ' + s.now + ' %'),
          'the bar and its text say the same percentage');
    check(shot, 'a screenshot of the bar half way was taken');
  } finally {
    await context.close();
  }
}

async function checkFailedDownloads(base, browser, log, check) {
  const site = siteFiles();
  const cases = [
    {file: 'tintloop.wasm', fail: r => r.abort('connectionfailed'), says: ['the game\'s code', 'the connection failed']},
    {file: 'tintloop.data', fail: r => r.respond({status: 404, contentType: 'text/plain', body: 'gone'}),
     says: ['the game\'s levels', 'the server answered 404']},
  ];
  for (const c of cases) {
    const {context, page} = await freshPage(browser, log);
    try {
      let failing = true;
      await page.setRequestInterception(true);
      page.on('request', r => {
        if (failing && r.url().endsWith('/' + site.files[c.file].url)) c.fail(r);
        else r.continue();
      });
      await page.goto(base + '/?arg=--seed&arg=1');
      await page.waitForFunction(() => window.tintloopSite && window.tintloopSite.failed, {timeout: 30000});
      const text = await page.$eval('#loading p', el => el.textContent);
      check(c.says.every(w => text.includes(w)) && text.includes(site.files[c.file].url),
            c.file + ' failing: the page says so (' + text + ')');
      const retry = await page.$('#retry');
      const box = retry && await retry.boundingBox();
      check(!!box && box.width > 40 && box.height > 30, c.file + ' failing: a Retry button to touch');
      failing = false;
      await page.tap('#retry');
      const ms = await firstFrame(page).catch(() => 0);
      check(ms > 0, c.file + ' failing: Retry downloads it and the game starts');
    } finally {
      await context.close();
    }
  }
}

async function checkOpenedAsFile(browser, log, check) {
  const {context, page} = await freshPage(browser, log);
  try {
    await page.goto('file://' + path.join(H.WEB, 'index.html'));
    await page.waitForFunction(() => window.tintloopSite && window.tintloopSite.failed, {timeout: 10000}).catch(() => {});
    const text = await page.$eval('#loading', el => el.textContent);
    check(/has to be served by a web server/.test(text) && !/Loading/.test(text),
          'opened as a file, the page says it must be served (' + text.slice(0, 60) + '…)');
  } finally {
    await context.close();
  }
}

// First frame on emulated phone links with a 4x slower CPU: reported for the
// README's table; only four times the goal fails the test.
async function timeFirstFrames(base, browser, log, check) {
  const links = [
    {name: '9 Mbps / 60 ms', latency: 60, down: 9e6 / 8, up: 1.5e6 / 8, goal: 2500},
    {name: '1.6 Mbps / 150 ms', latency: 150, down: 1.6e6 / 8, up: 0.75e6 / 8, goal: 8000},
  ];
  for (const link of links) {
    const {context, page, cdp} = await freshPage(browser, log);
    try {
      await cdp.send('Network.emulateNetworkConditions',
                     {offline: false, latency: link.latency, downloadThroughput: link.down, uploadThroughput: link.up});
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
      await page.goto(base + '/?arg=--seed&arg=1');
      const ms = await firstFrame(page);
      console.log('first frame, first visit, ' + link.name + ', 4x slower CPU: ' + ms.toFixed(0) + ' ms (goal ' +
                  link.goal + ' ms)');
      check(ms < 4 * link.goal, 'first frame on ' + link.name + ' well within reach of its goal');
    } finally {
      await context.close();
    }
  }
}

H.runTest(puppeteer, [H.LOCAL_ONLY], async ({base, browser, log, check}) => {
  const t0 = Date.now();
  checkFolder(check);
  await checkServer(base, check);
  // First, while the browser's own profile has seen nothing.
  await checkFirstVisit(browser, log, check);
  await checkLoadingBar(base, browser, log, check);
  await checkFailedDownloads(base, browser, log, check);
  await checkOpenedAsFile(browser, log, check);
  await timeFirstFrames(base, browser, log, check);
  console.log('site checked in ' + ((Date.now() - t0) / 1000).toFixed(1) + ' s');
});
