// The page: opens lift files, has the worker convert them, shows the current file's panes, plot,
// figures and warnings and the whole batch, and offers the tables for download, one by one or
// all in one ZIP; and makes the cam card of an intake and an exhaust lobe.
'use strict';
(() => {
  const byId = (id) => document.getElementById(id);
  const decoder = new TextDecoder('utf-8');
  const textOf = (bytes) => decoder.decode(bytes);

  // The most text a pane takes, as in the window: more is refused ("Text exceeds memo
  // capacity"). Reading one byte more than that tells a text over it from one that fits.
  const PaneCapacity = 16 * 1024 * 1024;
  // Longer texts show only their start: the browser lays out megabytes of text slowly.
  const PaneShownLimit = 64 * 1024;
  // A batch or a file that takes longer than this shows its progress.
  const ProgressDelayMs = 300;

  const worker = new Worker(URL.createObjectURL(
      new Blob([byId('worker-source').textContent], { type: 'text/javascript' })));
  const waiting = new Map();  // message id -> resolve
  let nextId = 1;
  worker.onmessage = (event) => {
    const { id, result, crash } = event.data;
    waiting.get(id)(result || crashed(crash));
    waiting.delete(id);
  };
  worker.onerror = (event) => {
    showError(`The converter could not start in this browser: ${event.message || 'unknown error'}`);
  };
  // The worker reads each file itself, so that the page's own work (drawing, say) never holds a
  // read up. `next` is the file that comes after this one in the batch, or null: the worker reads
  // it ahead while this one converts. Files are known by `key`, as a message carries a copy.
  const convertInWorker = (name, key, file, next, decimalSymbol, rig) => new Promise((resolve) => {
    const id = nextId++;
    waiting.set(id, resolve);
    // One byte more than a pane takes or shows tells a text over it from one that fits.
    const [readLimit, shownBytes] = [PaneCapacity + 1, PaneShownLimit + 1];
    worker.postMessage({ id, name, key, file, next, readLimit, shownBytes, decimalSymbol, rig });
  });
  const askWorker = (message) => new Promise((resolve) => {
    const id = nextId++;
    waiting.set(id, resolve);
    worker.postMessage({ id, ...message });
  });

  // The batch: one entry per opened file, in the order given; `result` once converted.
  let batch = [];
  let current = -1;
  let generation = 0;  // a new batch, decimal symbol or rig setting makes older conversions moot
  let heldAgainstMaster = false;  // the batch's deviation column is shown
  let master = null;  // the master lobe chosen: { name, bytes }, bytes null when unreadable

  function languageDecimalSymbol() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      return decimal && decimal.value === ',' ? ',' : '.';
    } catch (error) {
      return '.';
    }
  }
  const decimalSymbol = () => document.querySelector('input[name="decimal"]:checked').value;
  (languageDecimalSymbol() === ',' ? byId('decimal-comma') : byId('decimal-point')).checked = true;

  function showError(message) {
    const box = byId('error');
    box.textContent = message;
    box.hidden = !message;
  }

  function setStatus(message) { byId('status').textContent = message; }

  function mebibytes(size) { return `${(size / (1024 * 1024)).toFixed(1)} MiB`; }

  // The measuring rig's settings as the fields hold them, in text: the engine checks them as
  // liftconv checks its options of the same names, and words a refusal with the field's label.
  function rigSettings() {
    const field = (id) => {
      const text = byId(id).value.trim();
      return text === '' ? undefined : text;
    };
    const heights = byId('rig-heights').value.trim();
    const motion = byId('rig-motion').checked;
    const settings = {
      columns: field('rig-columns'),
      turn: byId('rig-turn').checked,
      scale: field('rig-scale'),
      zeroBase: byId('rig-zero-base').checked,
      degreesPerLine: field('rig-degrees'),
      checkingHeights: heights === '' ? [] : heights.split(/\s+/),
      resampleStep: field('rig-step'),
      motion,
      smoothWindow: motion ? byId('rig-smooth').value.trim() : undefined,
      maxDeviation: field('rig-max-deviation'),
    };
    if (master !== null) {
      settings.master = master.bytes;
      settings.masterName = master.name;
    }
    return settings;
  }

  // A file whose lines hold two numbers, read as one column: the engine names the columns it
  // would read, and the rig's section offers them until the columns are filled in.
  function offerColumns(name, columns) {
    if (byId('rig-columns').value.trim() !== '') return;
    byId('rig-columns-offer-text').textContent = `${name} holds two numbers a line: columns ${columns}?`;
    byId('rig-columns-use').dataset.columns = columns;
    byId('rig-columns-offer').hidden = false;
  }

  // The worker's engine itself failed (out of memory, say): the file fails with that.
  function crashed(message) {
    const encoder = new TextEncoder();
    return { paneTextLength: 0, paneTextStart: new Uint8Array(0), failure: encoder.encode(message),
             failureLine: encoder.encode(`The converter failed in this browser: ${message}`),
             line: 0 };
  }

  async function convertBatch() {
    const mine = ++generation;
    const symbol = decimalSymbol();
    document.body.dataset.state = 'busy';
    byId('zip').disabled = true;
    const progress = byId('progress');
    const timer = setTimeout(() => { progress.hidden = false; }, ProgressDelayMs);
    const batchStarted = performance.now();
    for (const entry of batch) entry.result = null;
    renderBatch();
    // Settings that the engine refuses, the master lobe's too, fail every file with its message,
    // as liftconv refuses the run.
    const rig = rigSettings();
    // Each file is read by the worker while it is busy: the first while it checks the settings,
    // each next one while it converts the one before.
    const ahead = (i) => (i < batch.length ? { key: `${mine}:${i}`, file: batch[i].file } : null);
    const convertAt = (i) =>
      convertInWorker(batch[i].name, ahead(i).key, batch[i].file, ahead(i + 1), symbol, rig);
    const checking = askWorker({ decimalSymbol: symbol, rig, checkRig: true });
    // The first file goes right behind the check, so that the worker starts on it at once; under
    // a setting that the check refuses, the engine fails it before converting, and it goes unused.
    let converting = convertAt(0);
    const checked = await checking;
    const refusal = checked.failure ? checked : null;
    if (mine !== generation) {
      clearTimeout(timer);
      return;
    }
    heldAgainstMaster = refusal === null && rig.master !== undefined;
    for (let i = 0; i < batch.length; ++i) {
      const entry = batch[i];
      if (batch.length > 1) {
        progress.max = batch.length;
        progress.value = i;
      } else {
        progress.removeAttribute('value');
      }
      setStatus(`Converting ${batch.length > 1 ? `${i + 1} of ${batch.length}: ` : ''}` +
                `${entry.name} (${mebibytes(entry.file.size)})…`);
      let result = refusal;
      if (refusal === null) {
        if (i > 0) converting = convertAt(i);
        result = await converting;
      }
      if (mine !== generation) {
        clearTimeout(timer);
        return;
      }
      entry.result = result;
      if (result.columnsOffered) offerColumns(entry.name, result.columnsOffered);
      if (i === 0 || i === current) showCurrent(i);
    }
    clearTimeout(timer);
    progress.hidden = true;
    renderBatch();
    const failed = batch.filter((entry) => entry.result.failure).length;
    const seconds = (performance.now() - batchStarted) / 1000;
    setStatus(`${batch.length - failed} converted, ${failed} failed, decimal symbol "${symbol}", ` +
              `in ${seconds.toFixed(seconds < 10 ? 2 : 1)} s.`);
    byId('zip').disabled = batch.length === failed;
    document.body.dataset.state = 'idle';
  }

  function openFiles(files) {
    if (files.length === 0) return;
    batch = Array.from(files, (file) => ({ name: file.name, file, result: null }));
    current = 0;
    showError('');
    convertBatch();
  }

  function setPane(id, bytes) {
    const pane = byId(id);
    if (bytes.length <= PaneShownLimit) {
      pane.value = textOf(bytes);
      return false;
    }
    let end = PaneShownLimit;
    while (end > 0 && bytes[end - 1] !== 10) --end;
    pane.value = textOf(bytes.subarray(0, end));
    return true;
  }

  function listItems(id, lines) {
    const list = byId(id);
    list.replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  function showCurrent(index) {
    current = index;
    const entry = batch[index];
    const result = entry.result;
    byId('current').hidden = false;
    byId('current-name').textContent = entry.name;
    let cut = false;
    // A text over the pane's capacity is refused before any of it is shown, as in the window.
    const refused = result.paneTextLength > PaneCapacity;
    if (refused) byId('pane-input').value = '';
    else cut = setPane('pane-input', result.paneTextStart);
    for (let t = 0; t < 3; ++t) {
      const button = byId(`download-${t}`);
      if (result.failure) {
        byId(`pane-${t}`).value = '';
        byId(`name-${t}`).textContent = '';
        button.hidden = true;
        continue;
      }
      cut = setPane(`pane-${t}`, result.tables[t]) || cut;
      byId(`name-${t}`).textContent = result.outputs[t];
      button.hidden = false;
      button.textContent = `Download ${result.outputs[t]}`;
      button.onclick = () => download(result.outputs[t], result.tables[t]);
    }
    const note = byId('pane-note');
    note.hidden = !cut;
    note.textContent = cut ? 'The panes show the first 64 KiB of each text; the downloads ' +
                             'hold all of it.' : '';
    if (result.failure) {
      let message = textOf(result.failureLine);
      if (refused) {
        message += `\nThe page takes up to ${mebibytes(PaneCapacity)} of text per file, as the ` +
                   'liftconv window does. The liftconv command converts larger files.';
      }
      showError(message);
      byId('plot').replaceChildren();
      listItems('figures', []);
      listItems('warnings', []);
      byId('no-warnings').hidden = true;
    } else {
      showError('');
      // The plot is our own SVG, its texts escaped where it was written.
      byId('plot').innerHTML = textOf(result.plot);
      listItems('figures', result.figures.map(textOf));
      listItems('warnings', result.warnings.map((w) => `line ${w.line}: ${textOf(w.message)}`));
      byId('no-warnings').hidden = result.warnings.length > 0;
    }
    renderBatch();
  }

  function cell(row, text, className) {
    const td = document.createElement('td');
    td.textContent = text;
    if (className) td.className = className;
    row.append(td);
    return td;
  }

  function renderBatch() {
    byId('batch').hidden = batch.length === 0;
    document.querySelector('#batch th.deviation').hidden = !heldAgainstMaster;
    byId('batch-rows').replaceChildren(...batch.map((entry, index) => {
      const row = document.createElement('tr');
      if (index === current) row.className = 'current';
      // The engine's own time, for the page's benchmark.
      if (entry.result && entry.result.milliseconds !== undefined) {
        row.dataset.milliseconds = entry.result.milliseconds.toFixed(1);
      }
      const nameCell = cell(row, '');
      const show = document.createElement('button');
      show.type = 'button';
      show.textContent = entry.name;
      show.disabled = !entry.result;
      show.setAttribute('aria-label', `Show ${entry.name}`);
      show.onclick = () => showCurrent(index);
      nameCell.append(show);
      const result = entry.result;
      const converted = result && !result.failure;
      cell(row, !result ? 'waiting' : converted ? 'converted' : 'failed', converted || !result ? '' : 'failed');
      cell(row, converted ? String(result.valueCount) : '', 'number');
      cell(row, converted ? `${result.peakText} ${result.peakPlace}` : '');
      cell(row, converted && result.largestDeviation !== undefined ? result.largestDeviation : '',
           'number deviation').hidden = !heldAgainstMaster;
      let message = '';
      if (result && result.failure) message = textOf(result.failureLine);
      else if (converted) message = result.warnings.map((w) => `line ${w.line}: ${textOf(w.message)}`).join('\n');
      cell(row, message, 'message');
      return row;
    }));
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Every table of the batch in one ZIP, refused as liftconv refuses a batch in which two files
  // would write the same tables.
  async function downloadZip() {
    const converted = batch.filter((entry) => entry.result && !entry.result.failure);
    const { clash } = await askWorker({ clashing: converted.map((entry) => entry.result.outputs[0]) });
    if (clash) {
      const outputs = converted[clash.second].result.outputs;
      showError(`${converted[clash.first].name} and ${converted[clash.second].name} would both write ` +
                `${outputs[0]}, ${outputs[1]} and ${outputs[2]}`);
      return;
    }
    const entries = {};
    for (const entry of converted) {
      for (let t = 0; t < 3; ++t) entries[entry.result.outputs[t]] = entry.result.tables[t];
    }
    download('liftconv-tables.zip', fflate.zipSync(entries, { level: 6 }));
  }

  byId('files').addEventListener('change', (event) => {
    openFiles(event.target.files);
    event.target.value = '';  // the same files may be opened again
  });
  for (const radio of document.querySelectorAll('input[name="decimal"]')) {
    radio.addEventListener('change', () => { if (batch.length > 0) convertBatch(); });
  }
  byId('zip').addEventListener('click', downloadZip);

  byId('rig-columns').addEventListener('input', () => { byId('rig-columns-offer').hidden = true; });
  byId('rig-columns-use').addEventListener('click', (event) => {
    byId('rig-columns').value = event.target.dataset.columns;
    byId('rig-columns-offer').hidden = true;
    if (batch.length > 0) convertBatch();
  });
  // A rig setting changed converts the batch again with it.
  for (const field of document.querySelectorAll('#rig input:not([type="file"])')) {
    field.addEventListener('change', () => { if (batch.length > 0) convertBatch(); });
  }
  byId('rig-master').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';  // the same master may be chosen again
    if (!file) return;
    // All of it, as liftconv reads --reference: the pane's capacity is for the files shown.
    let bytes = null;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      bytes = null;
    }
    master = { name: file.name, bytes };
    byId('rig-master-name').textContent = file.name;
    byId('rig-master-clear').hidden = false;
    if (batch.length > 0) convertBatch();
  });
  byId('rig-master-clear').addEventListener('click', () => {
    master = null;
    byId('rig-master-name').textContent = 'none';
    byId('rig-master-clear').hidden = true;
    if (batch.length > 0) convertBatch();
  });

  // The cam card: an intake and an exhaust chosen (or one export as the intake), made by the
  // engine in the worker with the rig's settings and the card's own; every rule is the engine's.
  const cardFiles = { intake: null, exhaust: null };  // { name, bytes }, bytes null when unreadable
  let cardGeneration = 0;
  let cardAsked = false;  // a card was asked for: changed settings make it again

  function cardSettings() {
    const settings = rigSettings();
    // The card reads its lobes as the rig's files are read, without the batch's master, motion
    // or deviation.
    for (const key of ['master', 'masterName', 'motion', 'smoothWindow', 'maxDeviation']) {
      delete settings[key];
    }
    const field = (id) => {
      const text = byId(id).value.trim();
      return text === '' ? undefined : text;
    };
    settings.rockerRatio = field('card-rocker');
    settings.lash = field('card-lash');
    settings.intakeCentreline = field('card-icl');
    return settings;
  }

  async function makeCard() {
    if (cardFiles.intake === null) return;
    cardAsked = true;
    const mine = ++cardGeneration;
    byId('card').dataset.state = 'busy';
    byId('card-status').textContent = 'Making the card…';
    const copy = (file) => (file === null ? null
        : { name: file.name, bytes: file.bytes === null ? null : file.bytes.slice(0) });
    const result = await askWorker({ decimalSymbol: decimalSymbol(), rig: cardSettings(),
                                     card: { intake: copy(cardFiles.intake), exhaust: copy(cardFiles.exhaust) } });
    if (mine !== cardGeneration) return;
    showCard(result);
    byId('card').dataset.state = 'idle';
  }

  function showCard(result) {
    const error = byId('card-error');
    if (result.failure) {
      error.textContent = textOf(result.failure);
      error.hidden = false;
      // Nothing of an older card stays behind, hidden or to be downloaded.
      byId('card-shown').hidden = true;
      byId('card-rows').replaceChildren();
      byId('card-plot').replaceChildren();
      listItems('card-warnings', []);
      delete byId('card-table').dataset.json;
      byId('card-status').textContent = 'No card.';
      return;
    }
    error.hidden = true;
    error.textContent = '';
    const [head, ...rows] = result.rows.map((row) => row.map(textOf));
    // Headed as the card's text is, with the files' names: one export's name heads both.
    const names = [result.intakeFile, result.exhaustFile].map(textOf);
    byId('card-intake-head').textContent = `${head[1]}: ${names[0]}`;
    byId('card-exhaust-head').textContent = `${head[2]}: ${names[1]}`;
    byId('card-rows').replaceChildren(...rows.map(([label, intake, exhaust]) => {
      const row = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = label;
      row.append(th);
      // A figure of the pair spans both lobes' columns.
      if (exhaust === '') cell(row, intake, 'number').colSpan = 2;
      else {
        cell(row, intake, 'number');
        cell(row, exhaust, 'number');
      }
      return row;
    }));
    byId('card-table').dataset.json = result.json;
    listItems('card-warnings', result.warnings.map(
        (w) => `${textOf(w.file)} line ${w.line}: ${textOf(w.message)}`));
    byId('card-no-warnings').hidden = result.warnings.length > 0;
    const [textName, svgName] = result.outputs.map(textOf);
    const text = new TextEncoder().encode(result.lines.map((line) => `${textOf(line)}\n`).join(''));
    const textButton = byId('card-download-text');
    textButton.textContent = `Download ${textName}`;
    textButton.onclick = () => download(textName, text);
    const svgButton = byId('card-download-svg');
    if (result.plot) {
      // The drawings are our own SVG, their texts escaped where they were written.
      byId('card-plot').innerHTML = textOf(result.plot);
      svgButton.hidden = false;
      svgButton.textContent = `Download ${svgName}`;
      svgButton.onclick = () => download(svgName, result.svg);
    } else {
      byId('card-plot').replaceChildren();
      svgButton.hidden = true;
    }
    byId('card-plot').hidden = !result.plot;
    byId('card-shown').hidden = false;
    byId('card-status').textContent = names[0] === names[1] ? `The card of ${names[0]}.`
        : `The card of ${names[0]} and ${names[1]}.`;
  }

  async function chooseCardFile(event, which) {
    const file = event.target.files[0];
    event.target.value = '';  // the same file may be chosen again
    if (!file) return;
    let bytes = null;
    try {
      bytes = await file.arrayBuffer();
    } catch (error) {
      bytes = null;
    }
    cardFiles[which] = { name: file.name, bytes };
    byId(`card-${which}-name`).textContent = file.name;
    if (which === 'exhaust') byId('card-exhaust-clear').hidden = false;
    byId('card-make').disabled = false;
    if (cardAsked) makeCard();
  }
  byId('card-intake').addEventListener('change', (event) => chooseCardFile(event, 'intake'));
  byId('card-exhaust').addEventListener('change', (event) => chooseCardFile(event, 'exhaust'));
  byId('card-exhaust-clear').addEventListener('click', () => {
    cardFiles.exhaust = null;
    byId('card-exhaust-name').textContent = 'none: one export';
    byId('card-exhaust-clear').hidden = true;
    if (cardAsked) makeCard();
  });
  byId('card-make').addEventListener('click', makeCard);
  // A setting changed, the rig's or the card's, makes the card again once one was asked for.
  for (const field of document.querySelectorAll('#rig input:not([type="file"]), #card input:not([type="file"]), input[name="decimal"]')) {
    field.addEventListener('change', () => { if (cardAsked) makeCard(); });
  }

  // Files dropped anywhere on the page open; nothing dropped replaces the page.
  const drop = byId('drop');
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) drop.classList.remove('over');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    openFiles(event.dataTransfer.files);
  });
})();
