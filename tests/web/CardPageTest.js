// The page's cam card in headless Chromium, used as a person uses it: an intake and an exhaust
// chosen (or one export), the rig's and the card's fields filled in, the card made. Every card is
// held to `liftconv --card --json` on the same files with the same options, number for number
// (both come from the same code), its text download to `liftconv --card`'s, its drawings to
// `liftconv --card --plot`'s, byte for byte, and the refusals to
// the command line's in substance. Screenshots of a card at 100% and 200% in OUT.
// Usage: node CardPageTest.js PAGE LIFTCONV OUT   (playwright-core on NODE_PATH)
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [pagePath, liftconv, out] = process.argv.slice(2).map((p) => path.resolve(p));
const pageUrl = `file://${pagePath}`;

// A harmonic lobe, (1 - cos) over `duration` cam degrees, `peak` high, centred on `centre`;
// zero elsewhere. Read round the turn, so that a lobe may straddle 0/360.
function lift(angle, centre, { duration = 180, peak = 10 } = {}) {
  const off = ((angle - centre + 540) % 360) - 180;
  if (Math.abs(off) >= duration / 2) return 0;
  return peak * (1 + Math.cos(2 * Math.PI * off / duration)) / 2;
}

// The fixtures, small and made here: lines of lift at 1 degree, an export of three columns every
// half degree after a header, and whole turns of an angle and a lift.
function fixtures() {
  const lines = (count, line) => Buffer.from(Array.from({ length: count }, (_, i) => `${line(i)}\n`).join(''));
  const oneColumn = (centre, options) => lines(360, (i) => lift(i, centre, options).toFixed(6));
  const turn = (centre) => lines(360, (angle) => `${angle}\t${lift(angle, centre).toFixed(6)}`);
  return {
    'intake.txt': oneColumn(230),
    'exhaust.txt': oneColumn(120),
    // Its closing flank is the steeper: the events come from each flank on its own.
    'short-exhaust.txt': oneColumn(120, { peak: 8 }),
    'bad.txt': Buffer.from('0\n1\n1,5\n0\n'),
    'one-line.txt': Buffer.from('0\t5\t5\n'),
    'export.txt': Buffer.concat([Buffer.from('Angle\tIntake\tExhaust\n'),
      // A dip below zero on the exhaust's line 12 (after the header): a warning that names it.
      lines(720, (i) => `${(i / 2).toFixed(1)}\t${lift(i / 2, 235).toFixed(6)}\t${i === 10 ? '-0.010000' : lift(i / 2, 127).toFixed(6)}`)]),
    // Centres at 40 and 290: 110 apart across the index mark, the intake across the file's end.
    'intake-turn.txt': turn(40),
    'exhaust-turn.txt': turn(290),
  };
}

// The cases: the page's fields and the command line's options for the same card.
const Cases = [
  { label: 'two harmonic lobes 110 apart', files: ['intake.txt', 'exhaust.txt'],
    fields: { '#rig-degrees': '1' }, options: ['--degrees-per-line', '1'] },
  { label: '4 degrees advanced, a rocker with lash, a checking height',
    files: ['intake.txt', 'exhaust.txt'],
    fields: { '#rig-degrees': '1', '#rig-heights': '1.27', '#card-icl': '106', '#card-rocker': '1.5',
              '#card-lash': '0.3' },
    options: ['--degrees-per-line', '1', '--checking-height', '1.27', '--intake-centreline', '106',
              '--rocker-ratio', '1.5', '--lash', '0.3'] },
  { label: 'one export of three columns', files: ['export.txt'], warns: true,
    fields: { '#rig-columns': '1,2,3', '#rig-heights': '0.5 1' },
    options: ['--columns', '1,2,3', '--checking-height', '0.5', '--checking-height', '1'] },
  { label: 'whole turns whose centres straddle 0/360', files: ['intake-turn.txt', 'exhaust-turn.txt'],
    fields: { '#rig-columns': '1,2', '#rig-step': '1', '#rig-heights': '0.05' }, turn: true,
    options: ['--columns', '1,2', '--resample', '1', '--turn', '--checking-height', '0.05'] },
];

