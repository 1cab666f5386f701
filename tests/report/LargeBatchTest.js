// A large batch's page in headless Chromium: its plots, held as text, are set in as their
// sections come near the window (not all at once), a file picked in the table shows its plot,
// and printing sets in every one.
// Usage: node LargeBatchTest.js PAGE FILES   (playwright-core on NODE_PATH; PAGE holds FILES
// converted files held against a master)
'use strict';
const assert = require('assert');
const path = require('path');
const { chromium } = require('playwright-core');

const page = path.resolve(process.argv[2]);
const files = Number(process.argv[3]);

async function main() {
  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const tab = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  const problems = [];
  tab.on('pageerror', (e) => problems.push(e.message));
  await tab.goto(`file://${page}`);
  const drawn = () => tab.$$eval('section svg', (svgs) => svgs.length);
  await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const atFirst = await drawn();
  assert.ok(atFirst < files / 2, `${atFirst} of ${files} plots drawn at once`);

  const last = `f${files}`;
  await tab.click(`table.files a[href="#${last}"]`);
  await tab.waitForSelector(`#${last} svg`, { timeout: 10000 });
  assert.strictEqual(await tab.textContent(`#${last} svg title`), await tab.textContent(`#${last} h2`));

  await tab.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  assert.strictEqual(await drawn(), files + 1, 'every plot and the overlay before printing');
  assert.strictEqual(await tab.$$eval('script[type="text/x-liftconv-plot"]', (s) => s.length), 0);
  assert.deepStrictEqual(problems, [], 'errors in the page');
  await browser.close();
  console.log(`large-batch-test: ${atFirst} of ${files} plots drawn at first, the rest as they come near, ` +
              'all before printing');
}

main().catch((error) => {
  console.error(`large-batch-test: ${error.stack || error}`);
  process.exit(1);
});
