// Batch pages against checkers from outside the project: axe-core finds no serious or critical
// WCAG 2.1 A or AA problem in any, and the Nu HTML Checker no error.
// Usage: node ReportCheckers.js PAGE...   (playwright-core, axe-core and vnu-jar on NODE_PATH)
'use strict';
const assert = require('assert');
const path = require('path');
const { chromium } = require('playwright-core');
const { axeProblems, vnuErrors } = require('../web/OutsideCheckers');

const pages = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, bypassCSP: true });
  const page = await context.newPage();
  for (const file of pages) {
    await page.goto(`file://${file}`);
    assert.deepStrictEqual(await axeProblems(page), [], `axe-core on ${file}`);
  }
  await browser.close();
  assert.deepStrictEqual(vnuErrors(pages), [], 'the Nu HTML Checker');
  console.log(`report-checkers: axe-core and the Nu HTML Checker clean over ${pages.length} pages`);
}

main().catch((error) => {
  console.error(`report-checkers: ${error.stack || error}`);
  process.exit(1);
});
