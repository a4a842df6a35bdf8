// The page's loader (put into index.html by tools/web_dist.py, after
// TL_SITE: the build's name and, for each file, its fingerprinted name and
// size). It downloads the fonts, the wasm, the data and the game's js at once
// with a progress bar of the bytes so far, says in plain words what failed
// with a Retry button, then starts the game from what it holds, and leaves
// the service worker to keep a copy for offline starts.
(function () {
  var site = window.TL_SITE;
  var parts = {
    'tintloop.wasm': {what: "the game's code"},
    'tintloop.data': {what: "the game's levels and settings"},
    'tintloop.js': {what: "the game's start-up script"},
    'tintloop-sans.woff2': {what: 'the text font', family: 'Tintloop Sans', weight: 'normal'},
    'tintloop-sans-bold.woff2': {what: 'the bold text font', family: 'Tintloop Sans', weight: 'bold'},
  };
  var got = {};       // plain name -> Uint8Array once downloaded
  var received = {};  // plain name -> bytes so far
  var total = 0;
  Object.keys(parts).forEach(function (name) { total += site.files[name].size; });

  function el(id) { return document.getElementById(id); }
  // What tests and the console can read of the loading (window.tintloop is the game's).
  var state = window.tintloopSite = {build: site.build, label: site.label, fraction: 0, failed: null,
                                     serviceWorker: null};

  // ---- what the loading screen shows ---------------------------------------
  function screen() {
    var box = el('loading');
    if (!box.querySelector('.tl-bar')) {
      box.innerHTML = '';
      var text = document.createElement('div');
      text.className = 'tl-text';
      text.textContent = 'Loading…';
      var bar = document.createElement('div');
      bar.className = 'tl-bar';
      bar.setAttribute('role', 'progressbar');
      bar.setAttribute('aria-label', 'Downloading Tintloop');
      bar.setAttribute('aria-valuemin', '0');
      bar.setAttribute('aria-valuemax', '100');
      var fill = document.createElement('div');
      fill.className = 'tl-fill';
      bar.appendChild(fill);
      box.appendChild(text);
      box.appendChild(bar);
    }
    return box;
  }
  function showProgress() {
    if (state.failed) return;  // the message stays until Retry
    var sum = 0;
    for (var name in received) sum += received[name];
    var fraction = total ? Math.min(1, sum / total) : 0;
    state.fraction = fraction;
    var box = screen(), percent = Math.floor(fraction * 100);
    box.querySelector('.tl-fill').style.width = (fraction * 100).toFixed(1) + '%';
    box.querySelector('.tl-bar').setAttribute('aria-valuenow', String(percent));
    box.querySelector('.tl-text').textContent = 'Loading… ' + percent + ' %';
  }
  function showMessage(text, retry) {
    var box = el('loading');
    box.innerHTML = '';
    box.classList.add('tl-message');
    var p = document.createElement('p');
    p.textContent = text;
    box.appendChild(p);
    if (retry) {
      var button = document.createElement('button');
      button.type = 'button';
      button.id = 'retry';
      button.textContent = 'Retry';
      button.addEventListener('click', function () {
        box.classList.remove('tl-message');
        state.failed = null;
        retry();
      });
      box.appendChild(button);
    }
  }
  function fail(name, why) {
    var file = site.files[name].url;
    state.failed = {file: file, why: why};
    console.error('Tintloop: downloading ' + file + ' failed: ' + why);
    showMessage('Tintloop could not download ' + parts[name].what + ' (' + file + '): ' + why +
                '. Check the connection and try again.', start);
  }

  // ---- downloads -------------------------------------------------------------
  function download(name) {
    received[name] = 0;
    return fetch(site.files[name].url, {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status + ' ' + (response.statusText || ''));
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buf) { received[name] = buf.byteLength; return new Uint8Array(buf); });
      }
      var reader = response.body.getReader(), chunks = [], length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          length += step.value.length;
          received[name] = length;
          showProgress();
          return next();
        });
      }
      return next().then(function () {
        var all = new Uint8Array(length), at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        return all;
      }, function () {
        throw new Error('the connection broke off');
      });
    }, function (e) {
      throw new Error(navigator.onLine === false ? 'this device is offline' : 'the connection failed');
    }).then(function (bytes) {
      if (bytes.length !== site.files[name].size) {
        throw new Error('it arrived incomplete (' + bytes.length + ' of ' + site.files[name].size + ' bytes)');
      }
      got[name] = bytes;
      showProgress();
    }).catch(function (e) {
      received[name] = 0;
      throw {name: name, why: (e && e.message) || String(e)};
    });
  }

  // The wasm is compiled while the rest still arrives.
  var compiled = null;
  function compile() {
    compiled = WebAssembly.compile(got['tintloop.wasm']);
    compiled.catch(function () {});
  }

  var started = false;
  var inFlight = {};  // a download still running when another failed goes on; Retry waits for it
  function fetchPart(name) {
    if (got[name]) return Promise.resolve();
    if (!inFlight[name]) {
      inFlight[name] = download(name).then(function () {
        delete inFlight[name];
        if (name === 'tintloop.wasm') compile();
      }, function (e) {
        delete inFlight[name];
        throw e;
      });
    }
    return inFlight[name];
  }
  function start() {
    if (started) return;
    showProgress();
    Promise.all(Object.keys(parts).map(fetchPart)).then(run, function (e) {
      // One failure is enough to say; the others that finished are kept for Retry.
      fail(e.name, e.why);
    });
  }

  function run() {
    if (started) return;
    started = true;
    if (!compiled) compile();
    var fonts = Object.keys(parts).filter(function (n) { return parts[n].family; });
    fonts.forEach(function (name) {
      try {
        var face = new FontFace(parts[name].family, got[name], {weight: parts[name].weight});
        document.fonts.add(face);
        face.load();
      } catch (e) {
        console.warn('Tintloop: font ' + name + ' not used (' + e + ')');
      }
    });
    Module['locateFile'] = function (path) { return site.files[path] ? site.files[path].url : path; };
    Module['getPreloadedPackage'] = function (name) {
      var data = got['tintloop.data'];
      got['tintloop.data'] = null;
      return data.buffer;
    };
    Module['instantiateWasm'] = function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) {
        console.error('Tintloop: the game\'s code could not start: ' + e);
        showMessage('Tintloop could not start its code on this browser (' + e + ').', null);
      });
      return {};
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([got['tintloop.js']], {type: 'text/javascript'}));
    got['tintloop.js'] = null;
    document.body.appendChild(script);
    register();
  }

  // ---- offline copy ----------------------------------------------------------
  function register() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function (reg) {
      state.serviceWorker = reg;
    }, function (e) {
      console.warn('Tintloop: no offline copy (' + e + ')');
    });
  }

  if (window.location.protocol === 'file:') {
    // Browsers do not let a page opened as a file read the files beside it.
    state.failed = {file: 'index.html', why: 'opened as a file'};
    showMessage('Tintloop has to be served by a web server: opened as a file, the browser does not let ' +
                'the page read the game beside it. Run scripts/web.sh, or put this folder on any static ' +
                'web host, and open its address.', null);
    return;
  }
  start();
})();
