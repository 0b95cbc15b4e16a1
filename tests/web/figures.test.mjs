// The web page's size and speed, printed (never asserted: timings depend on the machine): the
// WebAssembly's size, page load to the first frame, the main thread's load while the modeller
// waits in its main loop, and the demo's renders a second.
import assert from 'node:assert/strict';
import {readFileSync, statSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {gzipSync} from 'node:zlib';

import * as h from './harness.mjs';

// Each test ends within two minutes or fails (a page that hangs must not hold the run up).
const slow = {
  timeout: 120000
};

let server;
let chromium;

before(async () => {
  server = await h.startServer();
  chromium = await h.startBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

// The main thread's busy time (seconds of tasks) over ms milliseconds, as a share of one core.
async function mainThreadLoad(page, ms) {
  const busy = async () => (await page.metrics()).TaskDuration;
  const start = await busy();
  await h.sleep(ms);
  return (await busy() - start) / (ms / 1000);
}

test('size and speed of the page', slow, async (t) => {
  const wasm = path.join(h.siteDir, 'vek.wasm');
  const bytes = readFileSync(wasm);
  const figures = {
    machine: `${os.cpus()[0].model}, ${os.cpus().length} cores; chromium headless`,
    wasm_bytes: statSync(wasm).size,
    wasm_gzip_bytes: gzipSync(bytes, {level: 9}).length,
    js_bytes: statSync(path.join(h.siteDir, 'vek.js')).size,
    data_bytes: statSync(path.join(h.siteDir, 'vek.data')).size,
  };

  // The demo starts at once with its answer in the address: its first frame is the first one.
  const demo = await h.openPage(chromium.browser, server.url, {input: 'DEMO\n'});
  await demo.waitForFunction(() => document.body.classList.contains('graphics'));
  await h.sleep(500);
  figures.first_frame_ms = Math.round(await demo.evaluate(() => Module.vek.stats.firstFrame));
  figures.main_started_ms = Math.round(await demo.evaluate(() => Module.vek.stats.mainStarted));
  figures.page_loaded_ms = Math.round(await demo.evaluate(
      () => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
  const presents = () => demo.evaluate(() => Module.vek.stats.presents);
  const p0 = await presents();
  const t0 = Date.now();
  const demoLoad = mainThreadLoad(demo, 2000);
  figures.demo_main_thread_load = Number((await demoLoad).toFixed(3));
  figures.demo_renders_per_second =
      Number(((await presents() - p0) * 1000 / (Date.now() - t0)).toFixed(1));
  await demo.close();

  // The modeller's main loop with nothing to do, on a new empty model.
  const idle = await h.openPage(chromium.browser, server.url, {input: '\nidle1\n\n\n\n\n'});
  await idle.waitForFunction(() => document.body.classList.contains('graphics'));
  await h.sleep(500);
  figures.idle_main_thread_load = Number((await mainThreadLoad(idle, 3000)).toFixed(3));
  await idle.close();

  for (const [name, value] of Object.entries(figures)) t.diagnostic(`${name}: ${value}`);
  console.log(JSON.stringify(figures));
  assert.ok(figures.wasm_bytes > 0);
});
