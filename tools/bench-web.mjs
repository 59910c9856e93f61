// Browser benchmark (not a test): the built page in Debian's chromium, beside a raw Canvas 2D page
// that replays the game's own recorded canvas calls of the very frames the game drew in its
// window (each at the same moment after the first, both through the same recording wrappers),
// and a blank page. For the play page idle, room 1 idle (with its music and with the music
// turned off in the menu), room 1 with a close-up open and a pick-up flight it gives, per
// round and as medians: main-thread time per drawn frame (the game's step and draw, or the raw
// replay), canvas calls per drawn frame and how many of them can be seen, drawn frames a second,
// and the CPU of all the browser's processes over the window. The game and the raw page take turns.
// Usage: node tools/bench-web.mjs WEB_DIR [SECONDS=10] [ROUNDS=3]   (tools/bench-web.sh builds first)
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(join(here, '../tests/browser/node_modules/playwright-core/index.mjs'));
const { serve } = await import(join(here, '../tests/browser/static_server.mjs'));

const dir = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 3);
if (!dir || !existsSync(`${dir}/twelve-rooms.wasm`)) {
  console.error(`bench-web: no built page in ${dir}`);
  process.exit(2);
}
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

// ---- CPU of every process below this one (the browser's), from /proc (clock ticks of user + system).
const HZ = 100;
const statTicks = (path) => {
  const stat = readFileSync(path, 'utf8');
  const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]), comm: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')) };
};
// Every process of the tree, and with `threads` every thread named "process type/thread name".
function treeTicks(root, threads) {
  const kids = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const st = statTicks(`/proc/${name}/stat`);
      ticks.set(Number(name), st.ticks);
      if (!kids.has(st.ppid)) kids.set(st.ppid, []);
      kids.get(st.ppid).push(Number(name));
    } catch (e) {}
  }
  let sum = 0;
  const named = new Map();
  const todo = [...(kids.get(root) || [])];
  while (todo.length) {
    const p = todo.pop();
    sum += ticks.get(p) || 0;
    for (const k of kids.get(p) || []) todo.push(k);
    if (!threads) continue;
    try {
      const type = (/--type=([\w-]+)/.exec(readFileSync(`/proc/${p}/cmdline`, 'utf8')) || [, 'browser'])[1];
      for (const t of readdirSync(`/proc/${p}/task`)) {
        const st = statTicks(`/proc/${p}/task/${t}/stat`);
        named.set(`${p}/${t}`, { name: `${type}/${st.comm}`, ticks: st.ticks });
      }
    } catch (e) {}
  }
  return { sum, named };
}
// CPU % a thread name over the window, the busiest first (threads that came meanwhile count whole).
function threadCpu(before, after, wall) {
  const by = new Map();
  for (const [id, t] of after.named) by.set(t.name, (by.get(t.name) || 0) + t.ticks - (before.named.get(id)?.ticks || 0));
  return [...by].map(([name, ticks]) => [name, (ticks / HZ / wall) * 100]).filter(([, c]) => c > 0).sort((x, y) => y[1] - x[1]);
}
// TR_BENCH_THREADS=1 also gives, for each measurement, the CPU of the browser's busiest threads.
const showThreads = process.env.TR_BENCH_THREADS === '1';

