// The page around the game: it owns the canvas, the animation frames, touch and mouse, sound,
// the page's visibility, the network state, the wake lock and the end page. It is loaded
// before the compiled game (twelve-rooms.js), which finds its half of the work in Module.
'use strict';
var Module = (function () {
  const canvas = document.getElementById('stage');
  const status = document.getElementById('status');
  let ready = false;
  let ended = false;
  let stageW = 800;
  let stageH = 480;
  let last = 0;
  let pointerId = null;
  const sounds = new Map();  // name -> AudioBuffer (or the raw samples until audio is unlocked)
  let pendingMusic = null;
  let wakeLock = null;
  let wantAwake = false;

  // The screen the stage fits is the visible part of the page (the visual viewport, so that a
  // browser toolbar sliding in never hides the bottom) less the safe-area insets of a notch.
  const inset = document.getElementById('inset');
  const turn = document.getElementById('turn');
  let portrait = false;
  function fit() {
    const vv = window.visualViewport;
    const vw = vv ? vv.width : window.innerWidth;
    const vh = vv ? vv.height : window.innerHeight;
    const cs = getComputedStyle(inset);
    const l = parseFloat(cs.paddingLeft) || 0;
    const t = parseFloat(cs.paddingTop) || 0;
    const r = parseFloat(cs.paddingRight) || 0;
    const b = parseFloat(cs.paddingBottom) || 0;
    const cw = Math.max(1, vw - l - r);
    const ch = Math.max(1, vh - t - b);
    const style = canvas.style;
    const px = (v) => v + 'px';
    if (style.width !== px(cw) || style.height !== px(ch) || style.left !== px(l + (vv ? vv.offsetLeft : 0)) ||
        style.top !== px(t + (vv ? vv.offsetTop : 0))) {
      style.left = px(l + (vv ? vv.offsetLeft : 0));
      style.top = px(t + (vv ? vv.offsetTop : 0));
      style.width = px(cw);
      style.height = px(ch);
    }
    // The canvas is stretched to the stage in both directions, sharp at the screen's density.
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(cw * dpr));
    const h = Math.max(1, Math.round(ch * dpr));
    let resized = false;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      resized = true;  // a resized canvas is blank: drawn whole next
      if (ready) Module._tr_repaint();
    }
    // Held upright the stretched stage would be unreadable: the page asks to turn the phone, and
    // its panel takes the taps meanwhile. The game goes on under it as it was.
    const upright = vh > vw;
    if (upright !== portrait) {
      portrait = upright;
      turn.hidden = !portrait;
      if (portrait) releasePointer();
    }
    return resized;
  }

  function toStage(e) {
    const r = canvas.getBoundingClientRect();
    return [((e.clientX - r.left) * stageW) / r.width, ((e.clientY - r.top) * stageH) / r.height];
  }

  // The game steps at its own frames, woken by a timer at the next one, and the canvas is drawn
  // at the display's next frame only when the step says that something changed: an idle page
  // costs one short wake-up a game frame and no drawing. A hidden page does not step (as before,
  // when its animation frames stopped); it goes on where it was when shown again.
  // When nothing moves the game says how long it will stay so (up to its next timer, at most a
  // second) and the page sleeps that long; input first steps the game up to now, so that it
  // lands at its own time, and the page then wakes as the game says anew.
  let stepTimer = 0;
  let drawPending = false;
  function advance() {
    const now = performance.now();
    const ms = last ? now - last : 0;
    last = now;
    const resized = fit();
    if ((Module._tr_step(ms, canvas.width, canvas.height) || resized) && !drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }
  function step() {
    stepTimer = 0;
    if (ended) return;
    advance();
    schedule();
  }
  function catchUp() {
    if (!ready || ended || document.visibilityState === 'hidden') return;
    if (stepTimer) clearTimeout(stepTimer);
    stepTimer = 0;
    advance();
  }
  function wakeAfterInput() {
    if (!ready || ended || document.visibilityState === 'hidden') return;
    if (stepTimer) clearTimeout(stepTimer);
    stepTimer = 0;
    schedule();
  }
  function schedule() {
    if (ended || stepTimer || document.visibilityState === 'hidden') return;
    stepTimer = setTimeout(step, Math.max(1, Module._tr_next_frame_ms()));
  }
  function draw() {
    drawPending = false;
    if (ended) return;
    Module._tr_draw(canvas.width, canvas.height);
    if (!window.trFirstFrameAt) window.trFirstFrameAt = performance.now();
  }

  // Two audio contexts: the effects' buffered for playing rather than for the lowest delay (an
  // effect may start a few tens of ms later; the audio threads wake half as often), the music's
  // with the largest buffer the browser gives (a looping track may start a moment late; the audio
  // threads wake a few times a second instead of some forty).
  const effects = { ctx: null, playing: new Set(), quietTimer: 0, latency: 'playback' };
  const music = { ctx: null, playing: new Set(), quietTimer: 0, latency: 0.5 };
  const channels = [effects, music];

  // Audio may start only from a user's gesture, and a touch's pointerdown is not one in every
  // browser: the contexts are made at the first press or lift, and resumed at each one while they
  // have something to play and do not run. A page coming back from the background may find them
  // suspended again.
  function unlockAudio() {
    if (ended) return;
    if (!effects.ctx) {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      for (const ch of channels) ch.ctx = new AC({ latencyHint: ch.latency });
      for (const [name, s] of sounds) if (!(s instanceof AudioBuffer)) sounds.set(name, toBuffer(s));
      if (pendingMusic) {
        start(pendingMusic.name, pendingMusic.loops);
        pendingMusic = null;
      }
    }
    for (const ch of channels) settleAudio(ch, false);
  }

  // A running context costs the audio threads as much silent as playing. With nothing to play
  // (the music turned off, the last effect over) it is suspended after a moment's grace (effects
  // often come one after another), at once when the page is hidden, and resumed for the next sound.
  function settleAudio(ch, now) {
    const ctx = ch.ctx;
    if (!ctx || ctx.state === 'closed') return;
    if (ch.quietTimer) clearTimeout(ch.quietTimer);
    ch.quietTimer = 0;
    const wanted = ch.playing.size > 0 && document.visibilityState !== 'hidden';
    if (wanted) {
      if (ctx.state !== 'running') ctx.resume().catch(() => {});
      return;
    }
    if (ctx.state !== 'running') return;
    const quiet = () => {
      ch.quietTimer = 0;
      if (ctx.state === 'running' && (ch.playing.size === 0 || document.visibilityState === 'hidden'))
        ctx.suspend().catch(() => {});
    };
    if (now) quiet();
    else ch.quietTimer = setTimeout(quiet, 1000);
  }
  for (const kind of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'])
    window.addEventListener(kind, unlockAudio, { capture: true, passive: true });

  // A buffer plays in either context.
  function toBuffer(s) {
    const b = effects.ctx.createBuffer(1, Math.max(1, s.samples.length), s.rate);
    b.copyToChannel(s.samples, 0);
    return b;
  }

  function start(name, loops) {
    const buffer = sounds.get(name);
    if (!buffer || !(buffer instanceof AudioBuffer)) return;
    const ch = loops < 0 ? music : effects;  // the music is the endless one
    const src = ch.ctx.createBufferSource();
    src.buffer = buffer;
    if (loops < 0 || loops > 1) {
      src.loop = true;
      if (loops > 1) src.stop(ch.ctx.currentTime + buffer.duration * loops);
    }
    src.connect(ch.ctx.destination);
    src.onended = () => {
      ch.playing.delete(src);
      settleAudio(ch, false);
    };
    ch.playing.add(src);
    src.start();
    settleAudio(ch, false);
  }

  // A finger still down when the panel comes up lifts where it was, so that no press is left open.
  let lastPoint = null;
  function releasePointer() {
    if (pointerId === null) return;
    pointerId = null;
    if (ready && !ended && lastPoint) {
      catchUp();
      Module._tr_pointer(2, lastPoint[0], lastPoint[1]);
      wakeAfterInput();
    }
  }

  function pointer(kind, e) {
    if (!ready || ended) return;
    const [x, y] = toStage(e);
    lastPoint = [x, y];
    catchUp();
    const hand = Module._tr_pointer(kind, x, y);
    canvas.style.cursor = hand ? 'pointer' : 'default';
    wakeAfterInput();
  }

  function hide() {
    if (!ready || ended) return;
    // Hidden at its own time: the game is stepped up to now (it may have been asleep), then not
    // again until shown.
    if (stepTimer) clearTimeout(stepTimer);
    stepTimer = 0;
    advance();
    Module._tr_visibility(0);
    for (const ch of channels) settleAudio(ch, true);
  }
  function show() {
    if (ready && !ended) {
      Module._tr_visibility(1);
      schedule();
    }
    for (const ch of channels) settleAudio(ch, false);
    if (wantAwake) requestWakeLock();
  }

  function requestWakeLock() {
    if (!('wakeLock' in navigator) || document.visibilityState !== 'visible' || wakeLock) return;
    navigator.wakeLock.request('screen').then(
      (lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => (wakeLock = null));
      },
      () => {}
    );
  }

  // One pointer: the first finger (or the mouse) down is followed until it lifts.
  canvas.addEventListener('pointerdown', (e) => {
    if (portrait || pointerId !== null) return;
    pointerId = e.pointerId;
    if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (portrait || (pointerId !== null && e.pointerId !== pointerId)) return;
    pointer(1, e);
  });
  const up = (e) => {
    if (e.pointerId !== pointerId) return;
    pointerId = null;
    e.preventDefault();
    pointer(2, e);
  };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // A canvas whose context the browser dropped comes back blank.
  canvas.addEventListener('contextrestored', () => {
    if (ready && !ended) Module._tr_repaint();
  });
  // The session so far as a replay file (docs/replay-scripts.md), to play it headless.
  function downloadRecording() {
    const text = UTF8ToString(Module._tr_recording());
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    a.download = 'twelve-rooms-session.replay';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  window.addEventListener('keydown', (e) => {
    if (!ready || ended || e.repeat) return;
    // Ctrl+Shift+S: the session's recording, downloaded; the game never hears it.
    if (e.ctrlKey && e.shiftKey && (e.key === 'S' || e.key === 's')) {
      e.preventDefault();
      downloadRecording();
      return;
    }
    const name = e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack' ? 'Back' : e.key;
    const n = lengthBytesUTF8(name) + 1;
    const p = Module._malloc(n);
    stringToUTF8(name, p, n);
    catchUp();
    Module._tr_key(p);
    Module._free(p);
    wakeAfterInput();
  });
  document.addEventListener('visibilitychange', () => (document.visibilityState === 'hidden' ? hide() : show()));
  window.addEventListener('pagehide', hide);
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) show();
  });
  function networkChanged() {
    if (!ready || ended) return;
    catchUp();
    Module._tr_network_changed();
    wakeAfterInput();
  }
  window.addEventListener('online', networkChanged);
  window.addEventListener('offline', networkChanged);
  window.addEventListener('resize', fit);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fit);
    window.visualViewport.addEventListener('scroll', fit);
  }
  turn.addEventListener('pointerdown', (e) => e.preventDefault());
  turn.addEventListener('contextmenu', (e) => e.preventDefault());

  // One running game per record: the page holds a lock named after the record while it lives.
  // A second tab says the game is open elsewhere and waits; when the first tab closes, the
  // browser hands it the lock and the game starts there with whatever was saved.
  const recordLock = 'twelve-rooms cvsrds20689736';
  function holdRecord() {
    if (!navigator.locks) return;  // no locks here: the writer note in the record still guards it
    addRunDependency(recordLock);
    const held = () => {
      removeRunDependency(recordLock);
      return new Promise(() => {});  // kept until the page goes away
    };
    navigator.locks.request(recordLock, { ifAvailable: true }, (lock) => {
      if (lock) return held();
      status.textContent = 'Twelve Rooms is open in another tab or window. Close it there to play here.';
      status.setAttribute('data-elsewhere', '');
      navigator.locks.request(recordLock, () => {
        status.removeAttribute('data-elsewhere');
        status.textContent = 'Loading Twelve Rooms…';
        return held();
      });
    });
  }

  // For the page's own tests: what the game shows, and where a clip is on the page.
  window.trTest = {
    // 'running' while either context runs, else the music's state ('none' before the first touch).
    audio() {
      if (!music.ctx) return 'none';
      return channels.some((ch) => ch.ctx.state === 'running') ? 'running' : music.ctx.state;
    },
    screen() {
      return ready ? UTF8ToString(Module._tr_screen()) : '';
    },
    recording() {
      return ready ? UTF8ToString(Module._tr_recording()) : '';
    },
    clip(path) {
      if (!ready) return null;
      // The path, then up to 7 bytes to align the four doubles that follow it.
      const n = lengthBytesUTF8(path) + 1;
      const p = Module._malloc(n + 7 + 32);
      const box = p + n + ((8 - ((p + n) % 8)) % 8);
      stringToUTF8(path, p, n);
      const frame = Module._tr_clip_box(p, box);
      const v = HEAPF64.subarray(box >> 3, (box >> 3) + 4);
      const r = canvas.getBoundingClientRect();
      const out = frame
        ? {
            frame: frame,
            x: v[0], y: v[1], w: v[2], h: v[3],
            clientX: r.left + ((v[0] + v[2] / 2) * r.width) / stageW,
            clientY: r.top + ((v[1] + v[3] / 2) * r.height) / stageH,
          }
        : null;
      Module._free(p);
      return out;
    },
    // Where a finger can tap the clip now, on the page; null while it cannot be tapped.
    tapPoint(path) {
      if (!ready || ended) return null;
      const n = lengthBytesUTF8(path) + 1;
      const p = Module._malloc(n + 7 + 16);
      const at = p + n + ((8 - ((p + n) % 8)) % 8);
      stringToUTF8(path, p, n);
      const ok = Module._tr_tap_point(p, at);
      const v = HEAPF64.subarray(at >> 3, (at >> 3) + 2);
      const r = canvas.getBoundingClientRect();
      const out = ok ? { clientX: r.left + (v[0] * r.width) / stageW, clientY: r.top + (v[1] * r.height) / stageH } : null;
      Module._free(p);
      return out;
    },
  };

  // The game's code, fetched here rather than by the compiled loader so that the page can show
  // how much of it has come; it compiles while it streams in. The build writes the bundle's
  // sizes into bundle.js: a compressed response's own length is not the length it counts.
  const bar = document.getElementById('progress');
  const barText = document.getElementById('progress-text');
  function progress(got, total) {
    if (!total) return;  // unknown: the bar stays indeterminate
    bar.max = total;
    bar.value = Math.min(got, total);
    barText.textContent = Math.floor(got / 1024) + ' of ' + Math.ceil(total / 1024) + ' KB';
  }
  const code = fetch('twelve-rooms.wasm', { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error('twelve-rooms.wasm: HTTP ' + response.status);
    const sizes = (window.trBundle && window.trBundle.sizes) || {};
    const plain = !response.headers.get('content-encoding');
    const total = sizes['twelve-rooms.wasm'] || (plain && Number(response.headers.get('content-length'))) || 0;
    if (!response.body || !WebAssembly.compileStreaming) return response.arrayBuffer().then((b) => WebAssembly.compile(b));
    let got = 0;
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      pull(controller) {
        return reader.read().then(({ done, value }) => {
          if (done) {
            controller.close();
            return;
          }
          got += value.length;
          progress(got, total);
          controller.enqueue(value);
        });
      },
    });
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  });
  fit();

  // Once the game runs, a service worker keeps the whole bundle for a start without a network.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('[offline] ' + e.message));
  }

  return {
    canvas: canvas,
    instantiateWasm(imports, receive) {
      code
        .then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m)))
        .catch((e) => Module.trDevice.failed(String(e && e.message ? e.message : e)));
      return {};
    },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [holdRecord],
    onRuntimeInitialized() {
      Module.trCanvas.attach(canvas);
    },
    postRun() {
      if (ended) return;
      ready = true;
      stageW = Module._tr_stage_width();
      stageH = Module._tr_stage_height();
      status.hidden = true;
      fit();
      step();
      keepOffline();
    },
    trDevice: {
      defineSound(name, samples, rate) {
        const s = { samples: new Float32Array(samples), rate: rate };
        sounds.set(name, effects.ctx ? toBuffer(s) : s);
      },
      playSound(name, loops) {
        if (!effects.ctx) {
          // The music may be asked for before the first touch: it starts at the unlock.
          if (loops < 0) pendingMusic = { name: name, loops: loops };
          return;
        }
        start(name, loops);
      },
      stopAllSounds() {
        pendingMusic = null;
        for (const ch of channels) {
          for (const s of ch.playing) {
            try {
              s.stop();
            } catch (e) {}
          }
          ch.playing.clear();
          settleAudio(ch, false);
        }
      },
      // The game has checked the address (an https page, or one of its own pages, relative to
      // this one). True when a window opened; a pop-up blocker gives none.
      openAddress(address) {
        const opened = window.open(new URL(address, document.baseURI).href, '_blank');
        if (!opened) return false;
        try {
          opened.opener = null;  // the page must not reach back into the game
        } catch (e) {}
        return true;
      },
      // Asked once, after the first save: a browser short of space then keeps the record.
      persistStorage() {
        if (navigator.storage && navigator.storage.persist)
          navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
      },
      keepAwake() {
        wantAwake = true;
        requestWakeLock();
      },
      appEnded() {
        ended = true;
        for (const ch of channels) if (ch.ctx) ch.ctx.close();
        if (wakeLock) wakeLock.release();
        canvas.hidden = true;
        const page = document.getElementById('ended');
        page.hidden = false;
        // The finger that ended the game is still on the glass: the click its lift makes lands
        // on this page and must not start the game again. Only a press that begins on the
        // button (or the keyboard) does.
        const again = page.querySelector('button');
        let pressed = false;
        again.addEventListener('pointerdown', () => (pressed = true));
        again.addEventListener('click', (e) => {
          if (pressed || e.detail === 0) location.reload();
        });
      },
      failed(why) {
        ended = true;
        status.textContent = 'The game could not start: ' + why;
        status.hidden = false;
      },
    },
  };
})();
