// The canvas painter (Canvas 2D in chromium) against the software rasterizer, by pictures. The
// shading scene (tests/scenes/shading: curves, linear and radial gradients, shadows) is drawn by
// the painter alone on a page of its own; frames of the game (room 1 at its start, a close-up
// open) are played on the game's page and recorded, then replayed headless by the desktop
// build's program, which draws the same frame in software. Anti-aliasing and the font's
// hinting differ, a figure may not: the scene is also drawn with a gradient left out and with a
// shadow moved, and the comparison must fail on each.
// Usage: node painter_test.mjs WEB_DIR [PROGRAM] (PROGRAM: the desktop build's twelve-rooms;
// TR_PROGRAM or build/default/twelve-rooms when not given).
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('painter_test');
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const program = process.argv[3] || process.env.TR_PROGRAM || join(root, 'build', 'default', 'twelve-rooms');
const painterDir = join(dir, '..', 'painter-check');
if (!existsSync(join(painterDir, 'painter-check.wasm'))) {
  console.error(`painter_test: no painter page in ${painterDir} (build the target twelve-rooms-painter-check)`);
  process.exit(2);
}
if (!existsSync(program)) {
  console.log(`painter_test: SKIPPED: no desktop program at ${program} to draw the software pictures`);
  process.exit(0);
}

// A pixel differs when one of its channels is this far from the other picture's pixel and from
// the blend of the other's pixels around it (see `outside`). The pictures match when no more
// than this share of their pixels differs: the scene 0.04 % (154 pixels; it measured 18, and a
// shadow moved 4 px 313), a game frame 0.4 % (its letters are hinted another way: about 500).
const PIXEL = 48;
const SCENE_SHARE = 0.0004;
const FRAME_SHARE = 0.004;

const work = mkdtempSync(join(tmpdir(), 'twelve-rooms-painter-'));
let replays = 0;
// The software picture of a replay (a `screenshot` line added at its end), as base64 PNG.
function softwarePicture(replay, extra = []) {
  const png = join(work, `shot-${++replays}.png`);
  const script = join(work, `shot-${replays}.replay`);
  writeFileSync(script, `${replay.trimEnd()}\nscreenshot ${png}\n`);
  const run = spawnSync(program, ['--headless', '--script', script, '--storage', join(work, `store-${replays}`), ...extra],
                        { encoding: 'utf8' });
  if (run.status !== 0 || !existsSync(png)) throw new Error(`the headless replay failed: ${run.stderr.trim()}`);
  return readFileSync(png).toString('base64');
}

// TR_PAINTER_SHOTS=FOLDER keeps each comparison's canvas picture and a map of where it differs.
const shots = process.env.TR_PAINTER_SHOTS;
let compared = 0;

// In the page: how the canvas (or the picture kept in window.trKept) and the PNG differ.
async function compare(page, png, kept) {
  const d = await page.evaluate(
    async ({ png, kept, PIXEL, keep }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.getElementById('stage');
      const mine = kept ? window.trKept : c.getContext('2d').getImageData(0, 0, c.width, c.height);
      const other = new OffscreenCanvas(img.width, img.height).getContext('2d');
      other.drawImage(img, 0, 0);
      if (img.width !== mine.width || img.height !== mine.height)
        return { size: `${mine.width}x${mine.height} against ${img.width}x${img.height}` };
      const a = mine.data, b = other.getImageData(0, 0, img.width, img.height).data;
      const map = new ImageData(mine.width, mine.height);
      const w = mine.width, h = mine.height;
      const gap = (p, q, j) => Math.max(Math.abs(p[j] - q[j]), Math.abs(p[j + 1] - q[j + 1]), Math.abs(p[j + 2] - q[j + 2]));
      // How far the pixel of p at i lies outside the colours of q's pixels one step around it
      // (channel by channel): an edge anti-aliased another way blends the colours on its two
      // sides and is no difference; a figure moved, left out or shaded another way is.
      const outside = (p, q, i) => {
        const x = (i >> 2) % w, y = ((i >> 2) / w) | 0;
        let far = 0;
        for (let k = 0; k < 3; k++) {
          let lo = 255, hi = 0;
          for (let dy = -1; dy <= 1; dy++)
            for (let dx = -1; dx <= 1; dx++) {
              const u = x + dx, v = y + dy;
              if (u < 0 || v < 0 || u >= w || v >= h) continue;
              const c = q[(v * w + u) * 4 + k];
              lo = Math.min(lo, c);
              hi = Math.max(hi, c);
            }
          far = Math.max(far, lo - p[i + k], p[i + k] - hi);
        }
        return far;
      };
      let differ = 0, worst = 0, sum = 0;
      for (let i = 0; i < a.length; i += 4) {
        const d = gap(a, b, i) <= PIXEL ? 0 : Math.max(outside(a, b, i), outside(b, a, i));
        sum += d;
        if (d > worst) worst = d;
        if (d > PIXEL) differ++;
        map.data[i] = d > PIXEL ? 255 : a[i] / 3;
        map.data[i + 1] = map.data[i + 2] = d > PIXEL ? 0 : a[i + 1] / 3;
        map.data[i + 3] = 255;
      }
      const n = a.length / 4;
      const out = { share: differ / n, differ, worst, mean: sum / n };
      if (keep) {
        const picture = (data) => {
          const c = document.createElement('canvas');
          c.width = data.width;
          c.height = data.height;
          c.getContext('2d').putImageData(data, 0, 0);
          return c.toDataURL('image/png').split(',')[1];
        };
        out.pictures = [picture(mine), picture(map)];
      }
      return out;
    },
    { png, kept, PIXEL, keep: !!shots }
  );
  if (shots && d.pictures) {
    ++compared;
    writeFileSync(join(shots, `${compared}-canvas.png`), Buffer.from(d.pictures[0], 'base64'));
    writeFileSync(join(shots, `${compared}-differs.png`), Buffer.from(d.pictures[1], 'base64'));
    writeFileSync(join(shots, `${compared}-software.png`), Buffer.from(png, 'base64'));
  }
  return d;
}
const describe = (d) =>
  d.size ? `sizes differ: ${d.size}` : `${d.differ} pixels (${(d.share * 100).toFixed(3)} %) differ by more than ${PIXEL}, the worst by ${d.worst}, mean ${d.mean.toFixed(2)}`;