// The refusals: the page's message and the command line's say the same thing (`substance`); a
// refusal of a setting is worded once, so where it names no other setting, the words after the
// page's label are those after liftconv's option (`same`).
const Refusals = [
  { label: 'a rocker ratio of 0', files: ['intake.txt', 'exhaust.txt'],
    fields: { '#rig-degrees': '1', '#card-rocker': '0' }, options: ['--degrees-per-line', '1', '--rocker-ratio', '0'],
    page: "Rocker ratio: needs a number above zero and up to 10, not '0'", substance: [/rocker.ratio/i, /'0'|\b0\b/], same: true },
  { label: 'a height the exhaust does not reach', files: ['intake.txt', 'short-exhaust.txt'],
    fields: { '#rig-degrees': '1', '#rig-heights': '9' }, options: ['--degrees-per-line', '1', '--checking-height', '9'],
    page: 'the exhaust lobe does not reach 9: no events at 9', substance: [/the exhaust lobe does not reach 9: no events at 9/] },
  { label: 'no degrees', files: ['intake.txt', 'exhaust.txt'], fields: {}, options: [],
    page: 'Cam card: needs "Degrees per line", "Columns" or "Whole turn": its angles are in degrees',
    substance: [/its angles are in degrees/] },
  { label: 'one file with two columns', files: ['export.txt'], fields: { '#rig-columns': '1,2' }, options: ['--columns', '1,2'],
    page: "Cam card: needs two files, the intake's and the exhaust's, not 1", substance: [/exhaust/], same: true },
  { label: 'two files with three columns', files: ['export.txt', 'export.txt'], fields: { '#rig-columns': '1,2,3' },
    options: ['--columns', '1,2,3'],
    page: 'Cam card: with "Columns" ANGLE,INTAKE,EXHAUST reads one export, not 2 files',
    substance: [/ANGLE,INTAKE,EXHAUST/, /one export/] },
  // The batch's motion curves and smoothing are refused for the card as liftconv refuses them.
  { label: 'motion curves', files: ['intake.txt', 'exhaust.txt'], fields: { '#rig-degrees': '1' }, motion: true,
    options: ['--degrees-per-line', '1', '--motion'],
    page: 'Motion curves: cannot be used with "Cam card"', substance: [/cannot be used with/] },
  { label: 'a smoothing window', files: ['intake.txt', 'exhaust.txt'], fields: { '#rig-degrees': '1', '#rig-smooth': '5' },
    options: ['--degrees-per-line', '1', '--smooth', '5'],
    page: 'Smoothed over: cannot be used with "Cam card"', substance: [/cannot be used with/] },
  // A file that fails fails the card with its line, as liftconv prints it.
  { label: 'an exhaust that fails on its third line', files: ['intake.txt', 'bad.txt'], fields: { '#rig-degrees': '1' },
    options: ['--degrees-per-line', '1'], status: 1,
    page: "bad.txt:3: '1,5' is not a valid floating point value", substance: [/^bad\.txt:3: '1,5' is not a valid floating point value$/m] },
  // A lobe of one line has no flanks to give events.
  { label: 'one export of one line', files: ['one-line.txt'], fields: { '#rig-columns': '1,2,3' },
    options: ['--columns', '1,2,3'], status: 1,
    page: 'one-line.txt: one line is no lobe for a cam card', substance: [/^one-line\.txt: one line is no lobe for a cam card$/m] },
];

function runCard(folder, options, files, json) {
  return childProcess.spawnSync(liftconv, ['--card', ...(json ? ['--json'] : []), ...options, '--', ...files],
                                { cwd: folder, maxBuffer: 1 << 24 });
}

async function choose(page, selector, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(selector)]);
  await chooser.setFiles(file);
}

