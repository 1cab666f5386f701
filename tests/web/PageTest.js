// The page in headless Chromium, used as a person uses it: files picked and dropped, each table
// and the ZIP downloaded. Every downloaded byte and every error line is held against the native
// `liftconv` on the same files, under both decimal symbols.
// Usage: node PageTest.js PAGE LIFTCONV OUT   (playwright-core and fflate on NODE_PATH)
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const fflate = require('fflate');

const [pagePath, liftconv, out] = process.argv.slice(2).map((p) => path.resolve(p));
const pageUrl = `file://${pagePath}`;
const RandomFiles = Number(process.env.LIFTCONV_WEB_RANDOM_FILES || 150);  // per symbol
const PaneCapacity = 16 * 1024 * 1024;

// Seeded, so that a failure comes back on the next run.
function random(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The sample and files that have hurt converters before: a byte order mark, a NUL, CR-only
// breaks, nothing at all, one bad line, a control character, a bad line too long to quote
// whole, mixed breaks, no final break, names with and without ".txt", a UTF-16 text, and two
// columns read as one.
function hostileFiles() {
  const files = {
    'cam1.txt': fs.readFileSync(path.join(__dirname, '../../examples/cam1.txt')),
    'bom.txt': Buffer.from('\xef\xbb\xbf0\n1\n2\n0\n', 'latin1'),
    'utf16.txt': Buffer.from('\xff\xfe0\x00\n\x00', 'latin1'),
    'columns.csv': Buffer.from('Angle;Lift\n0;0\n1;2\n2;0\n', 'latin1'),
    'nul.txt': Buffer.from('0\n1\n2.5\n1\0\n9\n1,5\n', 'latin1'),
    'cr-only.txt': Buffer.from('0\r1\r3\r2.25\r0\r', 'latin1'),
    'empty.txt': Buffer.alloc(0),
    'bad-line.txt': Buffer.from('0\n1\n1,5\n2\n0\n', 'latin1'),
    'control.txt': Buffer.from('0\n1\x01\n0\n', 'latin1'),
    'long-line.txt': Buffer.from(`0\n1\n${'7'.repeat(150)}x${'8'.repeat(150)}\n0\n`, 'latin1'),
    'mixed.txt': Buffer.from('0\r\n1\n\r2\r\n3.5\n\n1\r0', 'latin1'),
    'overflow.txt': Buffer.from('0\n1e400\n0\n', 'latin1'),
    'negative.txt': Buffer.from('-1\n-2\n-0.5\n', 'latin1'),
    'UPPER.TXT': Buffer.from('0.1\n1\n3\n4\n3\n3.5\n0.2\n', 'latin1'),
    'table.dat': Buffer.from('0 \n 1\n2\n1e0\n+0\n', 'latin1'),
  };
  return files;
}

// Lift curves of 1 to 600 lines with the symbol's decimals, random breaks, now and then a value
// below zero, an exponent, blanks, a wrong symbol or a stray letter.
function randomFiles(symbol, seed, count) {
  const next = random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const files = {};
  for (let f = 0; f < count; ++f) {
    const lines = 1 + Math.floor(next() * 600);
    const peak = 0.5 + next() * 20;
    const decimals = pick([0, 1, 2, 3, 4, 7, 12, 17]);
    const breakStyle = pick(['\n', '\r\n', '\r', 'mixed']);
    let text = '';
    for (let i = 0; i < lines; ++i) {
      let value = peak * Math.sin(Math.PI * (i + 0.5) / lines) ** 2;
      if (next() < 0.01) value = -value;
      let line = value.toFixed(decimals);
      if (next() < 0.01) line = value.toExponential(3);
      if (symbol === ',') line = line.replace('.', ',');
      if (next() < 0.01) line = ` ${line}`;
      if (next() < 0.0005) line = line.replace(/[.,]/, symbol === ',' ? '.' : ',');
      if (next() < 0.0003) line += 'x';
      text += line;
      text += breakStyle === 'mixed' ? pick(['\n', '\r\n', '\r']) : breakStyle;
    }
    if (next() < 0.2) text = text.replace(/[\r\n]+$/, '');
    files[`r${seed}-${f}.txt`] = Buffer.from(text, 'latin1');
  }
  return files;
}

// Lobes measured on a rig every 0.4 degrees, as liftconv's rig tests make them: a master with no
// noise, two good lobes with noise of 0.002, one 1% too high and one with a speck of 0.08 on
// line 301, each of 900 lines.
function rigLobes() {
  const lobe = (seed, scale, noise, speck) => {
    const next = random(seed);
    let text = '';
    for (let i = 0; i < 900; ++i) {
      const degrees = i * 0.4;
      let value = degrees > 60 && degrees < 300 ? 8 * scale * Math.sin(Math.PI * (degrees - 60) / 240) ** 2 : 0;
      value += noise * (2 * next() - 1);
      if (i + 1 === speck) value += 0.08;
      text += `${value.toFixed(4)}\n`;
    }
    return Buffer.from(text, 'latin1');
  };
  return {
    'master.txt': lobe(1, 1, 0, 0),
    'good1.txt': lobe(2, 1, 0.002, 0),
    'good2.txt': lobe(3, 1, 0.002, 0),
    'wide.txt': lobe(4, 1.01, 0.002, 0),
    'speck.txt': lobe(5, 1, 0.002, 301),
  };
}

// Rig exports as they come: an angle and a lift on each line after a header, separated by tabs,
// semicolons or blanks, whole turns that start anywhere in the lobe (so that it straddles the
// file's end), in inches, one read at jittering angles; and one with decimal commas and
// semicolons at 1 degree.
function rigExports() {
  const lobe = (angle, start) => {
    const x = ((angle + start) % 360) / 240;
    return x > 1 ? 0 : 10 * (1 - Math.cos(2 * Math.PI * x)) / 2;
  };
  const exportOf = (seed, step, start, separator, header, { jitter = false, inches = true } = {}) => {
    const next = random(seed);
    let text = header;
    for (let i = 0; i * step < 360 - 1e-9; ++i) {
      const angle = i * step + (jitter && i > 0 ? (next() - 0.5) * 0.2 * step : 0);
      const value = (lobe(angle, start) + 0.001 * (2 * next() - 1)) / (inches ? 25.4 : 1);
      text += `${angle.toFixed(3)}${separator}${value.toFixed(inches ? 5 : 4)}\n`;
    }
    return text;
  };
  return {
    turns: {
      'tabs.txt': Buffer.from(exportOf(11, 0.25, 40, '\t', 'Rig export\nLobe 1\nAngle\tLift\n'), 'latin1'),
      'semicolons.csv': Buffer.from(exportOf(12, 0.5, 200, ';', 'Angle;Lift\n'), 'latin1'),
      'uneven.txt': Buffer.from(exportOf(13, 0.5, 300, '   ', '', { jitter: true }), 'latin1'),
    },
    commas: {
      'commas.csv': Buffer.from(exportOf(14, 1, 0, ';', 'Winkel;Hub\n', { inches: false })
          .replace(/\./g, ','), 'latin1'),
    },
  };
}

// liftconv on the files in a folder of their own, by their bare names as the page knows them:
// the outputs it wrote, and its error line for each file that failed.
function runNative(folder, files, symbol, options = [], names = Object.keys(files)) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  const run = childProcess.spawnSync(liftconv, ['-q', '--decimal-symbol', symbol, ...options, '--', ...names],
                                     { cwd: folder, maxBuffer: 1 << 28 });
  assert.ok(run.status === 0 || run.status === 1, `liftconv exited ${run.status}: ${run.stderr}`);
  const errors = new Map();
  for (const line of run.stderr.toString('utf8').split('\n')) {
    if (line === '') continue;
    const name = Object.keys(files).find((n) => line.startsWith(`${n}:`));
    assert.ok(name, `an error line names no file: ${line}`);
    errors.set(name, line);
  }
  const outputs = new Map();
  for (const name of fs.readdirSync(folder)) {
    if (!(name in files)) outputs.set(name, fs.readFileSync(path.join(folder, name)));
  }
  return { errors, outputs };
}

