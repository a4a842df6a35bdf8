// Runs before the game: the page's canvas, input, fonts, the ?arg= options and
// the data folder in IndexedDB. Everything the JS library needs sits in TL.
var TL = {
  events: [],
  clip: null,
  canvas: function () { return document.getElementById('canvas'); },

  // ---- canvas size: the whole page inside its safe area ----------------------
  // The game lays itself out for any shape, as the desktop window does; the
  // page keeps the canvas clear of notches and rounded corners
  // (env(safe-area-inset-*)) and paints the margins in the board's colour.
  insets: function () {
    var probe = TL.insetProbe;
    if (!probe) {
      probe = TL.insetProbe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var st = getComputedStyle(probe);
    return {t: parseFloat(st.paddingTop) || 0, r: parseFloat(st.paddingRight) || 0,
            b: parseFloat(st.paddingBottom) || 0, l: parseFloat(st.paddingLeft) || 0};
  },
  fit: function () {
    var canvas = TL.canvas(), inset = TL.insets();
    var w = Math.max(1, window.innerWidth - inset.l - inset.r), h = Math.max(1, window.innerHeight - inset.t - inset.b);
    var dpr = window.devicePixelRatio || 1;
    var st = canvas.style;
    st.position = 'fixed';
    st.left = inset.l + 'px';
    st.top = inset.t + 'px';
    st.width = w + 'px';
    st.height = h + 'px';
    var pw = Math.round(w * dpr), ph = Math.round(h * dpr);
    if (canvas.width !== pw || canvas.height !== ph || TL.fitDpr !== dpr) {
      canvas.width = pw;
      canvas.height = ph;
      TL.fitDpr = dpr;
      // d: canvas pixels to a CSS pixel, for the game's floor on legible text.
      TL.push({k: 'resize', x: pw, y: ph, d: dpr});
    }
    TL.rotateHint(w, h);
  },
  // Held sideways, a phone is too short for the game: the board comes out
  // small and the HUD grows to stay legible. A hint asks to turn the phone,
  // and lets the player play sideways all the same.
  sidewaysMaxHeight: 500,  // CSS px; tablets and desktop windows are taller
  playSideways: false,
  rotateHint: function (w, h) {
    var touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var show = touch && w > h && h < TL.sidewaysMaxHeight && !TL.playSideways;
    var el = document.getElementById('rotate');
    if (!show) {
      if (el) el.remove();
      return;
    }
    if (el) return;
    el = document.createElement('div');
    el.id = 'rotate';
    el.innerHTML = '<div class="phone" aria-hidden="true"></div>' +
                   '<p>Turn your phone upright to play.</p><button type="button">Play sideways</button>';
    el.querySelector('button').addEventListener('click', function () {
      TL.playSideways = true;
      el.remove();
    });
    document.body.appendChild(el);
  },
  // The address bar and the margins round the canvas take the board's
  // colour: its top-left pixel, looked at no more than twice a second, and
  // once more after the last frame of a burst.
  tintEveryMs: 500,
  tintAt: 0,
  tintTimer: 0,
  matchTint: function () {
    var wait = TL.tintAt + TL.tintEveryMs - performance.now();
    if (wait > 0) {
      if (!TL.tintTimer) TL.tintTimer = setTimeout(function () { TL.tintTimer = 0; TL.matchTint(); }, wait);
      return;
    }
    TL.tintAt = performance.now();
    var gl = TL.gl, px = new Uint8Array(4);
    if (!gl) return;
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.readPixels(0, TL.canvas().height - 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
    if (TL.target) gl.bindFramebuffer(gl.FRAMEBUFFER, TL.target.fbo);
    var hex = '#' + [px[0], px[1], px[2]].map(function (v) { return (v < 16 ? '0' : '') + v.toString(16); }).join('');
    if (hex === TL.tint) return;
    TL.tint = hex;
    document.documentElement.style.background = hex;
    document.body.style.background = hex;
    var meta = document.querySelector('meta[name="theme-color"]');
    if (meta) meta.setAttribute('content', hex);
  },
  // ---- frames: the game says when it wants the next animation frame -------
  // (web_main.cpp decides at each one whether the game runs in it).
  frameAsked: false,
  frameTimer: 0,
  schedule: function (ms) {
    if (TL.frameAsked) return;
    if (TL.frameTimer) { clearTimeout(TL.frameTimer); TL.frameTimer = 0; }
    if (ms <= 0) { TL.askFrame(); return; }
    TL.frameTimer = setTimeout(function () { TL.frameTimer = 0; TL.askFrame(); }, ms);
  },
  askFrame: function () {
    if (TL.frameAsked) return;
    TL.frameAsked = true;
    requestAnimationFrame(function (shownAt) {
      TL.frameAsked = false;
      if (Module['_tl_frame'](shownAt, TL.events.length > 0 ? 1 : 0)) window.tintloop.wakes++;
    });
  },
  push: function (e) {
    TL.events.push(e);
    if (Module['_tl_frame'] && runtimeInitialized) TL.schedule(0);
  },
  point: function (e) {
    var canvas = TL.canvas(), r = canvas.getBoundingClientRect();
    return {x: (e.clientX - r.left) * canvas.width / r.width, y: (e.clientY - r.top) * canvas.height / r.height};
  },

  // ---- game controllers: read once per animation frame while one is plugged in
  pads: {},          // by gamepad index: what was last reported
  padLimits: null,   // the stick's press and release points, given by the game
  padPolling: false,
  watchPads: function () {
    if (!TL.padLimits || TL.padPolling || !navigator.getGamepads) return;
    TL.padPolling = true;
    requestAnimationFrame(TL.pollPads);
  },
  // 0 inside the dead zone, 1 between it and the press point, 2 beyond; signed.
  padZone: function (v) {
    var a = Math.abs(v), z = a >= TL.padLimits.press ? 2 : a > TL.padLimits.release ? 1 : 0;
    return v < 0 ? -z : z;
  },
  pollPads: function () {
    TL.padPolling = false;
    var list = navigator.getGamepads() || [], seen = {}, any = false;
    for (var i = 0; i < list.length; ++i) {
      var g = list[i];
      if (!g || g.connected === false) continue;
      any = true;
      seen[g.index] = true;
      var last = TL.pads[g.index];
      if (!last) {
        last = TL.pads[g.index] = {b: 0, x: 0, y: 0};
        TL.push({k: 'padon', i: g.index, name: String(g.id || ''), std: g.mapping === 'standard' ? 1 : 0});
      }
      if (g.mapping !== 'standard') continue;
      var b = 0;
      for (var j = 0; j < g.buttons.length && j < 31; ++j) if (g.buttons[j] && g.buttons[j].pressed) b |= 1 << j;
      var x = g.axes[0] || 0, y = g.axes[1] || 0;
      // Only what can press something wakes the game: a still pad costs no frames.
      if (b !== last.b || TL.padZone(x) !== TL.padZone(last.x) || TL.padZone(y) !== TL.padZone(last.y)) {
        last.b = b; last.x = x; last.y = y;
        TL.push({k: 'pad', i: g.index, b: b, x: x, y: y});
      }
    }
    for (var index in TL.pads) {
      if (!seen[index]) { delete TL.pads[index]; TL.push({k: 'padoff', i: +index}); }
    }
    if (any) TL.watchPads();
  },

  // ---- WebGL helpers --------------------------------------------------------
  use: function (p) {
    var gl = TL.gl;
    gl.useProgram(p);
    var w = TL.target ? TL.target.w : TL.canvas().width, h = TL.target ? TL.target.h : TL.canvas().height;
    gl.uniform2f(gl.getUniformLocation(p, 'uSize'), w, h);
    gl.uniform1f(gl.getUniformLocation(p, 'uFlip'), 1);
    gl.viewport(0, 0, w, h);
  },
  attrib: function (p, name, n, stride, offset) {
    var gl = TL.gl, loc = gl.getAttribLocation(p, name);
    gl.enableVertexAttribArray(loc);
    gl.vertexAttribPointer(loc, n, gl.FLOAT, false, stride, offset);
  },
  applyClip: function () {
    var gl = TL.gl, c = TL.clip;
    if (!c) { gl.disable(gl.SCISSOR_TEST); return; }
    var h = TL.target ? TL.target.h : TL.canvas().height;
    var x = Math.floor(c[0]), y = Math.floor(c[1]);
    var w = Math.max(0, Math.ceil(c[0] + c[2]) - x), ch = Math.max(0, Math.ceil(c[1] + c[3]) - y);
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(x, h - y - ch, w, ch);
  },
  smooth: function () {
    var gl = TL.gl;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  },
  quad: function (tex, x, y, w, h, u0, v0, u1, v1, alpha) {
    var gl = TL.gl;
    TL.use(TL.images);
    var d = new Float32Array([x, y, u0, v0, x + w, y, u1, v0, x, y + h, u0, v1,
                              x + w, y, u1, v0, x + w, y + h, u1, v1, x, y + h, u0, v1]);
    gl.bindBuffer(gl.ARRAY_BUFFER, TL.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, d, gl.STREAM_DRAW);
    TL.attrib(TL.images, 'aPos', 2, 16, 0);
    TL.attrib(TL.images, 'aUv', 2, 16, 8);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.uniform1i(gl.getUniformLocation(TL.images, 'uTex'), 0);
    gl.uniform1f(gl.getUniformLocation(TL.images, 'uAlpha'), alpha);
    gl.drawArrays(gl.TRIANGLES, 0, 6);
  },

  // ---- text: drawn by the browser, cached as textures -----------------------
  font: function (px, bold) { return (bold ? 'bold ' : '') + px + 'px "Tintloop Sans", "DejaVu Sans", sans-serif'; },
  pen: function () {
    if (!TL.penCtx) TL.penCtx = document.createElement('canvas').getContext('2d');
    return TL.penCtx;
  },
  // Line height of DejaVu Sans (ascent + descent) per em.
  lineHeight: 1.164,
  measure: function (text, size, bold) {
    var px = Math.max(1, Math.round(size));
    var ctx = TL.pen();
    ctx.font = TL.font(px, bold);
    return {w: text ? ctx.measureText(text).width : 0, h: Math.ceil(px * TL.lineHeight)};
  },
  textImage: function (text, size, bold, fill, outline, outlineWidth) {
    var px = Math.max(1, Math.round(size));
    var ow = outline[3] > 0 ? Math.max(0, outlineWidth) : 0;
    // Alpha is applied when drawing, so fades reuse one picture.
    var key = text + '|' + px + '|' + bold + '|' + fill[0] + ',' + fill[1] + ',' + fill[2] + '|' +
              (ow ? outline.join(',') + '|' + ow : '');
    var cached = TL.texts.get(key);
    if (cached) { TL.texts.delete(key); TL.texts.set(key, cached); return cached; }
    var m = TL.measure(text, px, bold);
    var pad = Math.ceil(ow) + 2;
    var w = Math.ceil(m.w) + pad * 2, h = m.h + pad * 2;
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var ctx = c.getContext('2d');
    ctx.font = TL.font(px, bold);
    ctx.textBaseline = 'middle';
    ctx.textAlign = 'left';
    function css(col, a) {
      return 'rgba(' + Math.round(col[0] * 255) + ',' + Math.round(col[1] * 255) + ',' + Math.round(col[2] * 255) + ',' + a + ')';
    }
    if (ow) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = ow * 2;
      ctx.strokeStyle = css(outline, outline[3]);
      ctx.strokeText(text, pad, h / 2);
    }
    ctx.fillStyle = css(fill, 1);
    ctx.fillText(text, pad, h / 2);
    var gl = TL.gl, tex = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, tex);
    TL.smooth();
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, c);
    var t = {tex: tex, w: w, h: h, pad: pad};
    TL.texts.set(key, t);
    if (TL.texts.size > 512) {
      var oldest = TL.texts.keys().next().value;
      gl.deleteTexture(TL.texts.get(oldest).tex);
      TL.texts.delete(oldest);
    }
    return t;
  },

  // ---- sound ----------------------------------------------------------------
  freeChannel: function () {
    var a = TL.audio;
    for (var i = 0; i < 16; ++i) if (!a.channels[i]) return i;
    a.next = (a.next + 1) % 16;
    return a.next;
  },
  startMusic: function () {
    var a = TL.audio;
    if (!a || a.music || a.pendingMusic === undefined || a.pendingMusic < 0 || a.ctx.state !== 'running') return;
    var buffer = a.clips[a.pendingMusic];
    if (!buffer) return;
    var src = a.ctx.createBufferSource();
    src.buffer = buffer;
    src.loop = true;
    src.connect(a.musicGain);
    src.start();
    a.music = src;
  },
  // Browsers keep audio off until the player touches the page.
  unlockAudio: function () {
    var a = TL.audio;
    if (!a || a.ctx.state === 'running' || document.hidden) return;
    a.ctx.resume().then(TL.startMusic);
  },
  // A hidden page is silent: the whole context stops, music and sounds
  // where they are, and goes on from there when the page is shown again.
  quietWhileHidden: function (hidden) {
    var a = TL.audio;
    if (!a) return;
    if (hidden) {
      a.resumeWhenShown = a.resumeWhenShown || a.ctx.state === 'running';
      if (a.ctx.state === 'running') a.ctx.suspend();
    } else if (a.resumeWhenShown) {
      a.resumeWhenShown = false;
      a.ctx.resume().then(TL.startMusic);
    }
  },

  // ---- the data folder in IndexedDB ------------------------------------------
  dataDir: '/data',
  syncing: false,
  syncAgain: false,
  flushStorage: function () {
    if (TL.syncing) { TL.syncAgain = true; return; }
    TL.syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('Tintloop: saving to browser storage failed: ' + err);
      TL.syncing = false;
      TL.saved = (TL.saved || 0) + 1;
      if (TL.syncAgain) { TL.syncAgain = false; TL.flushStorage(); }
    });
  },
};

