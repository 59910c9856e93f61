// The browser build played in Debian's chromium as a finger would: the loader leads to the
// play page, taps reach the game page, the page goes to the background and comes back, and a
// reload finds the continue face; then room 1 is played along its route by taps on the canvas,
// with a reload half-way, to the right arrow that opens room 2.
// Usage: node page_test.mjs WEB_DIR (the built page's folder).
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { readRoute, RoutePlayer } from './route_player.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('page_test');
// TR_PAGE_SHOTS=FOLDER keeps screenshots of the page at a few moments, for a person to look at.
const shots = process.env.TR_PAGE_SHOTS;

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
try {
  // A phone held sideways: not the stage's 5:3, so the exact fit stretches it.
  const context = await browser.newContext({ viewport: { width: 732, height: 412 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));

  const screen = () => page.evaluate(() => window.trTest.screen());
  const clip = (path) => page.evaluate((p) => window.trTest.clip(p), path);
  const waitScreen = (label, timeout = 20000) =>
    page.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout }).then(
      () => true,
      () => false
    );
  // A finger's tap at the middle of the clip, where the page shows it.
  const tap = async (path) => {
    await page.waitForFunction((p) => window.trTest.clip(p), path, { timeout: 10000 });
    const c = await clip(path);
    await page.touchscreen.tap(c.clientX, c.clientY);
    return c;
  };
  // The canvas shows a picture: many colours, not one flat fill.
  const colours = () =>
    page.evaluate(() => {
      const c = document.getElementById('stage');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return seen.size;
    });
  const hide = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

  await page.goto(url);
  check(await page.waitForFunction(() => window.trFirstFrameAt, null, { timeout: 15000 }).then(() => true, () => false),
        'the page draws its first frame');
  const firstFrame = await page.evaluate(() => window.trFirstFrameAt);
  console.log(`     navigation to first frame: ${firstFrame.toFixed(0)} ms`);
  check((await screen()) === 'a1', 'the loader shows first');
  check((await colours()) > 4, 'the loader is drawn on the canvas');
  const size = await page.evaluate(() => [document.getElementById('stage').clientWidth, document.getElementById('stage').clientHeight]);
  check(size[0] === 732 && size[1] === 412, `the canvas fills the viewport (${size})`);
  // What a phone needs to add the game to its home screen: the manifest and every icon it names.
  const missing = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const out = [];
    for (const icon of manifest.icons || []) {
      const r = await fetch(new URL(icon.src, link.href));
      if (!r.ok || !(r.headers.get('content-type') || '').startsWith('image/')) out.push(icon.src);
    }
    return manifest.icons && manifest.icons.length ? out : ['(no icons)'];
  });
  check(missing.length === 0, `the manifest's icons are all there${missing.length ? ': missing ' + missing.join(', ') : ''}`);

  check(await waitScreen('a2'), 'the loader leads to the play page');
  const play = await clip('play_btn');
  check(play && play.frame === 1, 'a first visit shows the new-game face');
  await tap('play_btn');
  check(await waitScreen('a3'), 'tapping play opens the instruction page');
  await tap('next_btns');
  check(await waitScreen('a6'), 'tapping on opens the game page');
  check((await clip('MainGameMc')) !== null, 'the game page shows the level clip');
  check((await colours()) > 8, 'the game page is drawn');
  if (shots) await page.screenshot({ path: `${shots}/game-page.png` });

  await hide(true);
  const saved = await page.evaluate(() => Object.keys(window.localStorage).length > 0);
  check(saved, 'going to the background saves the game in localStorage');
  // Shown again, the page steps the game again: the check waits for two of its steps.
  await page.evaluate(() => {
    const step = Module._tr_step;
    window.trStepsSinceShown = 0;
    Module._tr_step = (...args) => (window.trStepsSinceShown++, step(...args));
  });
  await hide(false);
  const stepped = await page
    .waitForFunction(() => window.trStepsSinceShown >= 2, null, { timeout: 5000 })
    .then(() => true, () => false);
  check(stepped && (await screen()) === 'a6', 'coming back steps the game on and shows the game page again');

  await page.reload();
  check(await waitScreen('a2'), 'after a reload the loader leads to the play page again');
  const again = await clip('play_btn');
  check(again && again.frame === 2, 'the play page shows the continue face');
  await tap('play_btn');
  check(await waitScreen('a6'), 'continue leads straight to the game page');

  // Room 1 by finger, reloaded with the tile lock's close-up open (nothing pressed on it yet).
  const route = readRoute(new URL('../replays/routes/level01.route', import.meta.url));
  const half = route.findIndex((s) => s.text === 'tap MainGameMc/Clip1/m1') + 1;
  const player = new RoutePlayer(page);
  const played = async (steps, what) => {
    try {
      await player.play(steps);
      return check(true, what);
    } catch (e) {
      return check(false, `${what}: ${e.message}`);
    }
  };
  if (check(half > 0, 'the route of room 1 has the tile lock to reload at') &&
      (await played(route.slice(0, half), 'room 1 played by taps up to the tile lock'))) {
    await page.reload();
    check(await waitScreen('a2'), 'the reload in the middle of room 1 leads to the play page');
    await tap('play_btn');
    check(await waitScreen('a6'), 'continue leads back to the game page');
    check((await player.waitTappable('MainGameMc/Clip1/m1/m1_1/c5', 5000)) !== null,
          'the tile lock is open again after the reload');
    if (shots) await page.screenshot({ path: `${shots}/tile-lock-reopened.png` });
    if (await played(route.slice(half), 'the rest of room 1 played by taps after the reload')) {
      const level = await clip('MainGameMc');
      check(level && level.frame === 2, `the right arrow opens room 2 (${player.taps} taps)`);
      if (shots) await page.screenshot({ path: `${shots}/room-2.png` });

      // Offline: the game's no-connection panel; its OK ends the game, and the page says so
      // and offers to start again.
      await context.setOffline(true);
      check((await player.waitTappable('INT_PAL/INT_OK', 5000)) !== null, 'going offline shows the no-connection panel');
      // The tap's own click comes after the finger lifts: the end page must still stand once it has.
      await page.evaluate(() => {
        window.trClicked = false;
        window.addEventListener('click', () => (window.trClicked = true), { once: true, capture: true });
      });
      await tap('INT_PAL/INT_OK');
      const ended = await page.waitForSelector('#ended', { state: 'visible', timeout: 5000 }).then(() => true, () => false);
      check(await page.waitForFunction(() => window.trClicked, null, { timeout: 5000 }).then(() => true, () => false),
            "the tap's click reaches the page");
      check(ended && (await page.isVisible('#ended')) && (await page.textContent('#ended')).includes('The game has ended'),
            'its OK ends the game and the page says so (the same tap does not start it again)');
      check(!(await page.isVisible('#stage')), 'the game is no longer shown under the end page');
      if (shots) await page.screenshot({ path: `${shots}/ended.png` });
      await context.setOffline(false);
      const again = await page.$('#ended button');
      if (again) {
        const b = await again.boundingBox();
        await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      }
      check(await waitScreen('a2'), 'starting again leads to the play page');
      const face = await clip('play_btn');
      check(face && face.frame === 2, 'the play page offers to continue from room 2');
    }
  }
  check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors[0] : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures()) {
  console.error(`page_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('page_test: all checks passed');
