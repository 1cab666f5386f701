// The page against checkers from outside the project and a keyboard: axe-core finds no serious
// or critical WCAG 2.1 A or AA problem with a file open, with the measuring rig open, with a cam
// card shown and with a failed file shown; the Nu HTML Checker finds no error in the page as built nor in the page as
// it stands in those states; every control is reached by Tab and shows that it has the focus;
// at 200% zoom in a window 1280 pixels wide nothing scrolls sideways.
// Usage: node AccessibilityTest.js PAGE OUT   (playwright-core, axe-core and vnu-jar on NODE_PATH)
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { axeProblems, vnuErrors } = require('./OutsideCheckers');

const [pagePath, out] = process.argv.slice(2).map((p) => path.resolve(p));
const pageUrl = `file://${pagePath}`;

// The sample, a file that fails on its third line, and a long name with nowhere to break it.
function writeFiles(folder) {
  fs.mkdirSync(folder, { recursive: true });
  const files = {
    'cam1.txt': fs.readFileSync(path.join(__dirname, '../../examples/cam1.txt')),
    'bad.txt': Buffer.from('0\n1\n1,5\n0\n'),
    'rig-0001-exhaust-lobe-measured-at-half-degree-steps-without-any-break.txt':
        fs.readFileSync(path.join(__dirname, '../../examples/cam1.txt')),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  return Object.keys(files).map((name) => path.join(folder, name));
}

// An intake and an exhaust for the cam card: harmonic lobes 110 degrees apart, one value a degree.
function writeCardFiles(folder) {
  const lobe = (centre) => Array.from({ length: 360 }, (_, angle) => {
    const off = angle - centre;
    return `${(Math.abs(off) < 90 ? 5 * (1 + Math.cos(Math.PI * off / 90)) : 0).toFixed(5)}\n`;
  }).join('');
  const names = { 'intake.txt': lobe(230), 'exhaust.txt': lobe(120) };
  for (const [name, text] of Object.entries(names)) fs.writeFileSync(path.join(folder, name), text);
  return Object.keys(names).map((name) => path.join(folder, name));
}

// The cam card of the pair made and shown, with a checking height, a rocker ratio and lash; the
// batch's master is let go first, as a card is made without one.
async function showCard(page, cardFiles) {
  if (!(await page.$eval('#rig', (details) => details.open))) await page.click('#rig summary');
  if (await page.isVisible('#rig-master-clear')) await page.click('#rig-master-clear');
  await page.fill('#rig-degrees', '1');
  await page.fill('#rig-heights', '1.27');
  await page.fill('#card-rocker', '1.5');
  await page.fill('#card-lash', '0.3');
  await choose(page, 'label[for="card-intake"]', cardFiles[0]);
  await choose(page, 'label[for="card-exhaust"]', cardFiles[1]);
  await page.waitForFunction(() => document.querySelector('#card-exhaust-name').textContent === 'exhaust.txt');
  await page.click('#card-make');
  await page.waitForSelector('#card-shown:not([hidden])');
  await page.waitForFunction(() => document.querySelector('#card').dataset.state === 'idle');
}

async function waitForIdle(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'idle' &&
      !document.querySelector('#batch').hidden &&
      !Array.from(document.querySelectorAll('#batch-rows td:nth-child(2)')).some((td) => td.textContent === 'waiting'),
  null, { timeout: 120000 });
}

async function choose(page, labelSelector, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(labelSelector)]);
  await chooser.setFiles(files);
}

// A batch with a converted and a failed file, the first shown; with `rig`, the measuring rig
// open and a master chosen, so that every control of the page is there.
async function openBatch(page, files, rig) {
  await page.goto(pageUrl);
  if (rig) {
    await page.click('#rig summary');
    await choose(page, 'label[for="rig-master"]', files[0]);
  }
  await choose(page, 'label[for="files"]', files);
  await waitForIdle(page);
}

async function showFile(page, name) {
  await page.click(`#batch-rows button:text-is("${name}")`);
}