// What the page shows of the game to tests and to the console of the browser.
window.tintloop = {
  elsewhere: false,  // another tab of this browser runs the game: this one waits
  firstFrameMs: 0,  // performance.now() when the first frame was on the canvas
  frames: 0,
  wakes: 0,  // animation frames the game ran, drawn or not
  // Read-only questions (web_probe.cpp): "state", "plan", "stick I", "button NAME".
  probe: function (query) {
    if (!Module['_tl_probe'] || !runtimeInitialized) return null;
    var size = lengthBytesUTF8(query) + 1, q = _malloc(size);
    stringToUTF8(query, q, size);
    var out = Module['_tl_probe'](q);
    _free(q);
    var text = UTF8ToString(out);
    _free(out);
    return JSON.parse(text);
  },
};

// Anyone can send a link, so a page option must never reach the player's
// saves: only a seed and a clock pass as arguments, and only a location
// endpoint on this page's own server as a setting.
TL.pageArgsTakingValue = {'--seed': true, '--now': true};
TL.pageSettings = {
  TINTLOOP_GEOLOCATION_URL: function (value) {
    try { return new URL(value, window.location.href).origin === window.location.origin; }
    catch (e) { return false; }
  },
};
TL.pageArguments = function (list) {
  var out = [];
  for (var i = 0; i < list.length; i++) {
    if (TL.pageArgsTakingValue[list[i]] && i + 1 < list.length) {
      out.push(list[i], list[i + 1]);
      i++;
    } else {
      console.warn('Tintloop: page option ' + list[i] + ' ignored');
    }
  }
  return out;
};

