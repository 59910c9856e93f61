// The pages the browser build opens from the canvas, tapped as a finger would: the privacy page
// and the store's rating page from the instruction page, and the room's walkthrough from "?" then
// yes (the page has no video service, so the walkthrough opens at once). The game's own pages come
// from the bundle beside the game, at the step the player has reached; a pop-up the browser does
// not open is logged by the game, which goes on.
// Usage: node pages_test.mjs WEB_DIR (the built page's folder).
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { RoutePlayer } from './route_player.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('pages_test');

// The store's page is answered here: nothing of this test reaches the network.
const kStore = 'https://store.example.com/apps/details?id=twelverooms&show=reviews';

const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext({ viewport: { width: 732, height: 412 }, hasTouch: true, isMobile: true });
  const storeVisits = [];
  await context.route('https://store.example.com/**', (route) => {
    storeVisits.push(route.request().url());
    route.fulfill({ status: 200, contentType: 'text/html', body: '<title>store</title><p>Rate Twelve Rooms</p>' });
  });
  const page = await context.newPage();
  const errors = [];
  const logged = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => logged.push(m.text()));
  const player = new RoutePlayer(page);
  const waitScreen = (label) =>
    page.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout: 20000 }).then(
      () => true,
      () => false
    );
  const tap = (path) => player.tap(path, { line: 0, text: `tap ${path}` });
  // Taps the clip and returns the page that the tap opened (null when none opened in time).
  const tapForPage = async (path) => {
    const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
    await tap(path);
    const p = await opened;
    if (p) await p.waitForLoadState('load').catch(() => {});
    return p;
  };
  const shownPage = async (p) => ({ url: p.url(), h1: await p.textContent('h1').catch(() => '') });

  await page.goto(`${origin}/index.html`);
  check(await waitScreen('a2'), 'the loader leads to the play page');
  await tap('play_btn');
  check(await waitScreen('a3'), 'tapping play opens the instruction page');

  const privacy = await tapForPage('PpBtn');
  if (check(privacy !== null, 'the privacy button opens a new page')) {
    const p = await shownPage(privacy);
    check(p.url === `${origin}/docs/privacy.html`, `it is the privacy page beside the game (${p.url})`);
    check(/privacy/i.test(p.h1), `the privacy page is shown, not an error (${p.h1})`);
    await privacy.close();
  }

  const store = await tapForPage('rateBtn');
  if (check(store !== null, 'the rating button opens a new page')) {
    check(store.url() === kStore, `it is the store's rating page of the app (${store.url()})`);
    await store.close();
  }
  check(storeVisits.length === 1, 'the store page was asked for once, and answered here');

  await tap('next_btns');
  check(await waitScreen('a6'), 'on to the game page');
  await tap('walk_btn');
  const walk = await tapForPage('WALK_PAL/VID_YES');
  if (check(walk !== null, '"?" then yes opens a new page')) {
    const p = await shownPage(walk);
    check(p.url === `${origin}/docs/walkthrough/level1.html#step1`, `it is room 1's walkthrough at its first step (${p.url})`);
    check(/Room 1/.test(p.h1), `the walkthrough of room 1 is shown (${p.h1})`);
    check(await walk.evaluate(async () => (await fetch('walkthrough.css')).ok), 'its stylesheet is in the bundle beside it');
    check(await walk.evaluate(() => window.opener === null), 'the page cannot reach back into the game');
    await walk.close();
  }
  check((await player.waitTappable('WALK_PAL/VID_YES', 300)) === null, 'the walkthrough panel has closed');

  // A pop-up blocker: the game logs it and goes on; its "?" still reacts.
  await page.evaluate(() => {
    window.open = () => null;
  });
  await tap('walk_btn');
  const none = await tapForPage('WALK_PAL/VID_YES');
  check(none === null, 'with pop-ups blocked no page opens');
  const line = 'Page not opened: docs/walkthrough/level1.html#step1: the browser opened no window (a pop-up blocker?)';
  check(logged.filter((l) => l === line).length === 1, `the game logs it once (${logged.filter((l) => l.startsWith('Page not')).join(' | ')})`);
  check((await player.waitTappable('walk_btn', 3000)) !== null, 'the game goes on: "?" can be tapped again');
  check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors[0] : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures()) {
  console.error(`pages_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('pages_test: all checks passed');