const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
try {
  // The shading scene, drawn by the painter alone and by the rasterizer.
  const sceneDir = join(root, 'tests', 'scenes', 'shading');
  const scene = readFileSync(join(sceneDir, 'shading.art'), 'utf8');
  const reference = softwarePicture('', ['--artwork-only', '--assets', sceneDir]);
  const painter = await serve(painterDir);
  const page = await browser.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
  await page.goto(`http://127.0.0.1:${painter.address().port}/index.html`);
  await page.waitForFunction(() => window.trPaint, null, { timeout: 15000 });
  const paint = (text) => page.evaluate(({ text }) => window.trPaint(text, 'shading.art'), { text });
  check((await paint(scene)) === '', 'the painter page draws the shading scene');
  const same = await compare(page, reference, false);
  check(!same.size && same.share <= SCENE_SHARE, `the shading scene matches the rasterizer's: ${describe(same)}`);
  // Each fault must show: the scene with it, drawn by the painter, against the sound picture.
  const faults = [
    ['a linear gradient drawn flat', 'fill linear 20 0 220 0 #FF0000 #0000FF', 'fill #FF0000'],
    ['the radial gradient drawn flat', 'fill radial 320 80 60 #FFFFFF #000000', 'fill #808080'],
    ['a shadow moved 4 px', 'shadow 10 12 8 #00000080', 'shadow 14 16 8 #00000080'],
    ['the soft shadow left out', ' shadow 6 8 12 #0A0E1A73', ''],
    ['a curve bent the other way', 'c 460 160 540 240 580 200', 'c 460 240 540 160 580 200'],
  ];
  for (const [what, from, to] of faults) {
    if (!check(scene.includes(from), `the scene has ${from}`)) continue;
    check((await paint(scene.replace(from, to))) === '', `the painter draws the scene with ${what}`);
    const d = await compare(page, reference, false);
    check(d.share > SCENE_SHARE, `with ${what}, the comparison fails: ${describe(d)}`);
  }
  await page.close();
  painter.close();

  // Frames of the game: recorded on its page, replayed in software.
  const game = await serve(dir);
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
  const gamePage = await context.newPage();
  await gamePage.goto(`http://127.0.0.1:${game.address().port}/index.html`);
  const waitScreen = (label) =>
    gamePage.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout: 20000 }).then(
      () => true,
      () => false
    );
  const tap = async (path) => {
    await gamePage.waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout: 10000 });
    const at = await gamePage.evaluate((p) => window.trTest.tapPoint(p), path);
    await gamePage.mouse.click(at.clientX, at.clientY);
  };
  // The picture on the canvas and the session up to it, in one turn of the page: no frame can
  // come between them.
  const grab = () =>
    gamePage.evaluate(() => {
      const c = document.getElementById('stage');
      window.trKept = c.getContext('2d').getImageData(0, 0, c.width, c.height);
      return window.trTest.recording();
    });
  check(await waitScreen('a2'), 'the game page reaches the play page');
  await tap('play_btn');
  await waitScreen('a3');
  await tap('next_btns');
  check(await waitScreen('a6'), 'room 1 opens');
  const frames = [['room 1 at its start', null], ['a close-up of room 1 open', 'MainGameMc/Clip1/m1']];
  for (const [what, open] of frames) {
    if (open) await tap(open);
    await gamePage.waitForTimeout(1500);
    const session = await grab();
    const d = await compare(gamePage, softwarePicture(session), true);
    check(!d.size && d.share <= FRAME_SHARE, `${what} matches its software picture: ${describe(d)}`);
  }
  await context.close();
  game.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures()) {
  console.error(`painter_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('painter_test: all checks passed');
