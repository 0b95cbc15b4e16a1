// What the page keeps and what it does not let happen, in Debian's chromium: leaving with a
// changed model is asked about, a save is stored before the dialogue goes on, no address writes
// a stored file, a long model name opens by the page's advice, the lines about missing files
// stay on the screen, the visit goes on after vek ends, no sound before a gesture, no failed
// request, the canvas fits a small window, and two tabs keep each other's models.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

const slow = {
  timeout: 120000
};

// The model "box": 3 points and one triangle.
const kBox = [3, 0, 0, 0, 99, 99, 99, 10, 20, 30, 1, 1, 2, 3, 40];
const kEmptyViewList = Array.from(Buffer.from('\r\n\r\n\r\n\r\n'));
const kFirstPrompt = 'Enter the base file name, i.e. without the \'.VEK\' extension:';
const kSavePrompt = 'output base file name';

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

// A page at the first prompt whose working folder holds exactly the files given.
async function pageWith(files, query = {}) {
  const page = await h.openPage(chromium.browser, server.url);
  await h.waitForText(page, kFirstPrompt);
  await page.evaluate(async () => {
    for (const name of Module.FS.readdir('/models')) {
      if (name !== '.' && name !== '..') Module.FS.unlink('/models/' + name);
    }
    await Module.vek.syncFolder();
  });
  await h.putFiles(page, files);
  if (Object.keys(query).length > 0) {
    await page.goto(server.url + '?' + new URLSearchParams(query).toString());
    await page.waitForFunction(() => window.Module && Module.vek);
  }
  return page;
}

async function reloadPage(page) {
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.vek);
  await h.waitForText(page, kFirstPrompt);
}

// What the browser's storage holds under the name, read in the page without the module.
function storedFile(page, name) {
  return page.evaluate(
      (name) => new Promise((resolve, reject) => {
        const r = indexedDB.open('/models');
        r.onerror = () => reject(r.error);
        r.onsuccess = () => {
          const get = r.result.transaction(['FILE_DATA'], 'readonly')
                          .objectStore('FILE_DATA')
                          .get('/models/' + name);
          get.onsuccess = () => {
            r.result.close();
            resolve(get.result ? Array.from(get.result.contents) : null);
          };
          get.onerror = () => reject(get.error);
        };
      }),
      name);
}

test(
    'leaving with a changed model is asked about, in graphics and in the save dialogue', slow,
    async () => {
      const page = await pageWith({'box.gis': kBox, 'box.img': kEmptyViewList});
      const asked = [];
      page.on('dialog', async (dialog) => {
        asked.push(dialog.type());
        await dialog.dismiss();  // stay
      });
      // Nothing to lose at the first prompt (a key pressed, so that the browser may ask): no
      // question.
      await page.keyboard.press('q');
      await page.keyboard.press('Backspace');
      await reloadPage(page);
      assert.deepEqual(asked, []);

      await h.typeLine(page, 'box');
      await h.waitForGraphics(page);
      await h.sleep(300);
      // The model as opened: nothing to lose yet.
      assert.equal(await page.evaluate(() => Module.vek.unsaved()), false);
      await h.placePointByHand(page);
      assert.equal(await page.evaluate(() => Module.vek.unsaved()), true);
      await page.evaluate(() => location.reload());
      await h.sleep(500);
      assert.deepEqual(asked, ['beforeunload'], 'in graphics mode');
      // The quit key: the save dialogue is on the text screen; leaving is asked about there too.
      await page.keyboard.press('2', {delay: 100});
      await h.waitForText(page, kSavePrompt);
      await page.evaluate(() => location.reload());
      await h.sleep(500);
      assert.deepEqual(asked, ['beforeunload', 'beforeunload'], 'in the save dialogue');
      await h.typeLine(page, '');
      assert.equal(await h.waitForExit(page), 0);
      // Saved: leaving asks nothing.
      await reloadPage(page);
      assert.equal(asked.length, 2);
      assert.equal((await h.readPageFile(page, 'box.gis'))[0], 4);
      await page.close();
    });