async function waitForIdle(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'idle' &&
      !document.querySelector('#batch').hidden &&
      !Array.from(document.querySelectorAll('#batch-rows tr td:nth-child(2)'))
          .some((td) => td.textContent === 'waiting'), null,
      { timeout: Number(process.env.LIFTCONV_WEB_TIMEOUT_MS || 300000) }).catch(async (error) => {
    throw new Error(`${error.message}\nstatus: ${await page.textContent('#status')}\n` +
                    `rows: ${JSON.stringify(await batchRows(page))}`);
  });
}

async function batchRows(page) {
  return page.$$eval('#batch-rows tr', (rows) => rows.map((row) => {
    const cells = row.querySelectorAll('td');
    return { name: cells[0].textContent, outcome: cells[1].textContent,
             deviation: cells[cells.length - 2].hidden ? null : cells[cells.length - 2].textContent,
             message: cells[cells.length - 1].textContent };
  }));
}

async function chooseSymbol(page, symbol) {
  await page.click(symbol === ',' ? 'label:has(#decimal-comma)' : 'label:has(#decimal-point)');
}

async function pickFiles(page, folder, names) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                       page.click('label[for="files"]')]);
  await chooser.setFiles(names.map((n) => path.join(folder, n)));
}

async function dropFiles(page, files) {
  const payload = Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')]);
  const transfer = await page.evaluateHandle((entries) => {
    const data = new DataTransfer();
    for (const [name, base64] of entries) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      data.items.add(new File([bytes], name));
    }
    return data;
  }, payload);
  await page.dispatchEvent('#drop', 'dragover', { dataTransfer: transfer });
  await page.dispatchEvent('#drop', 'drop', { dataTransfer: transfer });
}

// Clicked at a person's pace: in headless Chromium a download clicked the moment the one before
// it finished went missing now and then (no event, no error); a pause of 100 ms was always
// enough, and no person clicks faster than that.
async function download(page, selector) {
  const [item] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const file = await item.path();
  await page.waitForTimeout(250);
  return { name: item.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// The batch table against liftconv: the same files fail, with the same error lines.
function compareOutcomes(rows, files, native, label) {
  assert.deepStrictEqual(rows.map((r) => r.name), Object.keys(files), `${label}: the batch's files`);
  for (const row of rows) {
    const expected = native.errors.get(row.name);
    if (expected === undefined) {
      assert.strictEqual(row.outcome, 'converted', `${label}: ${row.name}: ${row.message}`);
    } else {
      assert.strictEqual(row.outcome, 'failed', `${label}: ${row.name} should fail: ${expected}`);
      assert.strictEqual(row.message, expected, `${label}: ${row.name}'s error line`);
    }
  }
}

// The ZIP holds exactly the outputs liftconv wrote, byte for byte.
async function compareZip(page, native, label) {
  const zip = await download(page, '#zip');
  assert.strictEqual(zip.name, 'liftconv-tables.zip');
  const entries = fflate.unzipSync(new Uint8Array(zip.bytes));
  assert.deepStrictEqual(Object.keys(entries).sort(), [...native.outputs.keys()].sort(),
                         `${label}: the ZIP's files`);
  for (const [name, bytes] of Object.entries(entries)) {
    assert.ok(Buffer.from(bytes).equals(native.outputs.get(name)), `${label}: ${name} in the ZIP`);
  }
  return entries;
}

async function keyboardStops(page) {
  const stops = [];
  await page.focus('body');
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press('Tab');
    stops.push(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || e.getAttribute('aria-label') || e.textContent.trim();
    }));
  }
  return stops;
}