// ---- in the page: counts of canvas calls and, on request, a recording of one frame's calls.
const instrument = () => {
  const P = CanvasRenderingContext2D.prototype;
  const drawing = ['fill', 'stroke', 'fillText', 'strokeText', 'fillRect', 'strokeRect', 'clearRect', 'drawImage'];
  const methods = Object.getOwnPropertyNames(P).filter((n) => {
    const d = Object.getOwnPropertyDescriptor(P, n);
    return typeof d.value === 'function' && n !== 'constructor' && !n.startsWith('get') && n !== 'isPointInPath' && n !== 'measureText';
  });
  const props = ['fillStyle', 'strokeStyle', 'lineWidth', 'lineJoin', 'lineCap', 'miterLimit', 'font', 'textAlign', 'textBaseline',
    'shadowColor', 'shadowBlur', 'shadowOffsetX', 'shadowOffsetY', 'globalAlpha', 'globalCompositeOperation', 'filter'];
  // Every gradient made is remembered with its stops: the game keeps its gradients from frame to
  // frame, and a recording that uses one made earlier makes it anew first.
  const b = (window.trBench = { calls: 0, draws: 0, recording: null, grads: new WeakMap(), nextGrad: 1, made: null });
  const enc = (v) => {
    if (v instanceof Path2D) return null;
    if (!(v instanceof CanvasGradient)) return v;
    const g = b.grads.get(v);
    if (b.recording && g && !b.made.has(g.id)) {
      b.made.add(g.id);
      b.recording.push(['g', g.id, g.n, g.args]);
      for (const [o, c] of g.stops) b.recording.push(['s', g.id, o, c]);
    }
    return { g: g ? g.id : 0 };
  };
  for (const n of methods) {
    const orig = P[n];
    P[n] = function (...args) {
      b.calls++;
      if (drawing.includes(n)) b.draws++;
      if (n === 'createLinearGradient' || n === 'createRadialGradient') {
        const out = orig.apply(this, args);
        b.grads.set(out, { id: b.nextGrad++, n, args, stops: [] });
        return out;  // recorded where it is first used
      }
      const encoded = b.recording && n !== 'measureText' ? args.map(enc) : null;
      const out = orig.apply(this, args);
      if (encoded) b.recording.push(['m', n, encoded]);
      return out;
    };
  }
  const addStop = CanvasGradient.prototype.addColorStop;
  CanvasGradient.prototype.addColorStop = function (o, c) {
    const g = b.grads.get(this);
    if (g) g.stops.push([o, c]);
    return addStop.call(this, o, c);
  };
  for (const n of props) {
    const d = Object.getOwnPropertyDescriptor(P, n);
    if (!d || !d.set) continue;
    Object.defineProperty(P, n, {
      configurable: true,
      get: d.get,
      set(v) {
        if (b.recording) {
          const e = enc(v);
          b.recording.push(['p', n, e]);
        }
        d.set.call(this, v);
      },
    });
  }
};

