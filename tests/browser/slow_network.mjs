// A measured run, not a test: how long a phone on a slow connection waits for the loader's first
// frame. Chromium's network emulation (1.6 Mbit/s down, 150 ms latency, cache off) over CDP.
// Usage: node slow_network.mjs WEB_DIR [RUNS]
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from './static_server.mjs';

const dir = process.argv[2];
const runs = Number(process.argv[3] || 3);
if (!dir || !existsSync(`${dir}/twelve-rooms.wasm`)) {
  console.error(`slow_network: no built page in ${dir}`);
  process.exit(2);
}
const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: 150,
      downloadThroughput: (1.6e6 / 8),
      uploadThroughput: (0.75e6 / 8),
    });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.trFirstFrameAt, null, { timeout: 120000, polling: 50 });
    const t = await page.evaluate(() => window.trFirstFrameAt);
    const bar = await page.evaluate(() => !!document.querySelector('progress, #progress'));
    times.push(t);
    console.log(`run ${i + 1}: first frame at ${(t / 1000).toFixed(2)} s after navigation, ${(bytes / 1024).toFixed(0)} KiB on the wire${bar ? ', progress bar on the page' : ''}`);
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`median: ${(times[Math.floor(times.length / 2)] / 1000).toFixed(2)} s`);
} finally {
  await browser.close();
  server.close();
}