// Rig exports read in columns, as whole turns and scaled, and with decimal commas: tables, figures
// and warnings as liftconv gives them with the same options. A file whose lines hold two numbers,
// picked without columns, is offered them.
async function rigExportTest(page) {
  const { turns, commas } = rigExports();
  if (!(await page.$eval('#rig', (details) => details.open))) await page.click('#rig summary');
  const runs = [
    { label: 'whole turns in inches', files: turns, symbol: '.',
      options: ['--columns', '1,2', '--resample', '1', '--turn', '--scale', '25.4'],
      fields: { '#rig-columns': '1,2', '#rig-step': '1', '#rig-scale': '25.4' }, turn: true },
    { label: 'decimal commas', files: commas, symbol: ',', options: ['--columns', '1,2'],
      fields: { '#rig-columns': '1,2', '#rig-step': '', '#rig-scale': '' }, turn: false },
  ];
  for (const run of runs) {
    const folder = path.join(out, `rig-export-${run.symbol === ',' ? 'comma' : 'point'}`);
    const names = Object.keys(run.files);
    const native = runNative(path.join(folder, 'native'), run.files, run.symbol, run.options);
    const check = childProcess.spawnSync(liftconv, ['--check', '--decimal-symbol', run.symbol, ...run.options, ...names],
                                         { cwd: path.join(folder, 'native') });
    assert.ok(check.status === 0 || check.status === 1, `${run.label}: ${check.stderr}`);
    const lines = (stream, name) => stream.toString('utf8').split('\n').filter((l) => l.startsWith(`${name}:`));
    fs.mkdirSync(folder, { recursive: true });
    for (const [name, bytes] of Object.entries(run.files)) fs.writeFileSync(path.join(folder, name), bytes);
    await chooseSymbol(page, run.symbol);
    for (const [field, value] of Object.entries(run.fields)) await page.fill(field, value);
    await (run.turn ? page.check('#rig-turn') : page.uncheck('#rig-turn'));
    await pickFiles(page, folder, names);
    await waitForIdle(page);
    const rows = await batchRows(page);
    for (const [index, row] of rows.entries()) {
      assert.strictEqual(row.outcome, 'converted', `${run.label}: ${row.name}: ${row.message}`);
      const warnings = lines(check.stderr, row.name).map((l) => l.replace(/^[^:]+:(\d+): warning: /, 'line $1: '));
      assert.strictEqual(row.message, warnings.join('\n'), `${run.label}: ${row.name}'s warnings`);
      await page.click(`#batch-rows tr:nth-child(${index + 1}) button`);
      assert.deepStrictEqual(await page.$$eval('#figures li', (items) => items.map((i) => i.textContent)),
                             lines(check.stdout, row.name).map((l) => l.slice(row.name.length + 2)),
                             `${run.label}: ${row.name}'s figures`);
    }
    await compareZip(page, native, run.label);
    if (run.turn) await page.screenshot({ path: path.join(out, 'page-rig-export.png'), fullPage: true });
  }
  // Without columns, the decimal-comma export fails as one column, and the page offers its two.
  await page.fill('#rig-columns', '');
  await pickFiles(page, path.join(out, 'rig-export-comma'), ['commas.csv']);
  await waitForIdle(page);
  assert.strictEqual((await batchRows(page))[0].outcome, 'failed');
  await page.waitForSelector('#rig-columns-offer:not([hidden])');
  assert.strictEqual(await page.textContent('#rig-columns-offer-text'), 'commas.csv holds two numbers a line: columns 1,2?');
  await page.click('#rig-columns-use');
  await waitForIdle(page);
  assert.strictEqual((await batchRows(page))[0].outcome, 'converted');
  // The rig as the tests after this one expect it: no columns, a decimal point.
  await page.fill('#rig-columns', '');
  await chooseSymbol(page, '.');
  await waitForIdle(page);
  console.log('page-test: rig exports (header lines, tabs, semicolons, blanks, an uneven step, whole turns ' +
              'across the file\'s end, inches scaled, decimal commas) as liftconv converts them; columns offered');
}