// The game's own frame timing: its step and draw entry points are wrapped, and the figures each
// drawing hands to the canvas layer are checked for whether they can be seen (on the canvas, with
// a fill or a stroke).
const timeGame = () => {
  const b = window.trBench;
  b.stepMs = 0;
  b.drawMs = 0;
  b.drawn = 0;
  b.seen = 0;
  b.figures = 0;
  const step = Module._tr_step;
  const draw = Module._tr_draw;
  Module._tr_step = (...a) => {
    const t = performance.now();
    const r = step(...a);
    b.stepMs += performance.now() - t;
    b.steps++;
    return r;
  };
  // While `b.frames` is an array, every drawn frame's canvas calls are recorded into it with its
  // time, for the raw page to replay the same frames at the same moments.
  Module._tr_draw = (w, h) => {
    const t = performance.now();
    if (b.frames) {
      b.recording = [];
      draw(w, h);
      b.frames.push({ at: t, ops: b.recording });
      b.recording = null;
    } else {
      draw(w, h);
    }
    b.drawMs += performance.now() - t;
    b.drawn++;
  };
  const c = Module.trCanvas;
  const canvas = document.getElementById('stage');
  // Kept cheap (no arrays made): it runs inside the game's timed drawing.
  const seen = (a, bb, cc, d, tx, ty, x, y, w, h, grow) => {
    let l = Infinity, r = -Infinity, t = Infinity, btm = -Infinity;
    for (let i = 0; i < 4; i++) {
      const px = i & 1 ? x + w + grow : x - grow, py = i & 2 ? y + h + grow : y - grow;
      const qx = a * px + cc * py + tx, qy = bb * px + d * py + ty;
      l = Math.min(l, qx); r = Math.max(r, qx); t = Math.min(t, qy); btm = Math.max(btm, qy);
    }
    return r > 0 && l < canvas.width && btm > 0 && t < canvas.height;
  };
  for (const name of ['shape', 'text', 'line']) {
    const f = c[name];
    c[name] = function (...a) {
      b.figures++;
      let ok;
      if (name === 'shape') {
        const [kind, A, B, C, D, tx, ty, x, y, w, h, r, pts, fill, stroke, width] = a;
        let bx = x, by = y, bw = w, bh = h;
        if (kind === 3 || kind === 4) {
          let l = Infinity, rr = -Infinity, t = Infinity, bt = -Infinity;
          for (let i = 0; i + 1 < pts.length; i += 2) {
            l = Math.min(l, pts[i]); rr = Math.max(rr, pts[i]); t = Math.min(t, pts[i + 1]); bt = Math.max(bt, pts[i + 1]);
          }
          bx = l; by = t; bw = rr - l; bh = bt - t;
        }
        ok = (fill || stroke) && seen(A, B, C, D, tx, ty, bx, by, bw, bh, stroke ? width : 0);
      } else if (name === 'text') {
        const [text, A, B, C, D, tx, ty, x, y, w, h] = a;
        ok = text.length > 0 && seen(A, B, C, D, tx, ty, x, y, w, h, 0);
      } else {
        const [A, B, C, D, tx, ty, x1, y1, x2, y2, width] = a;
        ok = seen(A, B, C, D, tx, ty, Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1), Math.abs(y2 - y1), width);
      }
      const before = b.draws;
      const out = f.apply(this, a);
      if (ok) b.seen += b.draws - before;  // the canvas calls of a figure that can be seen
      return out;
    };
  }
};

const rawPage = (w, h) => `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="${w}" height="${h}" style="width:100vw;height:100vh;display:block"></canvas></body></html>`;

