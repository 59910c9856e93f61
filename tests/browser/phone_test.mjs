// The browser build on phones, in Debian's chromium with phone emulation: held upright the page
// asks to turn the phone and keeps taps from the game; the first touch starts the sound, which
// rests while nothing plays; the bundle is served compressed and the download bar counts it;
// after one load the game starts without a network, and a new build replaces the kept one whole;
// the stage fits the safe area; chromium finds nothing missing to install the page.
// Usage: node phone_test.mjs WEB_DIR (the built page's folder).
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('phone_test');

// A copy of the bundle, so that the update below can make a second build of it.
const work = mkdtempSync(join(tmpdir(), 'tr-phone-'));
const web = join(work, 'web');
cpSync(dir, web, { recursive: true });
const server = await serve(web);
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/index.html`;
// No autoplay switch: sound must wait for a real gesture, as on a phone.
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const waitScreen = (page, label, timeout = 20000) =>
  page.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout }).then(
    () => true,
    () => false
  );
const clip = (page, path) => page.evaluate((p) => window.trTest.clip(p), path);
const turnShown = (page) => page.isVisible('#turn');

// What the server sends for a file when the browser takes the encodings given.
function fetchHead(path, acceptEncoding) {
  return new Promise((ok, fail) => {
    const req = request(`${origin}/${path}`, { method: 'GET', headers: { 'Accept-Encoding': acceptEncoding } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, encoding: res.headers['content-encoding'] || '', length: Buffer.concat(chunks).length }));
    });
    req.on('error', fail);
    req.end();
  });
}

try {
  // Compressed copies, each sent only to a browser that takes its encoding.
  const wasmSize = readFileSync(join(web, 'twelve-rooms.wasm')).length;
  const hasBrotli = existsSync(join(web, 'twelve-rooms.wasm.br'));
  const cases = [
    ['br, gzip', hasBrotli ? 'br' : 'gzip'],
    ['gzip, deflate', 'gzip'],
    ['gzip;q=0, identity', ''],
    ['', ''],
  ];
  for (const [accept, want] of cases) {
    const r = await fetchHead('twelve-rooms.wasm', accept);
    check(r.status === 200 && r.encoding === want && (want ? r.length < wasmSize / 2 : r.length === wasmSize),
          `the code for Accept-Encoding "${accept}" comes ${want || 'uncompressed'} (${r.encoding || 'identity'}, ${r.length} bytes)`);
  }
  check(existsSync(join(web, 'index.html.gz')) && existsSync(join(web, 'twelve-rooms.js.gz')), 'the page and its script have .gz copies beside them');

  // Upright: the panel covers the game and takes its taps; turned back, the game is as it was.
  {
    const context = await browser.newContext(phone(390, 844));
    const page = await context.newPage();
    await page.goto(url);
    check(await waitScreen(page, 'a2'), 'upright, the game still loads to the play page under the panel');
    check(await turnShown(page), 'upright, the page shows the turn-your-phone panel');
    check((await page.textContent('#turn')).includes('Turn your phone'), 'the panel says to turn the phone');
    const play = await clip(page, 'play_btn');
    await page.touchscreen.tap(play.clientX, play.clientY);
    await page.waitForTimeout(400);
    check((await waitScreen(page, 'a2', 500)) && !(await waitScreen(page, 'a3', 300)), 'a tap on the panel where the play button lies does not reach the game');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(200);
    check(!(await turnShown(page)), 'turned sideways, the panel goes');
    check((await page.evaluate(() => window.trTest.screen())) === 'a2', 'turned back, the game shows the play page it showed');
    const size = await page.evaluate(() => [document.getElementById('stage').clientWidth, document.getElementById('stage').clientHeight]);
    check(size[0] === 844 && size[1] === 390, `the stage stretches over the whole landscape viewport (${size})`);
    const back = await clip(page, 'play_btn');
    await page.touchscreen.tap(back.clientX, back.clientY);
    check(await waitScreen(page, 'a3'), 'turned sideways, a tap on play reaches the game');
    await context.close();
  }

  // The first touch starts the sound; a page back from the background resumes it.
  {
    const context = await browser.newContext(phone(844, 390));
    const page = await context.newPage();
    await page.goto(url);
    check(await waitScreen(page, 'a2'), 'sideways, the loader leads to the play page');
    const before = await page.evaluate(() => window.trTest.audio());
    check(before !== 'running', `before any touch the sound is not running (${before})`);
    const play = await clip(page, 'play_btn');
    await page.touchscreen.tap(play.clientX, play.clientY);
    const after = await page.waitForFunction(() => window.trTest.audio() === 'running', null, { timeout: 3000 }).then(
      () => 'running',
      () => page.evaluate(() => window.trTest.audio())
    );
    check(after === 'running', `after the first touch the audio context runs (${after})`);
    // The download bar ends full: bytes received of the code's whole length.
    const bar = await page.evaluate(() => {
      const p = document.getElementById('progress');
      return [p.value, p.max, window.trBundle.sizes['twelve-rooms.wasm']];
    });
    check(bar[0] === bar[2] && bar[1] === bar[2], `the download bar counted the code's bytes to its total (${bar})`);

    // Safe area: with a notch's insets the stage fits inside them.
    const cdp = await context.newCDPSession(page);
    const insets = await cdp
      .send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 47, right: 47, bottom: 21 } })
      .then(() => true, () => false);
    if (insets) {
      await page.setViewportSize({ width: 844, height: 391 });  // a resize makes the page fit again
      await page.waitForTimeout(200);
      const box = await page.evaluate(() => {
        const r = document.getElementById('stage').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      });
      check(box[0] === 47 && box[1] === 0 && box[2] === 844 - 94 && box[3] === 391 - 21, `the stage fits the safe area (${box})`);
    } else {
      console.log('     (this chromium cannot emulate safe-area insets; not checked)');
    }

    await context.close();
  }

  // A running audio context costs the audio threads as much silent as playing: with the music
  // turned off in the menu and nothing else to play it is suspended; turned on again, it runs
  // (and keeps running while the music loops).
  {
    const context = await browser.newContext(phone(844, 390));
    const page = await context.newPage();
    await page.goto(url);
    check(await waitScreen(page, 'a2'), 'the game reaches the play page');
    const tap = async (path) => {
      const at = await (await page.waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout: 15000, polling: 20 })).jsonValue();
      await page.touchscreen.tap(at.clientX, at.clientY);
    };
    const audioState = (want) =>
      page.waitForFunction((w) => window.trTest.audio() === w, want, { timeout: 5000 }).then(
        () => want,
        () => page.evaluate(() => window.trTest.audio())
      );
    await tap('play_btn');
    check(await waitScreen(page, 'a3'), 'a tap on play leads on');
    await tap('next_btns');
    check(await waitScreen(page, 'a6'), 'the first room opens');
    let state = await audioState('running');
    check(state === 'running', `in the room the music plays: the audio context runs (${state})`);
    await tap('mute_btn');
    await tap('MENU_PAL/bg_snd');
    state = await audioState('suspended');
    check(state === 'suspended', `the music turned off, nothing to play: the audio context is suspended (${state})`);
    await tap('MENU_PAL/bg_snd');
    state = await audioState('running');
    await page.waitForTimeout(2000);
    const later = await page.evaluate(() => window.trTest.audio());
    check(state === 'running' && later === 'running', `the music turned on again: the audio context runs, and still after 2 s (${state}, ${later})`);
    await context.close();
  }

  // Installable: chromium's own list of what is missing, once the worker is in place. A private
  // window is never installable, so this one has a profile of its own.
  {
    const context = await chromium.launchPersistentContext(join(work, 'profile'), { executablePath, args: ['--no-sandbox'], ...phone(844, 390) });
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    check(await waitScreen(page, 'a2'), 'in a profile of its own the game reaches the play page');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `chromium reports no installability errors${installabilityErrors.length ? ': ' + installabilityErrors.map((e) => e.errorId).join(', ') : ''}`);
    await context.close();
  }

  // Offline: after one load the game starts without a network; a new build replaces the kept
  // one whole, once no page of the old one is open.
  {
    const context = await browser.newContext(phone(844, 390));
    const page = await context.newPage();
    await page.goto(url);
    check(await waitScreen(page, 'a2'), 'the first load reaches the play page');
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const keys = (await caches.keys()).filter((k) => k.startsWith('twelve-rooms-'));
      const cache = await caches.open(keys[0]);
      return { keys, count: (await cache.keys()).length };
    });
    const files = JSON.parse(readFileSync(join(web, 'sw.js'), 'utf8').match(/^const BUNDLE = (.*);$/m)[1]).files;
    check(kept.keys.length === 1 && kept.count === files.length, `the worker keeps the whole bundle (${kept.count} of ${files.length} files)`);

    await context.setOffline(true);
    await page.reload();
    check(await waitScreen(page, 'a2'), 'offline, a reload starts the game and reaches the play page');
    check((await page.evaluate(() => window.trTest.screen())) === 'a2' && !(await page.isVisible('#status')), 'offline, nothing says the game could not start');
    await context.setOffline(false);

    // A second build: one file changes, the bundle step runs again (without compressors here,
    // so it must drop the copies it can no longer make).
    const oldVersion = kept.keys[0];
    writeFileSync(join(web, 'canvas.js'), readFileSync(join(web, 'canvas.js'), 'utf8') + '\n// second build\n');
    execFileSync('cmake', [`-DDIR=${web}`, `-DTEMPLATE=${new URL('../../web/sw.template.js', import.meta.url).pathname}`,
      '-P', new URL('../../cmake/web_bundle.cmake', import.meta.url).pathname]);
    await page.reload();
    check(await waitScreen(page, 'a2'), 'online again, the page of the first build reloads');
    // The second build's worker is found at the reload and waits, installed.
    await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      if (!r.installing && !r.waiting) await r.update();
      const w = r.installing || r.waiting;
      if (w && w.state === 'installing')
        await new Promise((ok) => w.addEventListener('statechange', () => w.state !== 'installing' && ok()));
    });
    const during = await page.evaluate(() => fetch('canvas.js').then((r) => r.text()));
    check(!during.includes('second build'), 'while a page of the first build is open it gets the first build\'s files');
    // Every page of the first build closed, the new one takes over on the next visit.
    await page.close();
    const next = await context.newPage();
    await next.goto(url);
    await next.evaluate(() => navigator.serviceWorker.ready);
    const swapped = await next
      .waitForFunction(
        (old) => caches.keys().then((k) => k.filter((n) => n.startsWith('twelve-rooms-')).join(',') !== old),
        oldVersion,
        { timeout: 15000 }
      )
      .then(() => next.evaluate(() => caches.keys()), () => next.evaluate(() => caches.keys()));
    check(swapped.length === 1 && swapped[0] !== oldVersion, `the new build's cache replaces the old one whole (${swapped})`);
    await next.reload();
    check(await waitScreen(next, 'a2'), 'the new build starts');
    const now = await next.evaluate(() => fetch('canvas.js').then((r) => r.text()));
    check(now.includes('second build'), 'and serves the new build\'s files');
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures()) {
  console.error(`phone_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('phone_test: all checks passed');
