// The walkthrough pages as the browser build ships them, on a phone held upright (390 CSS px):
// every page loads with its stylesheet and script, fits the width and keeps its text at 16 px or
// more; a page opened at #step4 marks steps 1 to 3 done and shows step 4 as the one reached,
// with every reveal closed until tapped, the answer last; its link leads back to the game.
// Usage: node walkthrough_test.mjs WEB_DIR (the built page's folder).
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('walkthrough_test', 'docs/walkthrough/level1.html');

const server = await serve(dir);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  const missing = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('response', (r) => {
    // The browser asks for a site icon by itself; the pages do not.
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) missing.push(r.url());
  });

  for (let n = 1; n <= 12; n++) {
    await page.goto(`${base}/docs/walkthrough/level${n}.html`);
    const look = await page.evaluate(() => {
      const sizes = [...document.querySelectorAll('p, summary, h2, .num, a, li')].map(
        (e) => parseFloat(getComputedStyle(e).fontSize));
      return {
        overflow: document.documentElement.scrollWidth - window.innerWidth,
        smallest: Math.min(...sizes),
        styled: getComputedStyle(document.body).backgroundColor !== 'rgba(0, 0, 0, 0)',
        steps: document.querySelectorAll('li.step').length,
      };
    });
    check(look.steps > 0 && look.styled && look.overflow <= 0 && look.smallest >= 16,
          `room ${n}: ${look.steps} steps, styled, fits 390 px (${look.overflow} px over), text at least ${look.smallest} px`);
  }

  await page.goto(`${base}/docs/walkthrough/level3.html#step4`);
  const marks = await page.evaluate(() =>
    [...document.querySelectorAll('li.step')].slice(0, 5).map((s) => ({
      done: s.classList.contains('done'),
      target: s.matches(':target'),
      mark: getComputedStyle(s.querySelector('h2'), '::after').content,
    })));
  check(marks.slice(0, 3).every((m) => m.done && m.mark === '"Done"'), 'steps 1 to 3 say Done');
  check(marks[3].target && !marks[3].done && marks[3].mark === '"Your next step"', 'step 4 says it is the next step');
  check(!marks[4].done && !marks[4].target && marks[4].mark === 'none', 'step 5 has no mark');
  const inView = await page.evaluate(() => {
    const r = document.getElementById('step4').getBoundingClientRect();
    return r.top >= 0 && r.top < window.innerHeight;
  });
  check(inView, 'the page opens scrolled to step 4');

  const reveals = () => page.$$eval('#step4 details', (ds) => ds.map((d) => [d.querySelector('summary').textContent, d.open]));
  const closed = await reveals();
  check(closed.length === 3 && closed.every(([, open]) => !open) && closed[2][0] === 'The answer',
        'its three reveals are closed, the answer last');
  const summary = await page.$('#step4 details:nth-of-type(2) summary');
  const box = await summary.boundingBox();
  check(box.height >= 44, `a reveal's tap area is ${box.height} px high`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const opened = (await reveals()).map(([, open]) => open);
  check(opened[0] === false && opened[1] === true && opened[2] === false, 'a tap opens that reveal alone');

  await page.evaluate(() => { location.hash = '#step6'; });
  const moved = await page
    .waitForFunction(() => document.getElementById('step5').classList.contains('done'), null, { timeout: 5000 })
    .then(() => true, () => false);
  check(moved, 'a new step in the address marks the steps before it done');

  await page.click('p.back a >> nth=0');
  await page.waitForLoadState('load');
  check(new URL(page.url()).pathname === '/index.html', `"Back to the game" leads to the game page (${page.url()})`);
  const drawn = await page
    .waitForFunction(() => window.trFirstFrameAt, null, { timeout: 15000 })
    .then(() => true, () => false);
  check(drawn, 'the game draws its first frame');

  check(missing.length === 0, `every file the pages ask for is shipped${missing.length ? ': ' + missing[0] : ''}`);
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors[0] : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures()) {
  console.error(`walkthrough_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('walkthrough_test: all checks passed');
