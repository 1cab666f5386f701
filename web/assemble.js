// Puts the page together: the template with its style, its script, the ZIP library and the
// worker's script (the engine, WebAssembly inside, then worker.js) written inline, so that
// liftconv.html is one file.
// Usage: node assemble.js TEMPLATE ENGINE_JS FFLATE_JS VERSION OUTPUT
'use strict';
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
let page = read(template);
for (const [mark, text] of Object.entries(parts)) {
  if (!page.includes(mark)) throw new Error(`${template} has no ${mark}`);
  page = page.split(mark).join(text);
}
fs.writeFileSync(output, page);
