// Puts the page together: the template with its style, its script, the ZIP library and the
// worker's script (the engine, WebAssembly inside, then worker.js) written inline, so that
// liftconv.html is one file. Its Content-Security-Policy lets exactly these inline scripts and
// this style apply, by their SHA-256, made here from what the page holds.
// Usage: node assemble.js TEMPLATE ENGINE_JS FFLATE_JS VERSION OUTPUT
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [template, engine, fflate, version, output] = process.argv.slice(2);
const here = path.dirname(template);
const read = (file) => fs.readFileSync(file, 'utf8');

// Inline scripts end at the first "</script"; in JavaScript "<\/script" means the same.
const inline = (code) => code.replace(/<\/(script)/gi, '<\\/$1');

const parts = {
  '@VERSION@': version,
  '/*@STYLE@*/': read(path.join(here, 'page.css')),
  '/*@FFLATE@*/': inline(read(fflate)),
  '/*@WORKER@*/': inline(read(engine) + '\n' + read(path.join(here, 'worker.js'))),
  '/*@PAGE@*/': inline(read(path.join(here, 'page.js'))),
};
// The browser reads every line break as LF before it hashes an element's text: the page is
// written that way, so that the hashes below are of the text the browser sees.
let page = read(template);
for (const [mark, text] of Object.entries(parts)) {
  if (!page.includes(mark)) throw new Error(`${template} has no ${mark}`);
  page = page.split(mark).join(text);
}
page = page.replace(/\r\n?/g, '\n');

// The elements whose text the browser runs or applies: every <style>, and every <script> but
// those of a type it does not run (the worker's source, run only as the worker's blob).
const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const hashes = (pattern, runs) => {
  const found = [];
  for (const [, attributes, text] of page.matchAll(pattern)) {
    if (runs(attributes)) found.push(hash(text));
  }
  return [...new Set(found)].join(' ');
};
const scriptRuns = (attributes) => !/\btype\s*=/i.test(attributes) ||
    /\btype\s*=\s*"(text\/javascript|module)"/i.test(attributes);
const policy = {
  '@SCRIPT_HASHES@': hashes(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi, scriptRuns),
  '@STYLE_HASHES@': hashes(/<style\b([^>]*)>([\s\S]*?)<\/style>/gi, () => true),
};
// In the policy's <meta> alone, which comes before any script or style.
const head = page.indexOf('<style');
for (const [mark, text] of Object.entries(policy)) {
  const at = page.indexOf(mark);
  if (at < 0 || at > head) throw new Error(`${template} has no ${mark} before its style`);
  page = page.slice(0, at) + text + page.slice(at + mark.length);
}
fs.writeFileSync(output, page);