// The case's fields filled in (every other field of the card and the rig cleared), its files
// chosen, and the card made; the card's section once it is done.
async function makeCard(page, folder, run) {
  if (!(await page.$eval('#rig', (details) => details.open))) await page.click('#rig summary');
  for (const field of ['#rig-columns', '#rig-degrees', '#rig-heights', '#rig-step', '#rig-smooth', '#card-rocker',
                       '#card-lash', '#card-icl']) {
    await page.fill(field, run.fields[field] || '');
  }
  await (run.turn ? page.check('#rig-turn') : page.uncheck('#rig-turn'));
  await (run.motion ? page.check('#rig-motion') : page.uncheck('#rig-motion'));
  await choose(page, 'label[for="card-intake"]', path.join(folder, run.files[0]));
  await page.waitForFunction((name) => document.querySelector('#card-intake-name').textContent === name, run.files[0]);
  if (run.files.length > 1) {
    await choose(page, 'label[for="card-exhaust"]', path.join(folder, run.files[1]));
    await page.waitForFunction((name) => document.querySelector('#card-exhaust-name').textContent === name, run.files[1]);
  } else if (await page.isVisible('#card-exhaust-clear')) {
    await page.click('#card-exhaust-clear');
  }
  await page.click('#card-make');
  await page.waitForFunction(() => document.querySelector('#card').dataset.state === 'idle');
  return page.evaluate(() => ({
    error: document.querySelector('#card-error').hidden ? null : document.querySelector('#card-error').textContent,
    json: document.querySelector('#card-table').dataset.json,
    shown: !document.querySelector('#card-shown').hidden,
    rows: Array.from(document.querySelectorAll('#card-rows tr'), (row) => Array.from(row.cells, (c) => c.textContent)),
    warnings: Array.from(document.querySelectorAll('#card-warnings li'), (item) => item.textContent),
  }));
}

async function download(page, selector) {
  const [item] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const bytes = fs.readFileSync(await item.path());
  await page.waitForTimeout(250);  // a person's pace between downloads (see PageTest.js)
  return { name: item.suggestedFilename(), bytes };
}

