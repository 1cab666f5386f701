// The page as the Windows ZIP gives it: opened from the unpacked folder in headless Chromium, the
// sample picked from beside it, and each table downloaded and held byte for byte against the
// committed ones.
// Usage: node ZipPageTest.js PAGE SAMPLE TABLES   (TABLES holds cam1.OPN, cam1.CLS, cam1.S96;
// playwright-core on NODE_PATH)
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [pagePath, sample, tables] = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext({ acceptDownloads: true });
    const requests = [];
    context.on('request', (r) => { if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url()); });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(`file://${pagePath}`);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                         page.click('label[for="files"]')]);
    await chooser.setFiles([sample]);
    await page.waitForFunction(() => document.body.dataset.state === 'idle' &&
        document.querySelector('#batch-rows tr td:nth-child(2)')?.textContent === 'converted',
                               null, { timeout: 120000 });
    await page.click('#batch-rows tr:nth-child(1) button');
    const base = path.basename(sample, '.txt');
    for (const [index, suffix] of ['OPN', 'CLS', 'S96'].entries()) {
      const [item] = await Promise.all([page.waitForEvent('download'),
                                        page.click(`#download-${index}`)]);
      const name = item.suggestedFilename();
      assert.strictEqual(name, `${base}.${suffix}`);
      const bytes = fs.readFileSync(await item.path());
      assert.ok(bytes.equals(fs.readFileSync(path.join(tables, name))), `${name} differs`);
      await page.waitForTimeout(250);  // a person's pace between downloads (see PageTest.js)
      console.log(`the page from the ZIP: ${name} as liftconv writes it`);
    }
    assert.deepStrictEqual(problems, [], 'errors in the page');
    assert.deepStrictEqual(requests, [], 'requests beyond the page');
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