// ---- one game per browser: every tab of this site shares one IndexedDB -----
// The tab that owns the saves runs the game; another one waits, neither
// reading nor writing them, says why, and starts once the owner is closed.
TL.ownerName = 'tintloop /data';
TL.owner = false;
TL.ownerWaiters = [];
TL.elsewhereAfterMs = 700;  // a reload's new page may briefly queue behind the old one
TL.channelAnswerMs = 300;   // without locks: how long an owner has to answer
TL.channelRetryMs = 1000;
TL.whenOwner = function (fn) {
  if (TL.owner) fn();
  else TL.ownerWaiters.push(fn);
};
TL.becomeOwner = function () {
  TL.owner = true;
  clearTimeout(TL.elsewhereTimer);
  if (window.tintloop.elsewhere) {
    window.tintloop.elsewhere = false;
    var el = document.getElementById('elsewhere');
    if (el) el.remove();
    console.log('Tintloop: the other tab has closed; starting here');
  }
  var waiters = TL.ownerWaiters;
  TL.ownerWaiters = [];
  waiters.forEach(function (fn) { fn(); });
};
// The waiting tab's message: its own box over the loading screen.
TL.showElsewhere = function () {
  if (TL.owner) return;
  window.tintloop.elsewhere = true;
  console.warn('Tintloop: the game is already running in another tab of this browser; ' +
               'not starting a second game here until that tab is closed');
  var show = function () {
    if (!window.tintloop.elsewhere || document.getElementById('elsewhere')) return;
    var el = document.createElement('div');
    el.id = 'elsewhere';
    el.textContent = 'Tintloop is already running in another tab of this browser. ' +
                     'Close that tab and the game starts here.';
    document.body.appendChild(el);
  };
  if (document.body) show();
  else document.addEventListener('DOMContentLoaded', show);
};
// Web Locks are held until the page goes, even when it crashes. A waiting
// tab hears of that at once, but so does the page that replaces a reloaded
// owner only a moment later: the waiter lets the lock go again and takes it
// over only when nobody has claimed it after a grace.
TL.takeOverAfterMs = 1500;
TL.ownedKey = 'tintloop-owner';  // this tab ran the game before (kept across a reload)
TL.ownedBefore = function () {
  try { return sessionStorage.getItem(TL.ownedKey) === '1'; } catch (e) { return false; }
};
TL.holdLock = function () {
  try { sessionStorage.setItem(TL.ownedKey, '1'); } catch (e) {}
  TL.becomeOwner();
  return new Promise(function () {});  // held for the page's whole life
};
TL.claimByLock = function () {
  var noLocks = function (e) {
    // A page without an origin of its own (a sandboxed frame) is refused locks.
    console.warn('Tintloop: no Web Locks here (' + e + ')');
    TL.claimByChannel();
  };
  var waitForLock = function () {
    navigator.locks.request(TL.ownerName, function () {
      // The owner is gone. A reloaded owner takes the game back at once.
      if (TL.ownedBefore()) return TL.holdLock();
      setTimeout(tryLock, TL.takeOverAfterMs);
    }).catch(noLocks);
  };
  var tryLock = function () {
    navigator.locks.request(TL.ownerName, {ifAvailable: true}, function (lock) {
      if (lock) return TL.holdLock();
      waitForLock();
    }).catch(noLocks);
  };
  tryLock();
};
// Pages outside a secure context (a phone opening http://<desktop>:8080/)
// have no Web Locks: the tabs ask each other. The owner answers every ask;
// of two tabs asking at once, the one opened first wins.
TL.claimByChannel = function () {
  var channel = null;
  try {
    channel = new BroadcastChannel(TL.ownerName);
  } catch (e) {
    console.warn('Tintloop: this page cannot reach its other tabs (' + e + '); two tabs would share one save');
    TL.becomeOwner();
    return;
  }
  // A reloaded owner counts as the first tab opened, so it keeps the game.
  var me = {t: TL.ownedBefore() ? 0 : performance.timeOrigin || Date.now(), r: Math.random()};
  var state = 'asking', timer = 0;
  var before = function (a, b) { return a.t < b.t || (a.t === b.t && a.r < b.r); };
  function wait() {
    state = 'waiting';
    clearTimeout(timer);
    timer = setTimeout(ask, TL.channelRetryMs);
  }
  function ask() {
    state = 'asking';
    channel.postMessage({k: 'ask', t: me.t, r: me.r});
    timer = setTimeout(function () {
      state = 'owner';
      window.addEventListener('pagehide', function () { channel.postMessage({k: 'bye'}); });
      TL.holdLock();
    }, TL.channelAnswerMs);
  }
  channel.onmessage = function (e) {
    var m = e.data || {};
    if (m.k === 'ask' && (state === 'owner' || (state === 'asking' && before(me, m))))
      channel.postMessage({k: 'held', owner: state === 'owner', t: me.t, r: me.r});
    else if (m.k === 'ask' && state === 'asking') wait();
    else if (m.k === 'held' && state === 'asking' && (m.owner || before(m, me))) wait();
    else if (m.k === 'bye' && state === 'waiting') { clearTimeout(timer); timer = setTimeout(ask, TL.takeOverAfterMs); }
  };
  ask();
};
TL.claimData = function () {
  TL.elsewhereTimer = setTimeout(TL.showElsewhere, TL.elsewhereAfterMs);
  if (navigator.locks && navigator.locks.request) TL.claimByLock();
  else TL.claimByChannel();
};

