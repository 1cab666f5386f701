// Checkers from outside the project, for the page's and the batch report's tests: axe-core (the
// rules of WCAG 2.1 A and AA) in the browser, and the Nu HTML Checker (vnu.jar) under Java.
// Both come pinned from npm (web/package-lock.json); Java is Debian's.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');

const AxeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const WcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// axe-core over the page as it stands now. The serious and critical violations, one line each
// ("label-content-name-mismatch: #download-0 ..."); an empty list when there are none. The
// label-in-name rule (2.5.3, level A) is still marked experimental, and so off unless named.
async function axeProblems(page) {
  await page.evaluate(AxeSource);
  const results = await page.evaluate((tags) => window.axe.run(document, {
    runOnly: { type: 'tag', values: tags },
    rules: { 'label-content-name-mismatch': { enabled: true } },
    resultTypes: ['violations'],
  }), WcagTags);
  const problems = [];
  for (const violation of results.violations) {
    if (violation.impact !== 'serious' && violation.impact !== 'critical') continue;
    for (const node of violation.nodes) {
      problems.push(`${violation.id} (${violation.impact}): ${node.target.join(' ')}: ${violation.help}`);
    }
  }
  return problems;
}

// The Nu HTML Checker over HTML files: its errors, one line each, with the file and the line.
function vnuErrors(files) {
  const jar = String(require('vnu-jar'));
  const run = childProcess.spawnSync('java', ['-jar', jar, '--format', 'json', '--errors-only', ...files],
                                     { maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  const report = JSON.parse(run.stderr.toString('utf8') || run.stdout.toString('utf8'));
  const errors = report.messages.filter((m) => m.type === 'error' || m.type === 'non-document-error')
      .map((m) => `${m.url.replace(/^file:/, '')}:${m.lastLine || '?'}: ${m.message}`);
  if (run.status !== 0 && errors.length === 0) {
    throw new Error(`vnu exited ${run.status}: ${run.stderr.toString('utf8').slice(0, 2000)}`);
  }
  return errors;
}

module.exports = { axeProblems, vnuErrors };
