// A batch page opened in headless Chromium, several times, each in a fresh tab: the time from
// the start of the navigation to the load event, and to the first frame drawn after it (what a
// person sees). Prints one JSON line: {"bytes": N, "load_ms": [...], "frame_ms": [...]}.
// Usage: node ReportLoadBench.js PAGE RUNS   (playwright-core on NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const page = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 5);

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const load = [], frame = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const tab = await context.newPage();
    await tab.goto(`file://${page}`, { waitUntil: 'load', timeout: 300000 });
    const times = await tab.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const navigation = performance.getEntriesByType('navigation')[0];
        resolve({ load: navigation.loadEventEnd, frame: performance.now() });
      }));
    }));
    load.push(Math.round(times.load));
    frame.push(Math.round(times.frame));
    await context.close();
  }
  await browser.close();
  console.log(JSON.stringify({ bytes: fs.statSync(page).size, load_ms: load, frame_ms: frame }));
})().catch((error) => {
  console.error(`report-load-bench: ${error.stack || error}`);
  process.exit(1);
});