(function () {
  TL.claimData();
  var params = new URLSearchParams(window.location.search);
  // ?arg=--seed&arg=1 become the game's command-line arguments.
  Module['arguments'] = TL.pageArguments(params.getAll('arg'));
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    // ?env=NAME=value sets a machine setting the desktop reads from the environment.
    params.getAll('env').forEach(function (pair) {
      var i = pair.indexOf('=');
      var name = i > 0 ? pair.substring(0, i) : pair;
      var value = i > 0 ? pair.substring(i + 1) : '';
      if (TL.pageSettings[name] && TL.pageSettings[name](value)) ENV[name] = value;
      else console.warn('Tintloop: page setting ' + name + ' ignored');
    });
    FS.mkdir(TL.dataDir);
    addRunDependency('tintloop-data');
    // The saves are read only once this tab owns them.
    TL.whenOwner(function () {
      FS.mount(IDBFS, {}, TL.dataDir);
      FS.syncfs(true, function (err) {
        if (err) console.error('Tintloop: browser storage unavailable, progress lasts this visit only: ' + err);
        removeRunDependency('tintloop-data');
      });
    });
    if (document.fonts && document.fonts.load) {
      addRunDependency('tintloop-fonts');
      Promise.all([document.fonts.load(TL.font(36, false)), document.fonts.load(TL.font(36, true))])
        .catch(function () {}).then(function () { removeRunDependency('tintloop-fonts'); });
    }
  });

  function listen() {
    var canvas = TL.canvas();
    TL.fit();
    window.addEventListener('resize', TL.fit);
    var active = null;  // the pointer that went down; others are ignored
    canvas.addEventListener('pointerdown', function (e) {
      TL.unlockAudio();
      if (active !== null) return;
      active = e.pointerId;
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      var p = TL.point(e);
      TL.push({k: 'down', x: p.x, y: p.y});
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (active !== null && e.pointerId !== active) return;
      var p = TL.point(e);
      TL.push({k: 'move', x: p.x, y: p.y});
    });
    function up(e) {
      if (e.pointerId !== active) return;
      active = null;
      var p = TL.point(e);
      TL.push({k: 'up', x: p.x, y: p.y});
    }
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('wheel', function (e) {
      var p = TL.point(e);
      TL.push({k: 'wheel', x: p.x, y: p.y, w: e.deltaY < 0 ? 1 : e.deltaY > 0 ? -1 : 0});
      e.preventDefault();
    }, {passive: false});
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('keydown', function (e) {
      TL.unlockAudio();
      // The game's own keys must not scroll the page or move the browser's focus;
      // shortcuts with Ctrl or Cmd stay the browser's.
      var gameKeys = {'Tab': 1, ' ': 1, 'ArrowLeft': 1, 'ArrowRight': 1, 'ArrowUp': 1, 'ArrowDown': 1,
                      'Backspace': 1, 'Enter': 1};
      if (gameKeys[e.key] && !e.ctrlKey && !e.metaKey && !e.altKey) e.preventDefault();
      if (e.repeat) return;
      var names = {' ': 'Space', 'Enter': 'Return', 'ArrowLeft': 'Left', 'ArrowRight': 'Right',
                   'ArrowUp': 'Up', 'ArrowDown': 'Down', 'Esc': 'Escape'};
      var key = names[e.key] || (e.key.length === 1 ? e.key.toUpperCase() : e.key);
      TL.push({k: 'key', key: key, s: e.shiftKey ? 1 : 0});
    });
    window.addEventListener('gamepadconnected', TL.watchPads);
    window.addEventListener('gamepaddisconnected', TL.watchPads);
    // No animation frames run in a hidden tab, so the game hears of it at once.
    // Every save is copied to the browser's storage when it is made; leaving
    // copies once more whatever the pause itself wrote.
    document.addEventListener('visibilitychange', function () {
      TL.quietWhileHidden(document.hidden);
      if (!Module['_tl_page_visible'] || !TL.gl) return;
      Module['_tl_page_visible'](document.hidden ? 0 : 1);
      if (document.hidden) TL.flushStorage();
    });
    window.addEventListener('pagehide', function () {
      if (!Module['_tl_page_visible'] || !TL.gl || document.hidden) return;
      Module['_tl_page_visible'](0);
      TL.flushStorage();
    });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted && Module['_tl_page_visible'] && TL.gl && !document.hidden) Module['_tl_page_visible'](1);
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', listen);
  else listen();
})();
