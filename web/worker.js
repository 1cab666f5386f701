// The page's worker: converts the files the page sends, one message each, with the engine that
// precedes this script, so that a large file never holds up the page. It also gives the page the
// table's fields, checks the rig's settings before a batch uses them, finds the files whose
// tables would clash in the ZIP, and makes the cam card of an intake and an exhaust.
'use strict';

// The engine would first try to fetch its WebAssembly from the data: URL it carries, which the
// page's policy refuses (the page connects to nothing); without fetch it decodes it directly.
self.fetch = undefined;
const engineReady = createLiftconvEngine();

// A file's bytes up to `limit`, or null when the browser cannot read it (the engine then fails
// it as liftconv fails a file it cannot open).
const readBytes = (file, limit) => file.slice(0, limit).arrayBuffer().catch(() => null);
// The batch's next file, read while the one before converts: { key, bytes } (a promise).
let readAhead = null;

self.onmessage = async (event) => {
  const { id, name, key, file, next, readLimit, shownBytes, decimalSymbol, rig, checkRig, clashing,
          card, settingFields } = event.data;
  // Started before anything is awaited, so that the read runs while this message's work does.
  const reading = file === undefined ? null
      : readAhead !== null && readAhead.key === key ? readAhead.bytes : readBytes(file, readLimit);
  if (next !== undefined) readAhead = next === null ? null
      : { key: next.key, bytes: readBytes(next.file, readLimit) };
  try {
    const engine = await engineReady;
    if (settingFields) {
      self.postMessage({ id, result: engine.settingFields() });
      return;
    }
    if (checkRig) {
      self.postMessage({ id, result: engine.checkRig(decimalSymbol, rig) });
      return;
    }
    if (card) {
      // No bytes: the page could not read the file; no exhaust: one export holds both lobes.
      const bytesOf = (file) => (file && file.bytes ? new Uint8Array(file.bytes) : null);
      self.postMessage({ id, result: engine.camCard(
          bytesOf(card.intake), card.intake.name, bytesOf(card.exhaust),
          card.exhaust ? card.exhaust.name : '', decimalSymbol, rig) });
      return;
    }
    if (clashing) {
      self.postMessage({ id, result: { clash: engine.clashingOutputs(clashing) } });
      return;
    }
    const bytes = await reading;
    const started = performance.now();
    // No bytes: the browser could not read the file.
    const result = bytes === null
        ? engine.unreadableLiftFile(name)
        : engine.convertLiftFile(new Uint8Array(bytes), name, decimalSymbol, rig, shownBytes);
    result.milliseconds = performance.now() - started;
    // The buffers move to the page instead of being copied; two tables may share one.
    const transfer = new Set([result.paneTextStart.buffer]);
    if (result.tables) for (const table of result.tables) transfer.add(table.buffer);
    self.postMessage({ id, result }, [...transfer]);
  } catch (error) {
    // Out of memory, say: the page shows it instead of waiting for ever.
    self.postMessage({ id, crash: String(error && error.message ? error.message : error) });
  }
};
