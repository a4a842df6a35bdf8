// The browser half of the web platform: WebGL drawing, text through a 2-D
// canvas, input, WebAudio, fetch and the IndexedDB-backed data folder.
// State lives in `TL` (pre.js).
mergeInto(LibraryManager.library, {
  // ---- drawing ------------------------------------------------------------
  tl_gl_init: function () {
    var canvas = TL.canvas();
    var gl = canvas.getContext('webgl', {alpha: false, antialias: true, premultipliedAlpha: true,
                                         preserveDrawingBuffer: true});
    if (!gl) return 0;
    TL.gl = gl;
    function program(vs, fs) {
      function shader(type, src) {
        var s = gl.createShader(type);
        gl.shaderSource(s, src);
        gl.compileShader(s);
        if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
        return s;
      }
      var p = gl.createProgram();
      gl.attachShader(p, shader(gl.VERTEX_SHADER, vs));
      gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fs));
      gl.linkProgram(p);
      return p;
    }
    var head = 'uniform vec2 uSize; uniform float uFlip;' +
               'vec4 place(vec2 p) { return vec4(p.x / uSize.x * 2.0 - 1.0, uFlip * (1.0 - p.y / uSize.y * 2.0), 0.0, 1.0); }';
    TL.shapes = program(head + 'attribute vec2 aPos; attribute vec4 aCol; varying vec4 vCol;' +
                        'void main() { vCol = aCol; gl_Position = place(aPos); }',
                        'precision mediump float; varying vec4 vCol;' +
                        'void main() { gl_FragColor = vec4(vCol.rgb * vCol.a, vCol.a); }');
    TL.images = program(head + 'attribute vec2 aPos; attribute vec2 aUv; varying vec2 vUv;' +
                        'void main() { vUv = aUv; gl_Position = place(aPos); }',
                        'precision mediump float; varying vec2 vUv; uniform sampler2D uTex; uniform float uAlpha;' +
                        'void main() { gl_FragColor = texture2D(uTex, vUv) * uAlpha; }');
    TL.buffer = gl.createBuffer();
    gl.enable(gl.BLEND);
    // Everything is premultiplied: shapes in the shader, text and pictures by construction.
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    TL.target = null;
    TL.targets = [];
    TL.pictures = {};
    TL.nextPicture = 1;
    TL.texts = new Map();
    return 1;
  },
  tl_canvas_width: function () { return TL.canvas().width; },
  tl_canvas_height: function () { return TL.canvas().height; },
  tl_gl_clear: function (r, g, b, a) {
    var gl = TL.gl;
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(r * a, g * a, b * a, a);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (TL.clip) gl.enable(gl.SCISSOR_TEST);
  },
  tl_gl_triangles: function (ptr, count) {
    var gl = TL.gl;
    var data = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count * 6);
    TL.use(TL.shapes);
    gl.bindBuffer(gl.ARRAY_BUFFER, TL.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, data, gl.STREAM_DRAW);
    TL.attrib(TL.shapes, 'aPos', 2, 24, 0);
    TL.attrib(TL.shapes, 'aCol', 4, 24, 8);
    gl.drawArrays(gl.TRIANGLES, 0, count);
  },
  tl_gl_clip: function (on, x, y, w, h) {
    var gl = TL.gl;
    TL.clip = on ? [x, y, w, h] : null;
    TL.applyClip();
  },
  tl_gl_texture_create: function (w, h) {
    var gl = TL.gl;
    var tex = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    TL.smooth();
    var fbo = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, fbo);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tex, 0);
    var ok = gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer(gl.FRAMEBUFFER, TL.target ? TL.target.fbo : null);
    if (!ok) { gl.deleteFramebuffer(fbo); gl.deleteTexture(tex); return 0; }
    var id = TL.nextPicture++;
    TL.pictures[id] = {tex: tex, fbo: fbo, w: w, h: h};
    return id;
  },
  tl_gl_texture_begin: function (id) {
    var gl = TL.gl, p = TL.pictures[id];
    if (!p) return 0;
    // A picture made while another is drawn returns to that one.
    TL.targets.push({target: TL.target, clip: TL.clip});
    TL.clip = null;
    TL.target = p;
    gl.bindFramebuffer(gl.FRAMEBUFFER, p.fbo);
    TL.applyClip();
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    return 1;
  },
  tl_gl_texture_end: function () {
    var gl = TL.gl;
    if (!TL.target || !TL.targets.length) return;
    var back = TL.targets.pop();
    TL.target = back.target;
    gl.bindFramebuffer(gl.FRAMEBUFFER, TL.target ? TL.target.fbo : null);
    TL.clip = back.clip;
    TL.applyClip();
  },
  tl_gl_texture_draw: function (id, x, y, w, h, alpha) {
    var p = TL.pictures[id];
    if (!p) return 0;
    // A framebuffer's rows run bottom-up; premultiplied, so alpha scales it all.
    TL.quad(p.tex, x, y, w, h, 0, 1, 1, 0, alpha);
    return 1;
  },
  tl_gl_texture_destroy: function (id) {
    var gl = TL.gl, p = TL.pictures[id];
    if (!p) return;
    gl.deleteFramebuffer(p.fbo);
    gl.deleteTexture(p.tex);
    delete TL.pictures[id];
  },
  tl_text_measure: function (textPtr, size, bold, wPtr, hPtr) {
    var m = TL.measure(UTF8ToString(textPtr), size, bold);
    HEAPF32[wPtr >> 2] = m.w;
    HEAPF32[hPtr >> 2] = m.h;
  },
  tl_text_draw: function (textPtr, x, y, size, bold, fillPtr, outlinePtr, outlineWidth, align) {
    var fill = HEAPF32.subarray(fillPtr >> 2, (fillPtr >> 2) + 4);
    var outline = HEAPF32.subarray(outlinePtr >> 2, (outlinePtr >> 2) + 4);
    var t = TL.textImage(UTF8ToString(textPtr), size, bold, fill, outline, outlineWidth);
    if (!t) return;
    var left = align === 0 ? x - t.pad : align === 1 ? x - t.w / 2 : x - t.w + t.pad;
    TL.quad(t.tex, left, y - t.h / 2, t.w, t.h, 0, 0, 1, 1, fill[3]);
  },
  tl_frame_presented: function () {
    var t = window.tintloop;
    if (!t.firstFrameMs) t.firstFrameMs = performance.now();
    t.frames++;
    TL.matchTint();
  },
  tl_canvas_save_png: function (pathPtr) {
    try {
      var url = TL.canvas().toDataURL('image/png');
      var bin = atob(url.substring(url.indexOf(',') + 1));
      var bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
      FS.writeFile(UTF8ToString(pathPtr), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tl_schedule_frame: function (ms) { TL.schedule(ms); },

  // ---- input --------------------------------------------------------------
  tl_take_events: function () {
    if (!TL.events.length) return 0;
    var text = JSON.stringify(TL.events);
    TL.events = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  tl_pads_watch: function (pressAt, releaseAt) {
    TL.padLimits = {press: pressAt, release: releaseAt};
    TL.watchPads();  // a pad plugged in before the page opened
  },

  // ---- sound --------------------------------------------------------------
  tl_audio_init: function () {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var ctx = new Ctx();
    TL.audio = {ctx: ctx, clips: [], channels: {}, music: null, master: ctx.createGain(),
                musicGain: ctx.createGain(), next: 0};
    TL.audio.master.connect(ctx.destination);
    TL.audio.musicGain.connect(ctx.destination);
    return 1;
  },
  tl_audio_load: function (ptr, count, rate) {
    var a = TL.audio;
    var buffer = a.ctx.createBuffer(1, count, rate);
    var out = buffer.getChannelData(0);
    var src = HEAP16.subarray(ptr >> 1, (ptr >> 1) + count);
    for (var i = 0; i < count; ++i) out[i] = src[i] / 32768;
    a.clips.push(buffer);
    return a.clips.length - 1;
  },
  tl_audio_play: function (clip, channel, volume) {
    var a = TL.audio;
    if (a.ctx.state !== 'running' || !a.clips[clip]) return;
    if (channel < 0) channel = TL.freeChannel();
    var old = a.channels[channel];
    if (old) { try { old.src.stop(); } catch (e) {} }
    var src = a.ctx.createBufferSource();
    src.buffer = a.clips[clip];
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    src.connect(gain);
    gain.connect(a.master);
    var entry = {src: src, ends: a.ctx.currentTime + src.buffer.duration};
    a.channels[channel] = entry;
    src.onended = function () { if (a.channels[channel] === entry) delete a.channels[channel]; };
    src.start();
  },
  tl_audio_playing: function (channel) {
    var a = TL.audio, e = a.channels[channel];
    return e && a.ctx.state === 'running' && a.ctx.currentTime < e.ends ? 1 : 0;
  },
  tl_audio_music: function (clip, volume) {
    var a = TL.audio;
    if (a.music) { try { a.music.stop(); } catch (e) {} }
    a.music = null;
    a.musicGain.gain.value = volume;
    a.pendingMusic = clip;
    TL.startMusic();
  },
  tl_audio_music_stop: function () {
    var a = TL.audio;
    a.pendingMusic = -1;
    if (a.music) { try { a.music.stop(); } catch (e) {} }
    a.music = null;
  },
  tl_audio_music_volume: function (volume) { TL.audio.musicGain.gain.value = volume; },
  tl_audio_master_volume: function (volume) { TL.audio.master.gain.value = volume; },

  // ---- network ------------------------------------------------------------
  tl_http_fetch: function (id, methodPtr, urlPtr, headersPtr, bodyPtr, timeoutMs) {
    var method = UTF8ToString(methodPtr), url = UTF8ToString(urlPtr);
    var headers = JSON.parse(UTF8ToString(headersPtr));
    var init = {method: method, headers: headers, cache: 'no-store'};
    if (method === 'POST') init.body = UTF8ToString(bodyPtr);
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = 0;
    if (controller) {
      init.signal = controller.signal;
      timer = setTimeout(function () { controller.abort(); }, timeoutMs);
    }
    function done(status, bytes, error) {
      clearTimeout(timer);
      var body = 0, len = 0;
      if (bytes && bytes.length) { len = bytes.length; body = _malloc(len); HEAPU8.set(bytes, body); }
      var errSize = lengthBytesUTF8(error) + 1, err = _malloc(errSize);
      stringToUTF8(error, err, errSize);
      _tl_http_done(id, status, body, len, err);
      if (body) _free(body);
      _free(err);
    }
    fetch(url, init).then(function (response) {
      return response.arrayBuffer().then(function (buf) { done(response.status, new Uint8Array(buf), ''); });
    }).catch(function (e) {
      done(0, null, e && e.name === 'AbortError' ? 'timed out' : String(e && e.message || e));
    });
  },

  // ---- storage and device ---------------------------------------------------
  tl_storage_flush: function () { TL.flushStorage(); },
  tl_device_language: function () {
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    var size = lengthBytesUTF8(lang) + 1, ptr = _malloc(size);
    stringToUTF8(lang, ptr, size);
    return ptr;
  },
  tl_device_online: function () { return navigator.onLine === false ? 0 : 1; },
  tl_open_url: function (urlPtr) {
    var url = UTF8ToString(urlPtr);
    if (!/^(https?|market):/i.test(url)) return 0;
    // market:// has no meaning in a browser: show the store's web page instead.
    var m = /^market:\/\/details\?id=(.+)$/i.exec(url);
    if (m) url = 'https://play.google.com/store/apps/details?id=' + m[1];
    // With noopener the browser hands back no window, so there is nothing to check.
    window.open(url, '_blank', 'noopener');
    return 1;
  },
  tl_vibrate: function (ms) { return navigator.vibrate && navigator.vibrate(ms) ? 1 : 0; },
  tl_now_ms: function () { return performance.now(); },
});