test(
    'twenty saves, each followed at once by a reload, are all kept', {timeout: 300000},
    async () => {
      const page = await pageWith({'box.gis': kBox, 'box.img': kEmptyViewList});
      const names = [];
      for (let i = 1; i <= 20; ++i) {
        const name = 'k' + String(i).padStart(2, '0');
        names.push(name);
        await h.typeLine(page, 'box');
        await h.waitForGraphics(page);
        await page.keyboard.press('2', {delay: 60});
        await h.waitForText(page, kSavePrompt);
        await h.typeLine(page, name);
        // The moment the dialogue has gone on (the program ends), the page goes.
        await page.waitForFunction(() => Module.vek.ended.code !== null, {polling: 'mutation'});
        await page.goto(server.url);
        await page.waitForFunction(() => window.Module && Module.vek);
        await h.waitForText(page, kFirstPrompt);
        assert.deepEqual(await h.readPageFile(page, name + '.gis'), kBox, name);
      }
      for (const name of names) assert.deepEqual(await storedFile(page, name + '.gis'), kBox);
      await page.close();
    });

test('no address writes a stored file; a replay runs in a scratch folder', slow, async () => {
  const house = [2, 0, 1, 2, 3, 4, 5, 0, 13, 10];
  const stored = {'house.gis': house, 'house.img': kEmptyViewList};
  const quitSaving = 'wait 20\ntype house\\n\nwait 200\ntype 2\nwait 100\ntype \\n\n';
  const probes = [
    {VEK_RECORD: 'house.gis', input: ''},
    {VEK_RECORD: 'house.gis'},
    {VEK_LOG: 'house.gis'},
    {script: 'wait 10\nshot house.gis\n'},
    {script: quitSaving},
    {input: 'house\n'},
    {VEK_SCRIPT: 'house.gis', PICGRAB_RECORD: 'house.gis', VEK_CONSOLE: 'terminal'},
  ];
  const page = await pageWith(stored);
  for (const query of probes) {
    await page.goto(server.url + '?' + new URLSearchParams(query).toString());
    await page.waitForFunction(() => window.Module && Module.vek);
    await h.sleep(1500);
    if (query.script === quitSaving) {
      assert.equal(await h.waitForExit(page), 0);
      // The replay saved into its scratch folder, and "Download output" offers what it wrote.
      assert.equal(await page.evaluate(() => Module.vek.scratch()), true);
      assert.ok(await page.$eval('#download-output', (b) => !b.hidden));
      const output = await page.evaluate(() => Module.vek.replayOutput());
      assert.ok(output.includes('/models/house.rwx'), output.join(' '));
      assert.ok(output.includes('/models/events.log'), output.join(' '));
    }
    await reloadPage(page);
    assert.deepEqual(
        await h.readPageFile(page, 'house.gis'), house, 'after ' + JSON.stringify(query));
    assert.deepEqual(await storedFile(page, 'house.gis'), house);
    assert.deepEqual(await h.pageFiles(page), ['house.gis', 'house.img']);
  }
  await page.close();
});

