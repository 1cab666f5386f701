// The page converting one file in headless Chromium, several times: the engine's own time in
// the worker (from the batch table's row) and the whole time from the pick to the finished page.
// A first conversion, the browser's compiler still at work on the engine, is timed apart, as the
// native side's benchmark reports its steady state.
// Prints one JSON line: {"first_ms": N, "engine_ms": [...], "page_ms": [...]}.
// Usage: node PageBench.js PAGE FILE RUNS   (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');

const [page, file, runs] = [path.resolve(process.argv[2]), path.resolve(process.argv[3]),
                            Number(process.argv[4] || 5)];

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const tab = await browser.newPage();
  await tab.goto(`file://${page}`);
  const convert = async () => {
    const started = Date.now();
    await tab.setInputFiles('#files', [file]);
    // Checked at every frame: waitForSelector polls at growing intervals, up to half a second
    // apart, and would count part of its own waiting as the page's time.
    await tab.waitForFunction(
        () => document.querySelector('body[data-state="idle"] #batch-rows tr[data-milliseconds]'),
        null, { polling: 'raf', timeout: 300000 });
    return [Date.now() - started,
            Number(await tab.getAttribute('#batch-rows tr', 'data-milliseconds'))];
  };
  const [first] = await convert();
  const engine = [], whole = [];
  for (let run = 0; run < runs; ++run) {
    const [pageMs, engineMs] = await convert();
    whole.push(pageMs);
    engine.push(engineMs);
  }
  await browser.close();
  console.log(JSON.stringify({ first_ms: first, engine_ms: engine, page_ms: whole }));
})().catch((error) => {
  console.error(`page-bench: ${error.stack || error}`);
  process.exit(1);
});