async function main() {
  fs.rmSync(out, { recursive: true, force: true });
  const folder = path.join(out, 'files');
  fs.mkdirSync(folder, { recursive: true });
  fs.mkdirSync(path.join(out, 'plots'));
  for (const [name, bytes] of Object.entries(fixtures())) fs.writeFileSync(path.join(folder, name), bytes);

  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  const requests = [];
  context.on('request', (r) => { if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url()); });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (/Content Security Policy/.test(m.text())) problems.push(m.text()); });
  await page.goto(pageUrl);
  await page.click('label:has(#decimal-point)');

  for (const run of Cases) {
    const shown = await makeCard(page, folder, run);
    assert.strictEqual(shown.error, null, `${run.label}: the page refused the card`);
    const native = runCard(folder, run.options, run.files, true);
    assert.ok(native.status === 0 || native.status === 1, `${run.label}: liftconv exited ${native.status}: ${native.stderr}`);
    const expected = JSON.parse(native.stdout.toString('utf8'));
    assert.deepStrictEqual(JSON.parse(shown.json), expected.card, `${run.label}: the card`);
    assert.strictEqual(expected.warnings.length > 0, Boolean(run.warns), `${run.label}: warnings ${native.stderr}`);
    assert.deepStrictEqual(shown.warnings, expected.warnings.map((w) => `${w.file} line ${w.line}: ${w.message}`),
                           `${run.label}: the warnings`);
    // The card's text, downloaded, is liftconv's, and the table shows its cells.
    const text = await download(page, '#card-download-text');
    assert.strictEqual(text.name, `${path.basename(run.files[0], '.txt')}-card.txt`);
    const plain = runCard(folder, run.options, run.files, false);
    assert.strictEqual(text.bytes.toString('utf8'), plain.stdout.toString('utf8'), `${run.label}: the card's text`);
    // The drawings: shown, and downloaded as liftconv --card --plot writes them.
    const svg = await download(page, '#card-download-svg');
    assert.strictEqual(svg.name, `${path.basename(run.files[0], '.txt')}-card.svg`);
    const plotted = path.join(out, 'plots', svg.name);
    const plotRun = runCard(folder, [...run.options, '--plot', '-o', plotted.replace(/\.svg$/, '')], run.files, false);
    assert.ok(plotRun.status === 0 || plotRun.status === 1, `${run.label}: liftconv --plot: ${plotRun.stderr}`);
    assert.ok(svg.bytes.equals(fs.readFileSync(plotted)), `${run.label}: the drawings differ from liftconv's`);
    const labels = await page.$$eval('#card-plot svg text', (texts) => texts.map((t) => t.textContent));
    for (const event of ['IVO', 'IVC', 'EVO', 'EVC', 'TDC', 'BDC']) {
      assert.ok(labels.some((label) => label.startsWith(event)), `${run.label}: no ${event} in the drawings`);
    }
    const lines = plain.stdout.toString('utf8').split('\n');
    for (const row of shown.rows) {
      assert.ok(lines.some((line) => line.startsWith(row[0]) && row.slice(1).every((c) => line.includes(c))),
                `${run.label}: the row ${JSON.stringify(row)} is not in liftconv's card`);
    }
    // Every line but the two that name the files and the table's heading is a row of the table.
    assert.strictEqual(shown.rows.length, lines.filter((line) => line !== '').length - 3, `${run.label}: the rows`);
    console.log(`card-page-test: ${run.label}: LSA ${expected.card.lsa}, the same card as liftconv --card`);
  }
  await page.screenshot({ path: path.join(out, 'card-100.png'), fullPage: true });

  for (const run of Refusals) {
    const shown = await makeCard(page, folder, run);
    assert.strictEqual(shown.error, run.page, `${run.label}: the page's message`);
    assert.ok(!shown.shown, `${run.label}: a card is still shown`);
    assert.strictEqual(await page.$$eval('#card-plot svg', (svgs) => svgs.length), 0, `${run.label}: drawings`);
    const native = runCard(folder, run.options, run.files, true);
    assert.strictEqual(native.status, run.status || 2, `${run.label}: liftconv exited ${native.status}`);
    assert.strictEqual(native.stdout.length, 0, `${run.label}: liftconv wrote ${native.stdout}`);
    const said = native.stderr.toString('utf8');
    for (const substance of run.substance) {
      assert.match(said, substance, `${run.label}: liftconv's message`);
      assert.match(shown.error, substance, `${run.label}: the page's message`);
    }
    if (run.same) {
      assert.strictEqual(shown.error.replace(/^[^:]*: /, ''), said.split('\n')[0].replace(/^liftconv: option '[^']*' /, ''),
                         `${run.label}: the page's words after its label`);
    }
  }

  // The page keeps no rule of the card: its own script words no refusal and works out no event.
  const pageScripts = await page.$$eval('script:not(#worker-source)', (scripts) => scripts.map((s) => s.textContent).join('\n'));
  for (const rule of ['does not reach', 'above zero', 'BTDC', 'Math.cos']) {
    assert.ok(!pageScripts.includes(rule), `the page's own script holds a card rule: ${rule}`);
  }

  // At 200%: the card with its checking height, in a window half as wide.
  const zoomed = await browser.newContext({ viewport: { width: 640, height: 900 }, deviceScaleFactor: 2 });
  const zoomedPage = await zoomed.newPage();
  await zoomedPage.goto(pageUrl);
  await zoomedPage.click('label:has(#decimal-point)');
  await makeCard(zoomedPage, folder, Cases[1]);
  await zoomedPage.screenshot({ path: path.join(out, 'card-200.png'), fullPage: true });
  await zoomed.close();

  assert.deepStrictEqual(problems, [], 'errors in the page');
  assert.deepStrictEqual(requests, [], 'requests beyond the page');
  await browser.close();
  console.log(`card-page-test: ${Cases.length} cards as liftconv --card makes them, ${Refusals.length} refusals alike`);
}

main().catch((error) => {
  console.error(`card-page-test: ${error.stack || error}`);
  process.exit(1);
});