// Replays the game's recorded frames in turn, each at the moment after the first that the game
// drew it (and starting over after the game's window), at most one a display frame as the game
// draws. Its calls go through the same recording wrappers as the game's did.
const rawLoop = ({ frames, window_ }) => {
  const ctx = document.getElementById('c').getContext('2d', { alpha: false });
  const b = window.trBench;
  b.drawMs = 0;
  b.drawn = 0;
  b.made = new Set();
  const grads = new Map();
  const made = new Set();  // gradients made in this pass, which alone take their stops
  const val = (v) => (v && typeof v === 'object' && 'g' in v ? grads.get(v.g) : v);
  const first = frames[0].at;
  let start = 0, next = 0;
  const frame = (now) => {
    if (!start) start = now;
    if (now - start >= frames[next].at - first) {
      const t = performance.now();
      b.recording = [];
      for (const op of frames[next].ops) {
        if (op[0] === 'm') ctx[op[1]](...op[2].map(val));
        else if (op[0] === 'p') ctx[op[1]] = val(op[2]);
        else if (op[0] === 'g' && !grads.has(op[1])) {
          grads.set(op[1], ctx[op[2]](...op[3]));
          made.add(op[1]);
        } else if (op[0] === 's' && made.has(op[1])) grads.get(op[1]).addColorStop(op[2], op[3]);
      }
      made.clear();
      b.recording = null;
      b.drawMs += performance.now() - t;
      b.drawn++;
      if (++next === frames.length) {
        next = 0;
        start += window_;
      }
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
};

const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
const browserPid = process.pid;  // chromium runs as this script's child: its tree, this process left out
const viewport = { width: 800, height: 480 };

async function measure(page, ms, after, record) {
  await page.evaluate((record) => {
    const b = window.trBench;
    if (record) {
      b.frames = [];
      b.made = new Set();
    }
    b.calls = 0;
    b.draws = 0;
    b.drawMs = 0;
    b.stepMs = 0;
    b.steps = 0;
    b.drawn = 0;
    b.seen = 0;
    b.figures = 0;
  }, record);
  const t0 = treeTicks(browserPid, showThreads);
  const w0 = Date.now();
  if (after) await after();
  await page.waitForTimeout(Math.max(0, ms - (Date.now() - w0)));
  const wall = (Date.now() - w0) / 1000;
  const t1 = treeTicks(browserPid, showThreads);
  const cpu = ((t1.sum - t0.sum) / HZ / wall) * 100;
  const threads = showThreads ? threadCpu(t0, t1, wall).slice(0, 8) : [];
  const b = await page.evaluate(() => {
    const b = window.trBench;
    return { calls: b.calls, draws: b.draws, drawMs: b.drawMs, stepMs: b.stepMs || 0, steps: b.steps || 0, drawn: b.drawn, seen: b.seen || 0, figures: b.figures || 0 };
  });
  const perFrame = b.drawn ? (b.drawMs + b.stepMs) / b.drawn : NaN;
  const drawOnly = b.drawn ? b.drawMs / b.drawn : NaN;
  return { cpu, threads, wall, fps: b.drawn / wall, perFrame, drawOnly, stepPerSecond: b.stepMs / wall, wakes: b.steps / wall, draws: b.drawn ? b.draws / b.drawn : 0, seen: b.drawn ? b.seen / b.drawn : NaN, drawn: b.drawn };
}

// A fresh game in its own context: the page up to `scene`, measured for `seconds`.
async function gameRound(scene) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.trTest && window.trTest.screen() === 'a2', null, { timeout: 30000 });
  await page.evaluate(timeGame);
  const tap = async (path) => {
    const h = await page.waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout: 15000, polling: 20 });
    const at = await h.jsonValue();
    await page.mouse.click(at.clientX, at.clientY);
  };
  let after = null;
  if (scene !== 'play page idle') {
    await tap('play_btn');
    await page.waitForFunction(() => window.trTest.screen() === 'a3', null, { timeout: 15000 });
    await tap('next_btns');
    await page.waitForFunction(() => window.trTest.screen() === 'a6', null, { timeout: 15000 });
    await page.waitForTimeout(1500);
    if (scene === 'room 1 idle, music off') {
      await tap('mute_btn');
      await tap('MENU_PAL/bg_snd');
      await tap('MENU_PAL/CLS_BTN');
      await page.waitForTimeout(1500);
    }
    if (scene === 'room 1, close-up open') {
      await tap('MainGameMc/Clip1/m7');
      await page.waitForTimeout(1500);
    }
    if (scene === 'pick-up flight') {
      const at = await (await page.waitForFunction(() => window.trTest.tapPoint('MainGameMc/Clip1/obj1_0'), null, { timeout: 15000 })).jsonValue();
      after = async () => {
        await page.mouse.click(at.clientX, at.clientY);
      };
    }
  } else {
    await page.waitForTimeout(1500);
  }
  // The flight is short: it is measured over one second from the tap.
  const window_ = scene === 'pick-up flight' ? 1000 : seconds * 1000;
  // Every frame drawn in the window is recorded, for the raw page to draw the same.
  const m = await measure(page, window_, after, true);
  const frames = await page.evaluate(() => {
    const b = window.trBench;
    const f = b.frames;
    b.frames = null;
    return f.length ? f : null;
  });
  // The canvas calls of a whole frame of the same scene, against the figures that can be seen.
  if (scene !== 'pick-up flight')
    m.whole = await page.evaluate(() => {
      const b = window.trBench;
      b.draws = 0;
      b.seen = 0;
      const c = document.getElementById('stage');
      // The whole frame, not only what changed since the last drawing.
      Module._tr_repaint();
      Module._tr_draw(c.width, c.height);
      return { draws: b.draws, seen: b.seen };
    });
  const size = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
  await context.close();
  return { m, frames, window_, size };
}

