// The web page's size and speed, printed (never asserted: timings depend on the machine): the
// WebAssembly's size, page load to the first frame, what the browser's processes spend while the
// page waits (against an empty tab), the main thread's load while the demo spins and its renders
// a second. With VEK_WRITE_FIGURES=1 the table in docs/web.md is written from this run.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {gzipSync} from 'node:zlib';

import * as h from './harness.mjs';

// Each test ends within three minutes or fails (a page that hangs must not hold the run up).
const slow = {
  timeout: 180000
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

// User and system time (ticks) of the browser's process and each of its descendants, from
// /proc, by process id.
const kTicksPerSecond = 100;
function browserTicks(rootPid) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch (e) {
      continue;  // gone meanwhile
    }
    // The fields after the command's closing parenthesis: state, ppid, ... utime (14), stime.
    const fields = stat.substring(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const ours = new Map();
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === rootPid) {
        ours.set(pid, t);
        break;
      }
    }
  }
  return ours;
}

// The browser's processes' share of one core over ms milliseconds (a process that ends meanwhile
// takes its time along; one that starts counts from nothing).
async function browserLoad(ms) {
  const pid = chromium.browser.process().pid;
  const start = browserTicks(pid);
  await h.sleep(ms);
  let spent = 0;
  for (const [p, t] of browserTicks(pid)) spent += t - (start.get(p) ?? 0);
  return spent / kTicksPerSecond / (ms / 1000);
}

const percent = (load) => (100 * load).toFixed(1) + ' %';

test('size and speed of the page', slow, async (t) => {
  const wasm = path.join(h.siteDir, 'vek.wasm');
  const bytes = readFileSync(wasm);
  const figures = {
    machine: `${os.cpus()[0].model}, ${os.cpus().length} cores, load average ` +
        `${os.loadavg()[0].toFixed(1)}; ${(await chromium.browser.version())} headless`,
    wasm_bytes: statSync(wasm).size,
    wasm_gzip_bytes: gzipSync(bytes, {level: 9}).length,
    js_bytes: statSync(path.join(h.siteDir, 'vek.js')).size,
    data_bytes: statSync(path.join(h.siteDir, 'vek.data')).size,
  };

  // Idle: an empty tab alone, then the page at the first prompt, then on the model screen of a
  // new empty model, each over 5 s after a settling second, with no other tab open.
  const kIdleMs = 5000;
  for (const page of await chromium.browser.pages()) await page.close();
  const blank = await chromium.browser.newPage();
  await h.sleep(2000);
  figures.empty_tab_load = await browserLoad(kIdleMs);
  await blank.close();

  const idle = await h.openPage(chromium.browser, server.url);
  await h.waitForText(idle, 'Enter the base file name');
  await h.sleep(1000);
  const presents = () => idle.evaluate(() => Module.vek.stats.presents);
  let p0 = await presents();
  figures.first_prompt_load = await browserLoad(kIdleMs);
  figures.first_prompt_presents_per_second = (await presents() - p0) / (kIdleMs / 1000);
  for (const answer of ['', 'idle1', '', '', '', '']) await h.typeLine(idle, answer);
  await h.waitForGraphics(idle);
  await h.sleep(1000);
  p0 = await presents();
  figures.model_screen_load = await browserLoad(kIdleMs);
  figures.model_screen_presents_per_second = (await presents() - p0) / (kIdleMs / 1000);
  await idle.close();

  // The demo starts at once with its answer in the address: its first frame is the first one.
  const demo = await h.openPage(chromium.browser, server.url, {input: 'DEMO\n'});
  await demo.waitForFunction(() => document.body.classList.contains('graphics'));
  await h.sleep(500);
  figures.first_frame_ms = Math.round(await demo.evaluate(() => Module.vek.stats.firstFrame));
  figures.page_loaded_ms = Math.round(await demo.evaluate(
      () => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
  const demoPresents = () => demo.evaluate(() => Module.vek.stats.presents);
  const d0 = await demoPresents();
  const t0 = Date.now();
  figures.demo_main_thread_load = await mainThreadLoad(demo, 2000);
  figures.demo_renders_per_second = (await demoPresents() - d0) * 1000 / (Date.now() - t0);
  await demo.close();

  for (const [name, value] of Object.entries(figures)) t.diagnostic(`${name}: ${value}`);
  console.log(JSON.stringify(figures));
  assert.ok(figures.wasm_bytes > 0);

  if (process.env.VEK_WRITE_FIGURES === '1') {
    const kb = (n) => Math.round(n / 1000) + ' kB';
    const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
    const rows = [
      ['`vek.wasm`', `${grouped(figures.wasm_bytes)} bytes (${kb(figures.wasm_gzip_bytes)} gzipped)`],
      ['`vek.js`', `${grouped(figures.js_bytes)} bytes`],
      ['`vek.data`', `${grouped(figures.data_bytes)} bytes`],
      [
        'Page load to the first frame (navigation start to the first canvas draw)',
        `${figures.first_frame_ms} ms (the page's own HTML is loaded at ${figures.page_loaded_ms} ms)`
      ],
      ['The browser\'s processes, one empty tab', percent(figures.empty_tab_load) + ' of a core'],
      [
        'The same with the page at the first prompt instead',
        `${percent(figures.first_prompt_load)} of a core (${
            figures.first_prompt_presents_per_second.toFixed(1)} frames a second: the cursor's blink)`
      ],
      [
        'The same on the model screen of a new model, nothing happening',
        `${percent(figures.model_screen_load)} of a core (${
            figures.model_screen_presents_per_second.toFixed(1)} frames a second)`
      ],
      ['Main thread busy while the demo spins', percent(figures.demo_main_thread_load) + ' of a core'],
      [
        'Demo renders a second',
        `${figures.demo_renders_per_second.toFixed(1)} (the window's pace is 35)`
      ],
    ];
    const table = [
      `Written by \`tests/web/figures.test.mjs\` (\`cd tests/web && VEK_WRITE_FIGURES=1 node --test`,
      `figures.test.mjs\`) on ${figures.machine}, the page served from 127.0.0.1:`, '',
      '| Figure | Value |', '|---|---|', ...rows.map((r) => `| ${r[0]} | ${r[1]} |`)
    ].join('\n');
    const doc = path.join(h.repoRoot, 'docs/web.md');
    const text = readFileSync(doc, 'utf8');
    const begin = '<!-- figures: begin -->';
    const end = '<!-- figures: end -->';
    const from = text.indexOf(begin);
    const to = text.indexOf(end);
    assert.ok(from >= 0 && to > from, 'docs/web.md has no figures block');
    writeFileSync(
        doc, text.substring(0, from + begin.length) + '\n' + table + '\n' + text.substring(to));
  }
});
