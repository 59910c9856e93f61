// The storage contract that the desktop's storages run in the unit tests, run on the browser's
// local storage in chromium: every case of the same table, one check each.
// Usage: node storage_test.mjs WEB_DIR (the contract's page is built beside it, in web-tests/).
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';
import { builtPage, check, executablePath, failures } from './harness.mjs';

const dir = join(builtPage('storage_test', '../web-tests/storage_contract.wasm'), '..', 'web-tests');

const server = await serve(dir);
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`http://127.0.0.1:${server.address().port}/storage_contract.html`);
  const finished = await page
    .waitForFunction(() => window.trContract && window.trContract.done, null, { timeout: 20000 })
    .then(() => true, () => false);
  check(finished, `the contract ran to its end${errors.length ? ': ' + errors.join('; ') : ''}`);
  const results = await page.evaluate(() => window.trContract.results);
  check(results.length > 0, 'the contract has cases');
  for (const r of results) check(r.failures === '', `local storage: ${r.name}${r.failures ? '\n  ' + r.failures.trim().replace(/\n/g, '\n  ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures() ? 1 : 0);