// "Open model…" with the files at hand.
async function openModelFiles(page, files) {
  const dir = mkdtempSync(path.join(tmpdir(), 'vek-open-'));
  try {
    const paths = [];
    for (const [name, bytes] of Object.entries(files)) {
      writeFileSync(path.join(dir, name), Buffer.from(bytes));
      paths.push(path.join(dir, name));
    }
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-model')]);
    await chooser.accept(paths);
    await page.waitForFunction(
        () => /Added|rename/.test(document.getElementById('status').textContent));
    return page.$eval('#status', (s) => s.textContent);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

test('a long-named model opens by the page\'s advice; a name taken is refused', slow, async () => {
  const page = await pageWith({});
  const said = await openModelFiles(page, {'longname1.gis': kBox, 'longname1.img': kEmptyViewList});
  const advice = /Enter (\S+) as the base file name/.exec(said);
  assert.ok(advice, said);
  assert.equal(advice[1], 'longnam');
  assert.deepEqual(await h.pageFiles(page), ['longnam.gis', 'longnam.img']);
  await h.typeLine(page, advice[1]);
  await h.waitForGraphics(page);
  assert.equal(await page.title(), 'vek - longnam.gis');

  // Another model cut to the same name would replace it: refused, nothing changed.
  const page2 = await h.openPage(chromium.browser, server.url);
  await h.waitForText(page2, kFirstPrompt);
  const refused = await openModelFiles(page2, {'longname2.gis': [0, 0, 13, 10]});
  assert.match(refused, /longnam\.gis is here already/);
  assert.deepEqual(await h.readPageFile(page2, 'longnam.gis'), kBox);
  await page2.close();
  await page.close();
});

test('the line about a missing view list stays until a key or a click', slow, async () => {
  const page = await pageWith({'box.gis': kBox});
  await h.typeLine(page, 'box');
  await h.sleep(1000);
  const text = await h.screenText(page);
  assert.match(text, /The view list box\.img cannot be read \(file not found\)/);
  assert.match(text, /Press a key to go on\.\n*$/);
  assert.equal(await page.evaluate(() => document.body.classList.contains('graphics')), false);
  // A click goes on, as a key does (the window's test presses a key).
  await h.clickFrame(page, 160, 100);
  await h.waitForGraphics(page);
  await page.close();
});

test('a mistyped name ends vek; "Start again" and a key start it afresh', slow, async () => {
  const page = await pageWith({'box.gis': kBox, 'box.img': kEmptyViewList});
  await h.typeLine(page, 'x');
  assert.equal(await h.waitForExit(page), 2);
  const text = await h.screenText(page);
  assert.match(text, /Runtime error 2: file not found: x\.gis/);
  assert.match(text, /vek has ended \(exit code 2\)\. Press a key to start it again\./);
  assert.match(await page.$eval('#status', (s) => s.textContent), /vek has ended/);
  assert.ok(await page.$eval('#start-again', (b) => !b.hidden));

  await page.click('#start-again');
  await page.waitForFunction(() => Module.vek.ended.code === null);
  // A fresh text screen: the banner and the first question, nothing of the run before.
  await page.waitForFunction(
      (prompt) =>
          Module.vek.screen.text.includes(prompt) && !Module.vek.screen.text.includes('x.gis'),
      {timeout: 15000}, kFirstPrompt);
  assert.ok(await page.$eval('#start-again', (b) => b.hidden));
  // The same folder: the model opens.
  await h.typeLine(page, 'box');
  await h.waitForGraphics(page);
  await page.keyboard.press('2', {delay: 100});
  await h.waitForText(page, kSavePrompt);
  await h.typeLine(page, '');
  assert.equal(await h.waitForExit(page), 0);
  // A key starts it again too.
  await page.keyboard.press('a', {delay: 100});
  await page.waitForFunction(() => Module.vek.ended.code === null && Module.vek.ended.runs === 3);
  await h.waitForText(page, kFirstPrompt);
  await page.close();
});

test('no sound before a gesture: a replay in the address makes no audio context', slow, async () => {
  // Without the test browser's leave to play sound at once, as a visitor's browser is.
  const browser = await h.startBrowser({gestureForAudio: true});
  try {
    const messages = [];
    const page = await browser.browser.newPage();
    page.on('console', (m) => messages.push(m.text()));
    await page.setViewport({width: 1280, height: 1000});
    // A new model, the point tool and a press in the front pane, which beeps.
    const script = 'wait 20\ntype \\nsnd1\\n\\n\\n\\n\\n\nmove 150 50\nwait 100\n' +
        'move 225 15\nclick left\nwait 20\nmove 225 50\nclick left\nwait 20\n' +
        'move 150 50\nwait 50\nmove 150 120\nwait 50\ndown left\nwait 100\nup left\nwait 1000\n';
    await page.goto(server.url + '?' + new URLSearchParams({script}).toString());
    await page.waitForFunction(() => window.Module && Module.vek);
    await h.waitForGraphics(page);
    await page.waitForFunction(() => Module.vek.stats.tones > 0, {timeout: 15000});
    assert.equal(await page.evaluate(() => Module.vek.stats.audioContexts), 0);
    assert.deepEqual(messages.filter((m) => /AudioContext/.test(m)), []);
    // The first click makes it; a second of silence later it is suspended.
    await page.click('#screen');
    await h.sleep(1500);
    assert.equal(await page.evaluate(() => Module.vek.stats.audioContexts), 1);
    assert.deepEqual(messages.filter((m) => /AudioContext/.test(m)), []);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('the page loads without a failed request, with its icon', slow, async () => {
  const page = await chromium.browser.newPage();
  const failed = [];
  page.on('requestfailed', (r) => failed.push(r.url()));
  page.on('response', (r) => {
    if (r.status() >= 400) failed.push(r.status() + ' ' + r.url());
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.vek);
  await h.waitForText(page, kFirstPrompt);
  await h.sleep(500);
  assert.deepEqual(failed, []);
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    const r = await fetch(link.href);
    return {status: r.status, type: r.headers.get('content-type')};
  });
  assert.deepEqual(icon, {status: 200, type: 'image/png'});
  await page.close();
});

test('the canvas fits a 1366×657 window at 4:3 without scrolling', slow, async () => {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 1366, height: 657});
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.vek);
  await h.waitForText(page, kFirstPrompt);
  const box = await (await page.$('#screen')).boundingBox();
  assert.ok(box.y + box.height <= 657 && box.x + box.width <= 1366, JSON.stringify(box));
  assert.equal(box.width * 3, box.height * 4);
  assert.equal(box.width % 320, 0, 'whole pixels of the frame');
  const scroll = await page.evaluate(
      () => [document.documentElement.scrollHeight, document.documentElement.scrollWidth]);
  assert.ok(scroll[0] <= 657 && scroll[1] <= 1366, JSON.stringify(scroll));
  // A larger window, a larger canvas.
  await page.setViewport({width: 1600, height: 1100});
  await h.sleep(200);
  const larger = await (await page.$('#screen')).boundingBox();
  assert.ok(larger.width > box.width, JSON.stringify(larger));
  await page.close();
});

// Opens the box in the page, quits and saves under the name.
async function saveAs(page, name) {
  await page.bringToFront();
  await h.typeLine(page, 'box');
  await h.waitForGraphics(page);
  await page.keyboard.press('2', {delay: 100});
  await h.waitForText(page, kSavePrompt);
  await h.typeLine(page, name);
  assert.equal(await h.waitForExit(page), 0);
}

test('two tabs keep each other\'s models, and a save over the other\'s is said', slow, async () => {
  const first = await pageWith({'box.gis': kBox, 'box.img': kEmptyViewList});
  const second = await h.openPage(chromium.browser, server.url);
  await h.waitForText(second, kFirstPrompt);
  // The first tab saves; the second, opened before, learns of it.
  await saveAs(first, 'taba');
  await second.waitForFunction(() => Module.FS.readdir('/models').includes('taba.gis'));
  await saveAs(second, 'tabb');
  const third = await h.openPage(chromium.browser, server.url);
  await h.waitForText(third, kFirstPrompt);
  const files = await h.pageFiles(third);
  for (const name of ['taba.gis', 'taba.rwx', 'tabb.gis', 'tabb.rwx', 'box.gis']) {
    assert.ok(files.includes(name), name + ' in ' + files.join(' '));
  }
  assert.deepEqual(await storedFile(third, 'taba.gis'), kBox);

  // Both tabs start again and save the same model: the second to save is told.
  await first.keyboard.press('a', {delay: 100});
  await second.keyboard.press('a', {delay: 100});
  await h.waitForText(first, kFirstPrompt);
  await h.waitForText(second, kFirstPrompt);
  await saveAs(first, 'same');
  await second.waitForFunction(() => Module.FS.readdir('/models').includes('same.gis'));
  // The second tab's save dialogue knows of the first tab's model and asks, as natively.
  await second.bringToFront();
  await h.typeLine(second, 'box');
  await h.waitForGraphics(second);
  await second.keyboard.press('2', {delay: 100});
  await h.waitForText(second, kSavePrompt);
  await h.typeLine(second, 'same');
  await h.waitForText(second, 'The file same.gis exists already. Replace it (Y/N)?');
  await h.typeLine(second, 'y');
  assert.equal(await h.waitForExit(second), 0);
  assert.deepEqual(await first.evaluate(() => Module.vek.syncs.conflicts), []);
  assert.deepEqual(await second.evaluate(() => Module.vek.syncs.conflicts), ['same.gis']);
  assert.match(await second.$eval('#status', (s) => s.textContent), /another tab/);
  for (const page of [first, second, third]) await page.close();
});