// Every control the page shows: a number in data-control for each, the radios of a group sharing
// one (Tab stops at the group, the arrows move in it). Then Tab once round the page; at each stop a picture of the control and its surroundings, to be held against
// the same place with nothing focused.
async function tabThrough(page) {
  const controls = await page.evaluate(() => {
    const shown = (e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0 &&
                         !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden' &&
                         !e.closest('details:not([open]) > :not(summary)');
    const groups = new Map();
    const names = [];
    for (const e of document.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]')) {
      if (!shown(e)) continue;
      const key = e.type === 'radio' ? `radio ${e.name}` : null;
      if (key && groups.has(key)) {
        e.dataset.control = groups.get(key);
        continue;
      }
      e.dataset.control = String(names.length);
      if (key) groups.set(key, e.dataset.control);
      names.push(key || e.id || e.getAttribute('aria-label') || e.textContent.trim() || e.outerHTML.slice(0, 60));
    }
    return names;
  });
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.focus('body');
  const stops = [];
  for (let i = 0; i < controls.length * 2 + 5; ++i) {
    await page.keyboard.press('Tab');
    const stop = await page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body || e.dataset.control === undefined) return null;
      // The ring of a control too small to see (the file inputs) is its surroundings'.
      let box = e;
      while (box.parentElement && (box.getBoundingClientRect().width < 8 || box.getBoundingClientRect().height < 8)) {
        box = box.parentElement;
      }
      const r = box.getBoundingClientRect();
      return { control: Number(e.dataset.control), scrollX: window.scrollX, scrollY: window.scrollY,
               clip: { x: Math.max(0, r.left - 6), y: Math.max(0, r.top - 6), width: r.width + 12, height: r.height + 12 } };
    });
    if (stop === null) continue;  // the browser's own stop between the page's last and first
    if (stops.length > 0 && stop.control === stops[0].control) break;  // round once
    stop.picture = await page.screenshot({ clip: stop.clip });
    stops.push(stop);
  }
  const reached = new Set(stops.map((s) => s.control));
  const missed = controls.filter((name, index) => !reached.has(index));
  assert.deepStrictEqual(missed, [], `Tab never reaches: ${missed.join(' | ')}`);

  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const unmarked = [];
  for (const stop of stops) {
    await page.evaluate(([x, y]) => window.scrollTo(x, y), [stop.scrollX, stop.scrollY]);
    const plain = await page.screenshot({ clip: stop.clip });
    if (plain.equals(stop.picture)) unmarked.push(controls[stop.control]);
  }
  assert.deepStrictEqual(unmarked, [], `no sign of the focus on: ${unmarked.join(' | ')}`);
  return controls.length;
}

// The elements that reach beyond the window's right edge when the page scrolls sideways.
async function sidewaysScroll(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    if (root.scrollWidth <= root.clientWidth) return [];
    return Array.from(document.body.querySelectorAll('*'))
        .filter((e) => e.getBoundingClientRect().right > root.clientWidth + 1)
        .slice(0, 10).map((e) => `${e.tagName.toLowerCase()}#${e.id}.${e.className}`);
  });
}

async function main() {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const files = writeFiles(path.join(out, 'files'));
  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  // The checker is put into the page by the test, past the page's own content policy.
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, bypassCSP: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));

  const snapshots = [];
  const check = async (state) => {
    assert.deepStrictEqual(await axeProblems(page), [], `axe-core, ${state}`);
    const file = path.join(out, `${state.replace(/\W+/g, '-')}.html`);
    fs.writeFileSync(file, await page.content());
    snapshots.push(file);
  };
  await openBatch(page, files, false);
  await check('a file open');
  await showFile(page, 'bad.txt');
  await page.waitForSelector('#error:not([hidden])');
  await check('a failed file');
  await openBatch(page, files, true);
  await check('the rig open');
  const cardFiles = writeCardFiles(path.join(out, 'files'));
  await showCard(page, cardFiles);
  await waitForIdle(page);  // the batch, converted again with the degrees per line
  await check('a cam card shown');
  await showFile(page, 'cam1.txt');
  const controls = await tabThrough(page);

  const errors = vnuErrors([pagePath, ...snapshots]);
  assert.deepStrictEqual(errors, [], 'the Nu HTML Checker');

  // 200% in a window 1280 pixels wide: 640 CSS pixels, each two device pixels.
  const zoomed = await browser.newContext({ viewport: { width: 640, height: 900 }, deviceScaleFactor: 2 });
  const zoomedPage = await zoomed.newPage();
  await openBatch(zoomedPage, files, true);
  await showCard(zoomedPage, cardFiles);
  await waitForIdle(zoomedPage);
  for (const name of ['cam1.txt', 'bad.txt', path.basename(files[2])]) {
    await showFile(zoomedPage, name);
    assert.deepStrictEqual(await sidewaysScroll(zoomedPage), [], `sideways scroll at 200% with ${name} shown`);
  }
  await zoomedPage.screenshot({ path: path.join(out, 'page-200-rig.png'), fullPage: true });
  await zoomed.close();

  assert.deepStrictEqual(problems, [], 'errors in the page');
  await browser.close();
  console.log(`accessibility-test: axe-core clean in 4 states, the Nu HTML Checker clean over the page and ` +
              `${snapshots.length} states, ${controls} controls reached by Tab with their focus shown, ` +
              'no sideways scroll at 200%');
}

main().catch((error) => {
  console.error(`accessibility-test: ${error.stack || error}`);
  process.exit(1);
});
