// A session played in chromium by taps is recorded through the page's hook, replayed headless by
// the desktop build's program from an empty record, and ends in the same state: the replay's own
// expect lines hold, and it leaves the record the page saved, byte for byte.
// A record with a NUL in it is reported as damaged, with the place, not taken for an empty one.
// Usage: node record_test.mjs WEB_DIR [PROGRAM] (PROGRAM: the desktop build's twelve-rooms;
// TR_PROGRAM or build/default/twelve-rooms when not given; the replay half is skipped without).
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = builtPage('record_test');
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const program = process.argv[3] || process.env.TR_PROGRAM || join(root, 'build', 'default', 'twelve-rooms');

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
const work = mkdtempSync(join(tmpdir(), 'twelve-rooms-record-'));
try {
  const context = await browser.newContext({ viewport: { width: 732, height: 412 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const waitScreen = (label) =>
    page.waitForFunction((l) => window.trTest && window.trTest.screen() === l, label, { timeout: 20000 }).then(
      () => true,
      () => false
    );
  const tap = async (path) => {
    await page.waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout: 10000 });
    const at = await page.evaluate((p) => window.trTest.tapPoint(p), path);
    await page.touchscreen.tap(at.clientX, at.clientY);
  };
  await page.goto(url);
  check(await waitScreen('a2'), 'the page reaches the play page');
  await tap('play_btn');
  check(await waitScreen('a3'), 'a new game opens the instruction page');
  await tap('next_btns');
  check(await waitScreen('a6'), 'the game page opens');
  await page.waitForTimeout(1200);
  await page.touchscreen.tap(400, 230);  // somewhere in the room
  await page.waitForTimeout(800);
  await tap('HOMEBTN');
  check(await waitScreen('a2'), 'home saves and leads to the play page');
  const session = await page.evaluate(() => window.trTest.recording());
  const saved = await page.evaluate(() => window.localStorage.getItem('cvsrds20689736'));
  check(/^press play_btn$/m.test(session) && /^expect score == \d+$/m.test(session),
        'the recording holds the taps and the state at home');
  const file = join(work, 'session.replay');
  writeFileSync(file, session);

  if (!existsSync(program)) {
    console.log(`record_test: SKIPPED the headless replay: no program at ${program}`);
  } else {
    const storage = join(work, 'headless');
    const run = spawnSync(program, ['--headless', '--script', file, '--storage', storage], { encoding: 'utf8' });
    check(run.status === 0, `the recording replays headless${run.status === 0 ? '' : ': ' + run.stderr.trim()}`);
    const record = join(storage, 'cvsrds20689736');
    check(existsSync(record) && readFileSync(record, 'utf8') === saved, 'the replay leaves the record the page saved');
  }
  if (failures()) console.log(session);
  await context.close();

  // A stored record with a NUL inside is damaged, not empty: it is read whole, set aside with
  // the place of the NUL, and the play page offers a new game.
  const damaged = await browser.newContext({ viewport: { width: 732, height: 412 } });
  await damaged.addInitScript(() => {
    if (!sessionStorage.getItem('planted')) {
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('cvsrds20689736', '{"score":\u0000}');
    }
  });
  const bad = await damaged.newPage();
  await bad.goto(url);
  const reached = await bad
    .waitForFunction(() => window.trTest && window.trTest.screen() === 'a2', null, { timeout: 20000 })
    .then(() => true, () => false);
  const aside = await bad.evaluate(() => localStorage.getItem('cvsrds20689736.damaged-1'));
  check(reached && aside !== null && aside.startsWith('# cvsrds20689736: line 1, column 10: expected a value, found byte 0x00'),
        `a record with a NUL is set aside as damaged (${JSON.stringify(aside && aside.split('\n')[0])})`);
  check((await bad.evaluate(() => window.trTest.clip('play_btn')?.frame)) === 1, 'and the play page offers a new game');
  await damaged.close();
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures()) {
  console.error(`record_test: ${failures()} check(s) failed`);
  process.exit(1);
}
console.log('record_test: all checks passed');