// A flat tappet's lobe converted to a roller, with the cam's contour: the fields the engine's
// table gives, the tables, the contour's table and drawing downloaded, and the plot, each as
// liftconv writes them with the same options; the contour asked for without a follower fails the
// file, and the downloads go.
async function camTest(page) {
  const folder = path.join(out, 'cam');
  const files = { 'cam1.txt': fs.readFileSync(path.join(__dirname, '../../examples/cam1.txt')) };
  const options = ['--degrees-per-line', '1', '--base-circle', '18', '--follower', 'flat',
                   '--to-follower', 'roller:10', '--contour', '--wheel-radius', '50', '--plot'];
  const native = runNative(path.join(folder, 'native'), files, '.', options);
  assert.deepStrictEqual([...native.outputs.keys()].sort(),
                         ['cam1-contour.csv', 'cam1.CLS', 'cam1.OPN', 'cam1.S96', 'cam1.dxf', 'cam1.svg']);
  fs.writeFileSync(path.join(folder, 'cam1.txt'), files['cam1.txt']);
  await chooseSymbol(page, '.');
  if (!(await page.$eval('#rig', (details) => details.open))) await page.click('#rig summary');
  const fields = { '#rig-degrees': '1', '#rig-base-circle': '18', '#rig-follower': 'flat',
                   '#rig-to-follower': 'roller:10', '#rig-wheel-radius': '50' };
  for (const [field, value] of Object.entries(fields)) await page.fill(field, value);
  await page.check('#rig-contour');
  await pickFiles(page, folder, ['cam1.txt']);
  await waitForIdle(page);
  assert.strictEqual((await batchRows(page))[0].outcome, 'converted', JSON.stringify(await batchRows(page)));
  const downloaded = [];
  for (const selector of ['#download-0', '#download-1', '#download-2',
                          '#download-contour-table', '#download-contour-drawing']) {
    downloaded.push(await download(page, selector));
  }
  assert.deepStrictEqual(downloaded.map((d) => d.name),
                         ['cam1.OPN', 'cam1.CLS', 'cam1.S96', 'cam1-contour.csv', 'cam1.dxf']);
  assert.deepStrictEqual(await page.$$eval('.contour-downloads button', (b) => b.map((e) => e.textContent)),
                         ['Download cam1-contour.csv', 'Download cam1.dxf']);
  for (const { name, bytes } of downloaded) {
    assert.ok(bytes.equals(native.outputs.get(name)), `cam: ${name} as liftconv writes it`);
  }
  // The plot is liftconv's drawing, the contour in it, as the page lays out the same SVG.
  const svg = native.outputs.get('cam1.svg').toString('utf8').replace(/^<\?xml[^>]*>\n/, '');
  const same = await page.evaluate((text) => {
    const laid = document.createElement('div');
    laid.innerHTML = text.trimEnd();
    return laid.innerHTML === document.getElementById('plot').innerHTML;
  }, svg);
  assert.ok(same, 'cam: the plot is not liftconv --plot --contour\'s');
  assert.ok((await page.$$eval('#plot text', (t) => t.map((e) => e.textContent)))
      .some((text) => text.startsWith('cam contour: ')), 'cam: the plot has no contour');
  await page.screenshot({ path: path.join(out, 'page-cam.png'), fullPage: true });

  // The contour without a follower: refused by the engine, in the page's words; nothing offered.
  for (const field of ['#rig-to-follower', '#rig-wheel-radius', '#rig-follower']) await page.fill(field, '');
  await page.press('#rig-follower', 'Enter');
  await page.waitForFunction(() => document.querySelector('#batch-rows td:nth-child(2)').textContent === 'failed',
                             null, { timeout: 60000 });
  await waitForIdle(page);
  const [refused] = await batchRows(page);
  assert.strictEqual(refused.outcome, 'failed');
  assert.match(refused.message, /^Cam contour: needs "Follower of the lift"/);
  assert.ok(await page.isHidden('#contour-downloads'), 'cam: the contour offered after a refusal');
  // A follower without the contour: the cam's figures, but no contour offered.
  await page.fill('#rig-follower', 'flat');
  await page.uncheck('#rig-contour');
  await page.waitForFunction(() => document.querySelector('#batch-rows td:nth-child(2)').textContent === 'converted',
                             null, { timeout: 60000 });
  await waitForIdle(page);
  assert.ok(await page.isHidden('#contour-downloads'), 'cam: the contour offered without one asked');
  // The rig as the tests after this one expect it.
  for (const field of Object.keys(fields)) await page.fill(field, '');
  await page.press('#rig-degrees', 'Enter');
  await waitForIdle(page);
  console.log('page-test: a flat tappet\'s lobe as a roller\'s, its contour table, DXF and plot as liftconv writes them');
}