async function rawRound(frames, window_, size) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.setContent(rawPage(size[0], size[1]));
  await page.evaluate(instrument);
  await page.evaluate(rawLoop, { frames, window_ });
  await page.waitForTimeout(500);
  const m = await measure(page, window_);
  await context.close();
  return m;
}

async function blankRound(ms) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.setContent('<!doctype html><html><body></body></html>');
  await page.evaluate(instrument);
  await page.waitForTimeout(500);
  const m = await measure(page, ms);
  await context.close();
  return m;
}

// TR_BENCH_SCENES (names joined by ';') measures only some of them, for a quick look.
const allScenes = ['play page idle', 'room 1 idle', 'room 1 idle, music off', 'room 1, close-up open', 'pick-up flight'];
const scenes = process.env.TR_BENCH_SCENES ? allScenes.filter((s) => process.env.TR_BENCH_SCENES.split(';').includes(s)) : allScenes;
const results = {};
const fmt = (x, d = 2) => (Number.isFinite(x) ? x.toFixed(d) : '-');
try {
  for (let r = 1; r <= rounds; r++) {
    const blank = await blankRound(seconds * 1000);
    (results.blank ||= []).push(blank);
    console.log(`round ${r} blank page: CPU ${fmt(blank.cpu)} %`);
    const threadLine = (m) => m.threads.length && console.log('  busiest threads: ' + m.threads.map(([n, c]) => `${n} ${fmt(c)} %`).join(', '));
    threadLine(blank);
    for (const scene of scenes) {
      const g = await gameRound(scene);
      const raw = g.frames ? await rawRound(g.frames, g.window_, g.size) : null;
      (results[scene] ||= []).push({ game: g.m, raw });
      console.log(`round ${r} ${scene}: game ${fmt(g.m.perFrame)} ms/frame (drawing ${fmt(g.m.drawOnly)}, ` +
        `stepping ${fmt(g.m.stepPerSecond)} ms a second, ${fmt(g.m.wakes, 1)} wakes/s), ${fmt(g.m.fps, 1)} frames/s, ` +
        `${fmt(g.m.draws, 1)} canvas draw calls/frame (${fmt(g.m.seen, 1)} of them seen), CPU ${fmt(g.m.cpu)} %` +
        (raw ? ` | raw ${fmt(raw.perFrame)} ms/frame, ${fmt(raw.draws, 1)} calls/frame, CPU ${fmt(raw.cpu)} %` : '') +
        (g.m.whole ? ` | a whole frame: ${g.m.whole.draws} draw calls, ${g.m.whole.seen} of them seen` : ''));
      threadLine(g.m);
    }
  }
  console.log('\nmedians:');
  const blankCpu = median(results.blank.map((b) => b.cpu));
  console.log(`blank page: CPU ${fmt(blankCpu)} %`);
  for (const scene of scenes) {
    const rs = results[scene];
    const g = (k) => median(rs.map((x) => x.game[k]));
    const rw = (k) => median(rs.filter((x) => x.raw).map((x) => x.raw[k]));
    console.log(`${scene}: game ${fmt(g('perFrame'))} ms/frame (raw ${fmt(rw('perFrame'))}, ratio ${fmt(g('perFrame') / rw('perFrame'))}; ` +
      `drawing alone ${fmt(g('drawOnly'))}, ratio ${fmt(g('drawOnly') / rw('perFrame'))}), ` +
      `${fmt(g('wakes'), 1)} wakes/s, ${fmt(g('fps'), 1)} frames/s, ${fmt(g('draws'), 1)} draw calls/frame, ${fmt(g('seen'), 1)} of them seen ` +
      `(ratio ${fmt(g('draws') / g('seen'))}), CPU ${fmt(g('cpu'))} % (raw ${fmt(rw('cpu'))} %, ${fmt(g('cpu') / blankCpu)}x the blank page)`);
  }
} finally {
  await browser.close();
  server.close();
}
