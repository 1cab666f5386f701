// Batch pages at 200% zoom in a window 1280 pixels wide (640 CSS pixels, each two device
// pixels), and at 400% (320, the width WCAG 2.1's reflow rule names): nothing makes the page
// scroll sideways. A table wider than the window scrolls in a box of its own, which Tab reaches
// and the arrow keys scroll, so that every column can still be read. Saves a screenshot of the
// first page at 200% beside it (NAME-200.png).
// Usage: node ReflowTest.js PAGE...   (playwright-core on NODE_PATH)
'use strict';
const assert = require('assert');
const path = require('path');
const { chromium } = require('playwright-core');

const pages = process.argv.slice(2).map((p) => path.resolve(p));

// The elements that reach beyond the window's right edge when the page scrolls sideways.
async function sidewaysScroll(tab) {
  return tab.evaluate(() => {
    const root = document.documentElement;
    if (root.scrollWidth <= root.clientWidth) return [];
    return Array.from(document.body.querySelectorAll('*'))
        .filter((e) => e.getBoundingClientRect().right > root.clientWidth + 1)
        .slice(0, 10).map((e) => `${e.tagName.toLowerCase()}#${e.id}.${e.getAttribute('class')}`);
  });
}

// Each table too wide for the window: the box that scrolls it, as a named region that Tab
// reaches, and how far the right arrow key scrolls it once it has the focus.
async function wideTables(tab) {
  const boxes = await tab.evaluate(() => Array.from(document.querySelectorAll('table'))
      .filter((t) => t.getBoundingClientRect().width > document.documentElement.clientWidth)
      .map((t, i) => {
        const box = t.parentElement;
        box.dataset.reflowBox = String(i);
        return { table: t.className, scrolls: getComputedStyle(box).overflowX === 'auto',
                 region: box.getAttribute('role'), name: box.getAttribute('aria-label'),
                 tab: box.tabIndex, wider: box.scrollWidth > box.clientWidth };
      }));
  for (let i = 0; i < boxes.length; ++i) {
    const box = tab.locator(`[data-reflow-box="${i}"]`);
    await box.focus();
    await tab.keyboard.press('ArrowRight');
    // The browser may scroll smoothly: the box has moved once it starts to.
    boxes[i].scrolled = await tab.waitForFunction((b) => b.scrollLeft > 0, await box.elementHandle(),
                                                  { timeout: 5000 }).then(() => true, () => false);
  }
  return boxes;
}

async function main() {
  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  let tables = 0;
  for (const width of [640, 320]) {
    const context = await browser.newContext({ viewport: { width, height: 900 }, deviceScaleFactor: 1280 / width });
    for (const page of pages) {
      const tab = await context.newPage();
      const problems = [];
      tab.on('pageerror', (e) => problems.push(e.message));
      await tab.goto(`file://${page}`);
      // Every plot held as text set in, as printing sets them in.
      await tab.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
      const at = `${path.basename(page)} at ${width} pixels`;
      assert.deepStrictEqual(await sidewaysScroll(tab), [], `sideways scroll: ${at}`);
      for (const box of await wideTables(tab)) {
        assert.deepStrictEqual(box, { ...box, scrolls: true, region: 'region', tab: 0, wider: true, scrolled: true },
                               `a wide table's box: ${at}`);
        assert.ok(box.name, `the box of table.${box.table} has no name: ${at}`);
        ++tables;
      }
      assert.deepStrictEqual(problems, [], `errors in the page: ${at}`);
      if (width === 640 && page === pages[0]) {
        await tab.screenshot({ path: page.replace(/\.html$/, '-200.png'), fullPage: true });
      }
      await tab.close();
    }
    await context.close();
  }
  await browser.close();
  assert.ok(tables > 0, 'no table was wider than the window: the test shows nothing');
  console.log(`reflow-test: ${pages.length} pages at 200% and 400% without a sideways scroll; ` +
              `${tables} wide tables scrolled in their own boxes`);
}

main().catch((error) => {
  console.error(`reflow-test: ${error.stack || error}`);
  process.exit(1);
});