// The measuring rig's settings: the lobes resampled, with motion curves, held against a master.
// Tables, figures and warnings as liftconv gives them with the same options; settings liftconv
// would refuse fail the batch with a message naming the field; the rig cleared, the page
// converts as it does without it.
async function rigTest(page) {
  const folder = path.join(out, 'rig');
  const files = rigLobes();
  const lobes = Object.keys(files).filter((n) => n !== 'master.txt');
  const options = ['--degrees-per-line', '0.4', '--checking-height', '0.05', '--resample', '1',
                   '--smooth', '5', '--reference', 'master.txt', '--max-deviation', '0.01'];
  const native = runNative(path.join(out, 'native-rig'), files, '.', options, lobes);
  const check = childProcess.spawnSync(liftconv, ['--check', ...options, ...lobes],
                                       { cwd: path.join(out, 'native-rig') });
  assert.strictEqual(check.status, 1, `the inspection run: ${check.stderr}`);
  const nativeFigures = (name) => check.stdout.toString('utf8').split('\n')
      .filter((l) => l.startsWith(`${name}: `)).map((l) => l.slice(name.length + 2));
  const nativeWarnings = (name) => check.stderr.toString('utf8').split('\n')
      .map((l) => l.match(/^([^:]+):(\d+): warning: (.*)$/)).filter((m) => m && m[1] === name)
      .map((m) => `line ${m[2]}: ${m[3]}`).join('\n');
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  fs.writeFileSync(path.join(folder, 'master-bad.txt'), '0\n1\n1,5\n0\n');

  const chooseMaster = async (name) => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('label[for="rig-master"]')]);
    await chooser.setFiles(path.join(folder, name));
  };
  await chooseSymbol(page, '.');
  await page.click('#rig summary');
  await page.fill('#rig-degrees', '0.4');
  await page.fill('#rig-heights', '0.05');
  await page.fill('#rig-step', '1');
  await page.check('#rig-motion');
  await page.fill('#rig-smooth', '5');
  await chooseMaster('master.txt');
  await page.fill('#rig-max-deviation', '0.01');
  await pickFiles(page, folder, lobes);
  await waitForIdle(page);
  const rows = await batchRows(page);
  assert.deepStrictEqual(rows.map((r) => r.name), lobes);
  for (const [index, row] of rows.entries()) {
    assert.strictEqual(row.outcome, 'converted', `${row.name}: ${row.message}`);
    assert.strictEqual(row.message, nativeWarnings(row.name), `${row.name}'s warnings`);
    await page.click(`#batch-rows tr:nth-child(${index + 1}) button`);
    assert.deepStrictEqual(await page.$$eval('#figures li', (items) => items.map((i) => i.textContent)),
                           nativeFigures(row.name), `${row.name}'s figures`);
    const master = nativeFigures(row.name).find((f) => f.startsWith('master: '));
    assert.match(master, new RegExp(`largest deviation ${Number(row.deviation).toPrecision(6).replace(/\.?0+$/, '')} `),
                 `${row.name}'s deviation column: ${row.deviation}`);
    const captions = await page.$$eval('#plot text', (texts) => texts.map((t) => t.textContent));
    for (const caption of ['velocity', 'acceleration', 'deviation from master']) {
      assert.ok(captions.includes(caption), `${row.name}'s plot has no ${caption} panel`);
    }
  }
  // Exactly the out-of-tolerance lobe and the one with a speck are told.
  assert.deepStrictEqual(rows.filter((r) => /deviates from the master|a speck/.test(r.message)).map((r) => r.name),
                         ['wide.txt', 'speck.txt']);
  await compareZip(page, native, 'rig');
  await page.click('#batch-rows tr:nth-child(4) button');
  await page.screenshot({ path: path.join(out, 'page-rig.png'), fullPage: true });

  // Refused settings: every file fails with the message, as liftconv refuses the run.
  const failsWith = async (message, label) => {
    // A master is read before the batch starts again: wait for the batch to take it.
    await page.waitForFunction((m) => Array.from(document.querySelectorAll('#batch-rows td.message'))
        .every((td) => td.textContent === m), message, { timeout: 60000 })
        .catch(async () => assert.fail(`${label}: ${JSON.stringify(await batchRows(page))}`));
    await waitForIdle(page);
    for (const row of await batchRows(page)) {
      assert.strictEqual(row.outcome, 'failed', `${label}: ${row.name}`);
      assert.strictEqual(row.message, message, `${label}: ${row.name}`);
    }
    assert.ok(await page.isDisabled('#zip'), `${label}: the ZIP is offered`);
  };
  await page.fill('#rig-degrees', '0,4');
  await page.press('#rig-degrees', 'Enter');
  // The command line's words, after the field's label.
  await failsWith("Degrees per line: needs a number, not '0,4'", 'a comma');
  await page.fill('#rig-degrees', '0.4');
  await page.press('#rig-degrees', 'Enter');
  await waitForIdle(page);
  // The page keeps no rule of its own: the engine refuses an even window and the page shows its
  // message, as the engine words it for the page. Nor does it name a field itself: the labels
  // and options are the engine's table's.
  const pageScripts = await page.$$eval('script:not(#worker-source)', (scripts) => scripts.map((s) => s.textContent).join('\n'));
  for (const rule of ['needs a number', 'odd number', 'cannot be used with', 'Number.isFinite']) {
    assert.ok(!pageScripts.includes(rule), `the page's own script holds a rig rule: ${rule}`);
  }
  const fields = await page.evaluate(() => new Promise((resolve) => {
    const worker = new Worker(URL.createObjectURL(new Blob(
        [document.getElementById('worker-source').textContent], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      resolve(event.data.result);
      worker.terminate();
    };
    worker.postMessage({ id: 1, settingFields: true });
  }));
  assert.ok(fields.length >= 14, `the engine's fields: ${JSON.stringify(fields)}`);
  const named = (text) => new RegExp(`(^|[^\\w-])${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}($|[^\\w-])`).test(pageScripts);
  for (const field of fields) {
    assert.ok(!named(field.label), `the page's own script names "${field.label}"`);
    assert.ok(!named(field.option), `the page's own script names ${field.option}`);
    const shown = await page.$$eval(`[data-label="${field.key}"]`, (labels) => labels.map((l) => l.textContent));
    assert.deepStrictEqual(shown, [field.label], `${field.key}'s label`);
    assert.ok(await page.$(`[data-setting="${field.key}"]`), `${field.key} has no field`);
  }
  await page.fill('#rig-smooth', '4');
  await page.press('#rig-smooth', 'Enter');
  await failsWith("Smoothed over: needs an odd number of points (1, 3, 5, ...), not '4'", 'an even window');
  await page.fill('#rig-smooth', '5');
  await page.press('#rig-smooth', 'Enter');
  await waitForIdle(page);
  await chooseMaster('master-bad.txt');
  const badMaster = childProcess.spawnSync(liftconv, ['--check', '--reference', 'master-bad.txt', 'good1.txt'],
                                           { cwd: folder });
  assert.strictEqual(badMaster.status, 2);
  const refusal = badMaster.stderr.toString('utf8').split('\n')[0].replace("liftconv: option '--reference': ", '');
  await failsWith(`Master lobe: ${refusal}`, 'a bad master');

  // The engine refuses each file's settings too, in the page's words, and at the edges of what
  // it lets through, a step too small to hold its values fails the file as liftconv fails it, and
  // the widest smoothing window converts a three-line curve (no failure line).
  const engineLines = await page.evaluate(() => Promise.all([
    { resampleStep: '1' },
    { smoothWindow: '4', motion: true },
    { degreesPerLine: '1', resampleStep: ' 1e-300 ' },
    { smoothWindow: '999999' },
    { checkingHeights: '1  1.5mm', motion: false },
    { maxDeviation: '0.01' },
  ].map((rig) => new Promise((resolve) => {
    const worker = new Worker(URL.createObjectURL(new Blob(
        [document.getElementById('worker-source').textContent], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      resolve(new TextDecoder().decode(event.data.result.failureLine));
      worker.terminate();
    };
    worker.postMessage({ id: 1, name: 'a.txt', key: 'a', file: new File(['0\n1\n0\n'], 'a.txt'),
                         next: null, readLimit: 100, shownBytes: 100, decimalSymbol: '.', rig });
  }))));
  assert.deepStrictEqual(engineLines, [
    'a.txt: Resample every: needs "Degrees per line" or "Columns": the step is in degrees',
    "a.txt: Smoothed over: needs an odd number of points (1, 3, 5, ...), not '4'",
    "a.txt: Resample every: needs a number not below 0.001, not '1e-300'",
    '',
    "a.txt: Checking heights: needs a number, not '1.5mm'",
    'a.txt: Largest deviation allowed: needs "Master lobe": a master to deviate from',
  ]);

  // No rig: the lobes' tables as liftconv writes them without options.
  await page.click('#rig-master-clear');
  for (const field of ['#rig-degrees', '#rig-heights', '#rig-step', '#rig-smooth', '#rig-max-deviation']) await page.fill(field, '');
  await page.uncheck('#rig-motion');
  await pickFiles(page, folder, lobes);
  await waitForIdle(page);
  assert.ok((await batchRows(page)).every((r) => r.deviation === null), 'a deviation column without a master');
  await compareZip(page, runNative(path.join(out, 'native-rig-plain'), files, '.', [], lobes), 'rig cleared');
  console.log(`page-test: the rig's settings: ${lobes.length} lobes resampled, held against a master, ` +
              'tables, figures and warnings as liftconv gives them; refused settings named');
}

// A picked file that the browser can no longer read when the batch converts again (gone from the
// disk since) fails as liftconv fails a file it cannot open; the decimal symbol is left as found.
async function unreadableFileTest(page, symbol) {
  const folder = fs.mkdtempSync(path.join(out, 'gone-'));
  fs.writeFileSync(path.join(folder, 'gone.txt'), '0\n1\n0\n');
  await pickFiles(page, folder, ['gone.txt']);
  await waitForIdle(page);
  assert.deepStrictEqual((await batchRows(page)).map((r) => r.outcome), ['converted']);
  fs.rmSync(folder, { recursive: true });
  await chooseSymbol(page, symbol === '.' ? ',' : '.');  // converts the batch again
  await waitForIdle(page);
  assert.deepStrictEqual((await batchRows(page)).map((r) => r.outcome), ['failed']);
  assert.strictEqual(await page.textContent('#error'), 'gone.txt: Cannot open file gone.txt');
  await chooseSymbol(page, symbol);
  await waitForIdle(page);
}

// A master the browser could not read reaches the engine as no bytes, and the batch is refused as
// liftconv refuses a --reference it cannot open.
async function unreadableMasterTest(page) {
  const line = await page.evaluate(() => new Promise((resolve) => {
    const worker = new Worker(URL.createObjectURL(new Blob(
        [document.getElementById('worker-source').textContent], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      resolve(event.data.crash || new TextDecoder().decode(event.data.result.failureLine));
      worker.terminate();
    };
    worker.postMessage({ id: 1, decimalSymbol: '.', checkRig: true,
                         rig: { master: { name: 'gone.txt', bytes: null } } });
  }));
  assert.strictEqual(line, 'Master lobe: gone.txt: Cannot open file gone.txt');
}

// The page's Content-Security-Policy: its directives, one hash for each inline script the browser
// runs and for its style (hashed here from the page as written), a page whose script differs from
// its hash by one character refused, and at run time no connection anywhere, from the page or its
// worker, and no script or handler added to the page run.
function pagePolicy(html) {
  const meta = html.match(/<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)">/);
  assert.ok(meta, 'the page has no policy');
  return new Map(meta[1].split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
}

function inlineHashes(html, element, runs = () => true) {
  const pattern = new RegExp(`<${element}\\b([^>]*)>([\\s\\S]*?)</${element}>`, 'gi');
  return [...html.matchAll(pattern)].filter(([, attributes]) => runs(attributes))
      .map(([, , text]) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`);
}

async function policyTest(context) {
  const html = fs.readFileSync(pagePath, 'utf8');
  const policy = pagePolicy(html);
  const scripts = inlineHashes(html, 'script', (attributes) => !/type=/.test(attributes));
  const styles = inlineHashes(html, 'style');
  assert.strictEqual(scripts.length, 2, 'the ZIP library and the page script run');
  assert.deepStrictEqual(Object.fromEntries(policy), {
    'default-src': ["'none'"],
    'script-src': [...scripts, "'wasm-unsafe-eval'"],
    'worker-src': ['blob:'],
    'style-src': styles,
    'img-src': ['blob:', 'data:'],
    'form-action': ["'none'"],
    'base-uri': ["'none'"],
  }, 'the page\'s policy');

  // Violations are counted from before the page's own script runs.
  const open = async (url) => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation',
                                (e) => window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
    });
    await page.goto(url);
    return page;
  };

  // One character of the page's script changed: the browser runs none of it (the decimal symbol
  // is chosen by that script).
  const tampered = path.join(out, 'tampered.html');
  fs.writeFileSync(tampered, html.replace("'use strict';\n(() => {", "'use strict'; \n(() => {"));
  const refused = await open(`file://${tampered}`);
  await refused.waitForFunction(() => window.violations.length > 0);
  assert.deepStrictEqual(await refused.evaluate(() => window.violations), ['script-src-elem inline']);
  assert.strictEqual(await refused.$$eval('input[name="decimal"]:checked', (checked) => checked.length), 0,
                     'the changed script ran');
  await refused.close();

  const page = await open(pageUrl);
  const outcome = await page.evaluate(async () => {
    const ran = [];
    window.ran = (what) => ran.push(what);
    const fetched = (url) => fetch(url).then(() => 'sent', () => 'refused');
    const fromPage = await fetched('https://example.com/liftconv');
    const fromWorker = await new Promise((resolve) => {
      const worker = new Worker(URL.createObjectURL(new Blob(
          [["let refusedBy = 'nothing';",
            "self.addEventListener('securitypolicyviolation', (e) => { refusedBy = e.effectiveDirective; });",
            "fetch('https://example.com/worker').then(() => 'sent', () => 'refused')",
            "    .then((r) => setTimeout(() => postMessage(`${r} by ${refusedBy}`), 100));"].join('\n')],
          { type: 'text/javascript' })));
      worker.onmessage = (event) => resolve(event.data);
    });
    const script = document.createElement('script');
    script.textContent = "window.ran('script')";
    document.body.append(script);
    document.body.insertAdjacentHTML('beforeend',
        '<img src="data:," onerror="window.ran(\'onerror\')" onload="window.ran(\'onload\')">' +
        '<button id="injected" onclick="window.ran(\'onclick\')">x</button>');
    document.getElementById('injected').click();
    await new Promise((resolve) => setTimeout(resolve, 500));
    return { fromPage, fromWorker, ran,
             refusedBy: [...new Set(window.violations.map((v) => v.split(' ')[0]))].sort() };
  });
  assert.deepStrictEqual(outcome, {
    fromPage: 'refused', fromWorker: 'refused by connect-src', ran: [],
    refusedBy: ['connect-src', 'script-src-attr', 'script-src-elem'],
  }, 'what the policy lets run or send');
  await page.close();
  console.log('page-test: the policy: hashes of the page\'s scripts and style, a changed script refused, ' +
              'no connection from the page or its worker, no added script or handler run');
}

async function main() {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const browser = await chromium.launch({ executablePath: process.env.LIFTCONV_CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  // Nothing leaves the machine: any request beyond the page itself fails the test.
  const requests = [];
  context.on('request', (r) => { if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url()); });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); d.dismiss(); });
  // The policy refuses nothing the page does.
  page.on('console', (m) => { if (/Content Security Policy/.test(m.text())) problems.push(m.text()); });
  await page.goto(pageUrl);

  let compared = 0;
  for (const [symbol, seed] of [['.', 1], [',', 2]]) {
    const label = `decimal symbol "${symbol}"`;
    await chooseSymbol(page, symbol);

    // Picked: the sample and the hostile files; each table downloaded on its own.
    const hostile = hostileFiles();
    const hostileFolder = path.join(out, `hostile-${seed}`);
    const nativeHostile = runNative(path.join(out, `native-hostile-${seed}`), hostile, symbol);
    fs.mkdirSync(hostileFolder, { recursive: true });
    for (const [name, bytes] of Object.entries(hostile)) fs.writeFileSync(path.join(hostileFolder, name), bytes);
    await pickFiles(page, hostileFolder, Object.keys(hostile));
    await waitForIdle(page);
    const rows = await batchRows(page);
    compareOutcomes(rows, hostile, nativeHostile, label);
    for (let index = 0; index < rows.length; ++index) {
      if (rows[index].outcome !== 'converted') continue;
      await page.click(`#batch-rows tr:nth-child(${index + 1}) button`);
      for (let t = 0; t < 3; ++t) {
        const table = await download(page, `#download-${t}`);
        const expected = nativeHostile.outputs.get(table.name);
        assert.ok(expected, `${label}: ${rows[index].name} downloads ${table.name}, which liftconv does not write`);
        assert.ok(table.bytes.equals(expected), `${label}: ${table.name} differs from liftconv's`);
        ++compared;
      }
    }
    // The current file's error is shown in the page as liftconv prints it.
    const bad = rows.findIndex((r) => r.name === 'bad-line.txt');
    await page.click(`#batch-rows tr:nth-child(${bad + 1}) button`);
    if (symbol === '.') {
      assert.strictEqual(await page.textContent('#error'),
                         "bad-line.txt:3: '1,5' is not a valid floating point value");
    } else {
      assert.ok(await page.isHidden('#error'), 'bad-line.txt converts with ","');
    }
    compared += Object.keys(await compareZip(page, nativeHostile, `${label}, picked`)).length;

    if (symbol === '.') {
      await page.click('#batch-rows tr:nth-child(1) button');  // the sample, for the pictures
      await page.screenshot({ path: path.join(out, 'page-100.png'), fullPage: true });
      const zoomed = await browser.newContext({ viewport: { width: 640, height: 450 }, deviceScaleFactor: 2 });
      const zoomedPage = await zoomed.newPage();
      await zoomedPage.goto(pageUrl);
      await pickFiles(zoomedPage, hostileFolder, ['cam1.txt', 'bad-line.txt', 'bom.txt']);
      await waitForIdle(zoomedPage);
      await zoomedPage.screenshot({ path: path.join(out, 'page-200.png'), fullPage: true });
      await zoomed.close();
      // Everything the user does is reachable with Tab alone.
      const stops = await keyboardStops(page);
      for (const stop of ['files', 'decimal-point', 'zip', 'download-0', 'download-1', 'download-2',
                          'Show cam1.txt', 'Show bad-line.txt']) {
        assert.ok(stops.includes(stop), `Tab never reaches ${stop}: ${stops.join(' | ')}`);
      }
    }

    // Dropped: seeded random files, all of them in the ZIP.
    const randoms = randomFiles(symbol, seed, RandomFiles);
    const nativeRandom = runNative(path.join(out, `native-random-${seed}`), randoms, symbol);
    await dropFiles(page, randoms);
    await waitForIdle(page);
    compareOutcomes(await batchRows(page), randoms, nativeRandom, `${label}, dropped`);
    compared += Object.keys(await compareZip(page, nativeRandom, `${label}, dropped`)).length;
    console.log(`page-test: ${label}: ${Object.keys(hostile).length} hostile and ${RandomFiles} random files, ` +
                `${nativeHostile.errors.size + nativeRandom.errors.size} error lines alike`);
  }

  await rigTest(page);
  await unreadableFileTest(page, await page.$eval('input[name="decimal"]:checked', (r) => r.value));
  await unreadableMasterTest(page);
  await rigExportTest(page);
  await camTest(page);

  // Two files that would write the same tables: the ZIP is refused with liftconv's own words for
  // such a batch (the engine tells the page which files clash).
  {
    const lobe = Buffer.from('0\r\n1\r\n0\r\n');
    const clashing = { 'cam.txt': lobe, 'cam.TXT': lobe };
    const folder = path.join(out, 'native-clash');
    fs.mkdirSync(folder, { recursive: true });
    for (const [name, bytes] of Object.entries(clashing)) fs.writeFileSync(path.join(folder, name), bytes);
    const run = childProcess.spawnSync(liftconv, ['--', ...Object.keys(clashing)], { cwd: folder });
    assert.strictEqual(run.status, 2, 'liftconv refuses the clashing batch');
    const expected = run.stderr.toString('utf8').split('\n')[0].replace(/^liftconv: /, '');
    await dropFiles(page, clashing);
    await waitForIdle(page);
    await page.click('#zip');
    await page.waitForFunction(() => !document.querySelector('#error').hidden);
    assert.strictEqual(await page.textContent('#error'), expected, 'the ZIP of a clashing batch');
  }

  // Names that could read reversed or act on the page are shown as liftconv shows them, escaped;
  // a failed one's error line is liftconv's own.
  {
    const files = { 'abc\u202etxt.exe.txt': Buffer.from('0\r\n2\r\n0\r\n'),
                    'bad\u2066\x1b.txt': Buffer.from('0\r\nx\r\n') };
    const folder = path.join(out, 'native-shown-names');
    fs.mkdirSync(folder, { recursive: true });
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
    const run = childProcess.spawnSync(liftconv, ['-q', '--', ...Object.keys(files)], { cwd: folder });
    const errorLine = run.stderr.toString('utf8').split('\n')[0];
    assert.strictEqual(errorLine, "'bad\\xe2\\x81\\xa6\\x1b.txt':2: 'x' is not a valid floating point value");
    await dropFiles(page, files);
    await waitForIdle(page);
    const rows = await batchRows(page);
    assert.deepStrictEqual(rows.map((r) => [r.name, r.outcome]),
                           [['abc\\xe2\\x80\\xaetxt.exe.txt', 'converted'], ['bad\\xe2\\x81\\xa6\\x1b.txt', 'failed']]);
    assert.strictEqual(rows[1].message, errorLine);
    await page.click('#batch-rows tr:nth-child(1) button');
    assert.strictEqual(await page.textContent('#current-name'), 'abc\\xe2\\x80\\xaetxt.exe.txt');
    assert.strictEqual(await page.textContent('#name-2'), 'abc\\xe2\\x80\\xaetxt.exe.S96');
    assert.strictEqual(await page.getAttribute('#batch-rows tr:nth-child(1) button', 'aria-label'),
                       'Show abc\\xe2\\x80\\xaetxt.exe.txt');
    const table = await download(page, '#download-2');
    assert.ok(table.bytes.equals(fs.readFileSync(path.join(folder, 'abc\u202etxt.exe.S96'))),
              'the table of a name shown escaped');
    console.log('page-test: names with a right-to-left override, an isolate and a control character ' +
                'shown escaped, as liftconv shows them');
  }

  // Large files: one exactly at the pane's capacity converts in the worker while the page keeps
  // answering, and one byte more is refused with the window's message.
  const big = path.join(out, 'big');
  fs.mkdirSync(big, { recursive: true });
  const bigLines = PaneCapacity / 8;  // "d.dddd\r\n"
  let text = '';
  for (let i = 0; i < bigLines; ++i) {
    text += `${(9.25 * Math.sin(Math.PI * i / (bigLines - 1)) ** 2).toFixed(4)}\r\n`;
  }
  assert.strictEqual(text.length, PaneCapacity);
  fs.writeFileSync(path.join(big, 'big.txt'), text, 'latin1');
  fs.writeFileSync(path.join(big, 'over.txt'), `${text}0`, 'latin1');
  const nativeBig = runNative(path.join(out, 'native-big'), { 'big.txt': Buffer.from(text, 'latin1') }, '.');
  await chooseSymbol(page, '.');
  await page.evaluate(() => {
    // The longest the page went without running a task, while it converted.
    window.longestGap = 0;
    let last = performance.now();
    window.heartbeat = setInterval(() => {
      const now = performance.now();
      window.longestGap = Math.max(window.longestGap, now - last);
      last = now;
    }, 20);
  });
  const started = Date.now();
  // The refused file first: it is the one shown, so the time measured is the large file's
  // conversion, not the laying out of a shown file's panes, which takes the page's own thread.
  await pickFiles(page, big, ['over.txt', 'big.txt']);
  await page.waitForFunction(() => !document.querySelector('#progress').hidden, null, { timeout: 60000 });
  await waitForIdle(page);
  const seconds = (Date.now() - started) / 1000;
  const longestGap = await page.evaluate(() => { clearInterval(window.heartbeat); return window.longestGap; });
  const bigRows = await batchRows(page);
  assert.deepStrictEqual(bigRows.map((r) => r.outcome), ['failed', 'converted']);
  assert.strictEqual(bigRows[0].message, 'over.txt: Text exceeds memo capacity');
  assert.match(await page.textContent('#error'), /^over\.txt: Text exceeds memo capacity\nThe page takes up to 16\.0 MiB/);
  await page.click('#batch-rows tr:nth-child(2) button');
  for (let t = 0; t < 3; ++t) {
    const table = await download(page, `#download-${t}`);
    assert.ok(table.bytes.equals(nativeBig.outputs.get(table.name)), `${table.name} of the 16 MiB file`);
    ++compared;
  }
  // Converted on the page's own thread, the page would stand still for about the whole time.
  assert.ok(longestGap < seconds * 1000 / 2,
            `the page stood still for ${longestGap.toFixed(0)} ms of ${seconds.toFixed(1)} s`);
  console.log(`page-test: the 16 MiB file in ${seconds.toFixed(1)} s, the page never still for more than ` +
              `${longestGap.toFixed(0)} ms; one byte more refused`);

  await policyTest(context);

  assert.deepStrictEqual(problems, [], 'errors or dialogs in the page');
  assert.deepStrictEqual(requests, [], 'requests beyond the page');
  await browser.close();
  console.log(`page-test: ${compared} downloaded tables identical to liftconv's; screenshots in ${out}`);
}

main().catch((error) => {
  console.error(`page-test: ${error.stack || error}`);
  process.exit(1);
});
