// Two tabs on one record. With the browser's locks, the second tab says the game is open
// elsewhere instead of starting, and takes over with the first tab's progress once that closes.
// Without them (an older browser), both run, and a tab never saves over a record another tab
// wrote since it loaded.
// Usage: node two_tabs_test.mjs WEB_DIR (the built page's folder).
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('two_tabs_test');
const RECORD = 'cvsrds20689736';

// The page's own test hooks, for one tab.
function tab(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const waitScreen = (label, timeout = 20000) =>
    page.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout }).then(
      () => true,
      () => false
    );
  const tap = async (path) => {
    await page.waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout: 10000 });
    const at = await page.evaluate((p) => window.trTest.tapPoint(p), path);
    await page.touchscreen.tap(at.clientX, at.clientY);
  };
  const face = () => page.evaluate(() => window.trTest.clip('play_btn')?.frame ?? 0);
  const record = () => page.evaluate((k) => window.localStorage.getItem(k), RECORD);
  // From the play page: a new game to the game page, a few seconds of play, home to save.
  const playAndSave = async (who, ms) => {
    await tap('play_btn');
    check(await waitScreen('a3'), `${who}: a new game opens the instruction page`);
    await tap('next_btns');
    check(await waitScreen('a6'), `${who}: the game page opens`);
    await page.waitForTimeout(ms);
    await tap('HOMEBTN');
    check(await waitScreen('a2'), `${who}: home leads back to the play page`);
  };
  return { page, errors, waitScreen, tap, face, record, playAndSave };
}

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
const options = { viewport: { width: 732, height: 412 }, hasTouch: true, isMobile: true };
try {
  {
    const context = await browser.newContext(options);
    const a = tab(await context.newPage());
    await a.page.goto(url);
    check(await a.waitScreen('a2'), 'the first tab starts and reaches the play page');
    await a.playAndSave('first tab', 1500);
    const saved = await a.record();
    check(saved !== null && (await a.face()) === 2, 'the first tab saved a game to continue');

    const b = tab(await context.newPage());
    await b.page.goto(url);
    const elsewhere = await b.page
      .waitForSelector('#status[data-elsewhere]', { timeout: 10000 })
      .then((s) => s.textContent(), () => '');
    check(/open in another tab/.test(elsewhere), `the second tab says the game is open elsewhere ("${elsewhere}")`);
    await b.page.waitForTimeout(1500);
    check((await b.page.evaluate(() => window.trTest.screen())) === '', 'the second tab does not start the game');
    check((await b.record()) === saved, "the first tab's record is untouched");

    await a.page.close();
    check(await b.waitScreen('a2', 30000), 'once the first tab closes, the second one starts');
    check((await b.face()) === 2, "the second tab offers to continue the first tab's game");
    check(await b.page.evaluate(() => !document.getElementById('status').hasAttribute('data-elsewhere')),
          'the open-elsewhere message is gone');
    check(a.errors.length + b.errors.length === 0, `no script errors${[...a.errors, ...b.errors].map((e) => ': ' + e).join('')}`);
    await context.close();
  }
  {
    // A browser without locks: both tabs run on the one record.
    const context = await browser.newContext(options);
    await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const a = tab(await context.newPage());
    const b = tab(await context.newPage());
    await a.page.goto(url);
    await b.page.goto(url);
    check((await a.waitScreen('a2')) && (await b.waitScreen('a2')), 'without locks both tabs start');
    await b.playAndSave('tab B', 3000);
    const fromB = await b.record();
    check(fromB !== null, 'tab B saved');
    // Tab A loaded before B saved; its older game must not replace B's.
    await a.playAndSave('tab A', 500);
    check((await a.record()) === fromB, "tab A's later save leaves tab B's record in place");
    await b.page.reload();
    check(await b.waitScreen('a2'), 'tab B reloads');
    check((await b.face()) === 2 && (await b.record()) === fromB, "tab B's progress survives");
    check(a.errors.length + b.errors.length === 0, `no script errors${[...a.errors, ...b.errors].map((e) => ': ' + e).join('')}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
if (failures()) {
  console.error(`two_tabs_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('two_tabs_test: all checks passed');
