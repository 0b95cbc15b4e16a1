// The modeller in its web page, in Debian's chromium: the dialogue, the same replay as the
// headless machine, the working folder across a reload, the demo, and a person's click and key.
import assert from 'node:assert/strict';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

// Each test ends within two minutes or fails (a page that hangs must not hold the run up).
const slow = {
  timeout: 120000
};

// The model "box": 3 points and one triangle, as the scripted native tests use it.
const kBox = [3, 0, 0, 0, 99, 99, 99, 10, 20, 30, 1, 1, 2, 3, 40];
// The box with the point the point tool's worked example places.
const kBoxWithPoint = [4, 0, 0, 0, 99, 99, 99, 10, 20, 30, 45, 79, 69, 1, 1, 2, 3, 40];

const kBanner = 'VEKv2  3-D object modeller for the 320x200 screen, by the vek developers';
// As the text screen shows it (rows lose their trailing blanks).
const kFirstPrompt = 'Enter the base file name, i.e. without the \'.VEK\' extension:';

// Script pieces (script time: one poll a millisecond).
const panel = (x, y) => `move ${x} ${y}\nclick left\nwait 20\n`;
const pointTool = panel(225, 15) + panel(225, 50);
const pane = (button, x, y) =>
    `move ${x} ${y}\nwait 50\ndown ${button}\nwait 100\nup ${button}\nwait 50\n`;
// The point tool's worked example: front pane, then above pane.
const placePoint = pane('left', 150, 120) + pane('right', 160, 30);

let server;
let chromium;

before(async () => {
  assert.ok(
      existsSync(path.join(h.siteDir, 'vek.wasm')),
      'no web build in ' + h.siteDir + ' (scripts/build-web makes one)');
  server = await h.startServer();
  chromium = await h.startBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

// Puts files into the page's working folder and waits until the browser keeps them.
async function putFiles(page, files) {
  await page.evaluate(async (files) => {
    for (const [name, bytes] of Object.entries(files)) {
      Module.FS.writeFile('/models/' + name, new Uint8Array(bytes));
    }
    await new Promise((resolve) => Module.vek.syncFolder(resolve));
  }, files);
}

function readPageFile(page, name) {
  return page.evaluate((name) => Array.from(Module.FS.readFile('/models/' + name)), name);
}

// Empties the page's working folder and waits until the browser keeps it so.
function emptyFolder(page) {
  return page.evaluate(() => new Promise((resolve) => {
                         for (const name of Module.FS.readdir('/models')) {
                           if (name !== '.' && name !== '..') Module.FS.unlink('/models/' + name);
                         }
                         Module.vek.syncFolder(resolve);
                       }));
}

// A fresh page whose working folder holds the box model; it waits at the first prompt.
async function pageWithBox(query = {}) {
  const page = await h.openPage(chromium.browser, server.url);
  await h.waitForText(page, kFirstPrompt);
  await emptyFolder(page);
  await putFiles(page, {'box.gis': kBox, 'box.img': Array.from(Buffer.from('\r\n\r\n\r\n\r\n'))});
  await page.goto(server.url + '?' + new URLSearchParams(query).toString());
  await page.waitForFunction(() => window.Module && Module.vek);
  return page;
}

function waitForGraphics(page) {
  return page.waitForFunction(() => document.body.classList.contains('graphics'), {timeout: 15000});
}

// Frame pixel (x, y) to a point on the page (the canvas shows 320×200 at 960×720).
async function framePoint(page, x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  return {x: box.x + (x + 0.5) * box.width / 320, y: box.y + (y + 0.5) * box.height / 200};
}

function pixelAt(pixels, x, y) {
  const i = (y * 320 + x) * 4;
  return pixels.slice(i, i + 3);
}

function differingPixels(a, b, x0 = 0, y0 = 0, x1 = 320, y1 = 200) {
  let n = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * 320 + x) * 4;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    }
  }
  return n;
}

// Decodes PNG bytes in the browser (an independent decoder) into RGBA.
function decodePng(page, bytes) {
  return page.evaluate(async (bytes) => {
    const bitmap = await createImageBitmap(
        new Blob([new Uint8Array(bytes)], {type: 'image/png'}), {colorSpaceConversion: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return {
      width: bitmap.width,
      height: bitmap.height,
      rgba: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data)
    };
  }, bytes);
}

test(
    'the page loads and shows the banner and the first prompt on the text screen', slow,
    async () => {
      const page = await h.openPage(chromium.browser, server.url);
      await h.waitForText(page, kFirstPrompt);
      const text = await h.screenText(page);
      assert.ok(text.includes(kBanner), text);
      assert.ok(text.includes('http://vek.example.org/'), text);
      // The canvas holds the 640×400 text screen: light grey letters on black.
      const pixels = await h.canvasPixels(page);
      assert.equal(pixels.length, 640 * 400 * 4);
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4)
        if (pixels[i] > 100) ++lit;
      assert.ok(lit > 1000 && lit < 640 * 400 / 4, `${lit} lit pixels`);
      await page.close();
    });

// Runs the script on the box model headless (natively) and in the page, both with the console
// on the text screen, and checks that they end alike: the event log (tones, mode switches), the
// model file and its export, and every shot, on the canvas and as the page's PNG. Returns the
// canvas shots and the saved model.
async function replayBoth(script, shots) {
  const dir = mkdtempSync(path.join(tmpdir(), 'vek-headless-'));
  try {
    writeFileSync(path.join(dir, 'box.gis'), Buffer.from(kBox));
    writeFileSync(path.join(dir, 'box.img'), '\r\n\r\n\r\n\r\n');
    writeFileSync(path.join(dir, 'session.txt'), script);
    const run = h.runNativeVek(dir, {
      VEK_SCRIPT: path.join(dir, 'session.txt'),
      VEK_LOG: path.join(dir, 'events.log'),
    });
    assert.equal(run.status, 0, String(run.stderr));

    const page = await pageWithBox({script, VEK_LOG: 'events.log'});
    assert.equal(await h.waitForExit(page, 60000), 0, await h.screenText(page));
    // The same tones and mode switches, and each tone went to the page's oscillator.
    const log = readFileSync(path.join(dir, 'events.log'), 'utf8');
    assert.equal(Buffer.from(await readPageFile(page, 'events.log')).toString(), log);
    const beeps = log.split('\n').filter((line) => line.startsWith('beep ')).length;
    assert.equal(await page.evaluate(() => Module.vek.stats.tones), beeps);
    const model = Array.from(readFileSync(path.join(dir, 'box.gis')));
    assert.deepEqual(await readPageFile(page, 'box.gis'), model);
    assert.deepEqual(
        await readPageFile(page, 'box.rwx'), Array.from(readFileSync(path.join(dir, 'box.rwx'))));
    const canvasShots = await page.evaluate(() => Module.vek.shots);
    for (const name of shots) {
      const headless = await decodePng(page, Array.from(readFileSync(path.join(dir, name))));
      assert.equal(headless.width, 320);
      assert.equal(headless.height, 200);
      assert.ok(canvasShots[name], 'no canvas frame at ' + name);
      assert.equal(differingPixels(canvasShots[name], headless.rgba), 0, name + ' on the canvas');
      // The page's own PNG of the shot decodes to the same picture.
      const own = await decodePng(page, await readPageFile(page, name));
      assert.equal(differingPixels(own.rgba, headless.rgba), 0, name + ' written by the page');
    }
    await page.close();
    return {canvasShots, model, beeps};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The answers are typed at the text screen by the script too, as in the page: the model's name
// first, and an empty line (keep the name) when the quit path asks where to save.
const openBox = 'wait 20\ntype box\\n\nmove 150 50\nwait 100\n';
const quitKeepingName = 'wait 50\ntype 2\nwait 100\ntype \\n\n';

test(
    'a replay in the page gives the frames and the model file of the headless run', slow,
    async () => {
      const script = openBox + 'shot a.png\n' + pointTool + 'wait 50\nshot b.png\n' + placePoint +
          'wait 50\nshot c.png\n' + quitKeepingName;
      const {canvasShots, model, beeps} = await replayBoth(script, ['a.png', 'b.png', 'c.png']);
      assert.deepEqual(model, kBoxWithPoint);
      assert.ok(beeps > 0);
      // The shots show something happening: the panel changed, the point appeared.
      assert.ok(differingPixels(canvasShots['a.png'], canvasShots['b.png']) > 0);
      assert.ok(differingPixels(canvasShots['b.png'], canvasShots['c.png']) > 0);
    });

test(
    'a replay with the box tool, its colour and the viewer is the same in the page', slow,
    async () => {
      // Box corners (10, 11, 12) and (20, 21, 22), a colour from the left strip; then the
      // viewer on page 3: wireframe, shaded, zoomed in, left with the right button.
      const boxCorners = pane('left', 120, 188) + pane('right', 120, 87) + pane('left', 130, 178) +
          pane('right', 130, 77);
      const script = openBox + panel(225, 15) + panel(258, 50) + boxCorners +
          'move 2 80\nwait 50\nclick left\nwait 50\nshot box.png\n' + panel(290, 15) +
          panel(290, 50) + 'move 290 85\nwait 50\n' +
          'type w\nwait 100\ntype 3\nwait 100\nshot wire.png\n' +
          'type q\nwait 100\ntype 3\nwait 100\nshot shaded.png\n' +
          'wait 50\nclick right\nwait 100\nshot after.png\n' + quitKeepingName;
      const {canvasShots, model} =
          await replayBoth(script, ['box.png', 'wire.png', 'shaded.png', 'after.png']);
      assert.equal(model[0], 11, 'the box adds 8 points to the model\'s 3');
      assert.ok(differingPixels(canvasShots['wire.png'], canvasShots['shaded.png']) > 0);
    });

test('a model made in the page by hand and saved is there after a reload', slow, async () => {
  const page = await h.openPage(chromium.browser, server.url);
  await h.waitForText(page, kFirstPrompt);
  await emptyFolder(page);
  // A new model "kept1" with no pictures, a point placed with the mouse; the quit path saves it
  // under its name.
  for (const answer of ['', 'kept1', '', '', '', '']) await h.typeLine(page, answer);
  await waitForGraphics(page);
  await h.sleep(300);
  await h.placePointByHand(page);
  await page.keyboard.press('2', {delay: 100});
  await h.waitForText(page, 'output base file name');
  await h.typeLine(page, '');
  assert.equal(await h.waitForExit(page), 0, await h.screenText(page));
  const saved = await readPageFile(page, 'kept1.gis');
  assert.equal(saved[0], 1, 'one point');

  // Loaded again.
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.vek);
  await h.waitForText(page, kFirstPrompt);
  assert.deepEqual(await readPageFile(page, 'kept1.gis'), saved);
  // The modeller opens it again.
  await h.typeLine(page, 'kept1');
  await waitForGraphics(page);
  await page.close();
});

test('the demo spins, and a key ends it', slow, async () => {
  const page = await h.openPage(chromium.browser, server.url, {input: 'DEMO\n'});
  await waitForGraphics(page);
  await h.sleep(300);
  const first = await h.canvasPixels(page);
  await h.sleep(300);
  const second = await h.canvasPixels(page);
  assert.ok(differingPixels(first, second) > 0, 'the demo did not move in 300 ms');
  await page.keyboard.press('x', {delay: 150});
  assert.equal(await h.waitForExit(page), 0);
  await page.close();
});

test(
    'a model opened with the page\'s button; a click and a key reach the program', slow,
    async () => {
      const page = await h.openPage(chromium.browser, server.url);
      await h.waitForText(page, kFirstPrompt);
      // "Open model…" puts the model file and its view list into the working folder.
      const dir = mkdtempSync(path.join(tmpdir(), 'vek-open-'));
      writeFileSync(path.join(dir, 'box.gis'), Buffer.from(kBox));
      writeFileSync(path.join(dir, 'box.img'), '\r\n\r\n\r\n\r\n');
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-model')]);
      await chooser.accept([path.join(dir, 'box.gis'), path.join(dir, 'box.img')]);
      await page.waitForFunction(() => Module.FS.readdir('/models').includes('box.img'));
      rmSync(dir, {recursive: true, force: true});
      assert.deepEqual(await readPageFile(page, 'box.gis'), kBox);
      await h.typeLine(page, 'box');
      await waitForGraphics(page);
      const click = async (x, y) => {
        const p = await framePoint(page, x, y);
        await page.mouse.move(p.x, p.y);
        await h.sleep(100);
        await page.mouse.down();
        await h.sleep(150);
        await page.mouse.up();
        await h.sleep(200);
      };
      // Clicks on the page 1 button and the point tool light the tool on the panel.
      const beforeClick = await h.canvasPixels(page);
      await click(225, 15);
      await click(225, 50);
      const afterClick = await h.canvasPixels(page);
      assert.ok(
          differingPixels(beforeClick, afterClick, 210, 0, 310, 100) > 0,
          'the panel did not change');

      // With the point tool, moving over the front pane shows the coordinates under the cursor in
      // the readout row (the pointer enters it from the above pane, as a person's would).
      let p = await framePoint(page, 150, 50);
      await page.mouse.move(p.x, p.y, {steps: 3});
      await h.sleep(200);
      p = await framePoint(page, 150, 120);
      await page.mouse.move(p.x, p.y, {steps: 3});
      await h.sleep(200);
      const atFirst = await h.canvasPixels(page);
      p = await framePoint(page, 180, 150);
      await page.mouse.move(p.x, p.y, {steps: 3});
      await h.sleep(200);
      const atSecond = await h.canvasPixels(page);
      assert.ok(
          differingPixels(atFirst, atSecond, 0, 0, 110, 14) > 0, 'the readout did not change');

      // "o" makes the cursor red from the next move on.
      await page.keyboard.press('o', {delay: 150});
      await h.sleep(100);
      p = await framePoint(page, 181, 150);
      await page.mouse.move(p.x, p.y);
      await h.sleep(200);
      const [r, g, b] = pixelAt(await h.canvasPixels(page), 181, 150);
      assert.ok(r > 150 && g < 80 && b < 80, `cursor pixel ${r},${g},${b} is not red`);
      await page.close();
    });

test('a new model with a picture added in the page and cut by picgrab', slow, async () => {
  const page = await h.openPage(chromium.browser, server.url);
  await h.waitForText(page, kFirstPrompt);
  // "Add pictures…" puts the GIF into the working folder.
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add-pictures')]);
  await chooser.accept([path.join(h.repoRoot, 'tests/import/data/picture.gif')]);
  await page.waitForFunction(() => Module.FS.readdir('/models').includes('picture.gif'));

  await h.typeLine(page, '');
  await h.typeLine(page, 'car1');
  await h.typeLine(page, 'picture');  // the front view
  // picgrab shows the picture in the same page; once it is decoded, "5" takes the square at
  // the top left.
  await waitForGraphics(page);
  let before = await h.canvasPixels(page);
  for (let i = 0; i < 50; ++i) {
    await h.sleep(300);
    const now = await h.canvasPixels(page);
    if (differingPixels(before, now) === 0) break;
    before = now;
  }
  await page.keyboard.press('5', {delay: 150});
  await page.waitForFunction(
      () => Module.FS.readdir('/models').includes('picture.gis'), {timeout: 15000});
  // Back in vek's dialogue for the other views.
  await h.waitForText(page, 'left view');
  for (let i = 0; i < 3; ++i) await h.typeLine(page, '');
  await waitForGraphics(page);
  await h.sleep(300);
  assert.equal((await readPageFile(page, 'picture.gis')).length, 11282);
  // The view list names the picture (its first line is the view above).
  assert.equal(
      Buffer.from(await readPageFile(page, 'car1.img')).toString(), '\r\npicture\r\n\r\n\r\n');
  // The front pane shows the picture's square.
  const pixels = await h.canvasPixels(page);
  assert.equal(pixels.length, 320 * 200 * 4);
  const colours = new Set();
  for (let y = 100; y < 200; ++y) {
    for (let x = 110; x < 210; ++x) colours.add(pixelAt(pixels, x, y).join(','));
  }
  assert.ok(colours.size > 4, `the front pane has ${colours.size} colours`);

  // Saved, the model (not the view image, a ".gis" file too) is what "Download" fetches.
  await page.keyboard.press('2', {delay: 100});
  await h.waitForText(page, 'output base file name');
  await h.typeLine(page, '');
  assert.equal(await h.waitForExit(page), 0);
  const downloads = mkdtempSync(path.join(tmpdir(), 'vek-downloads-'));
  try {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.click('#download');
    const files = () => readdirSync(downloads).sort().join(' ');
    for (let i = 0; i < 100 && files() !== 'car1.gis car1.rwx'; ++i) await h.sleep(100);
    assert.equal(files(), 'car1.gis car1.rwx');
  } finally {
    rmSync(downloads, {recursive: true, force: true});
  }
  await page.close();
});

test('"Download" fetches the saved model and its export, F12 a screenshot', slow, async () => {
  const downloads = mkdtempSync(path.join(tmpdir(), 'vek-downloads-'));
  try {
    const page = await pageWithBox();
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await h.waitForText(page, kFirstPrompt);
    const waitForFile = async (name) => {
      for (let i = 0; i < 100 && !existsSync(path.join(downloads, name)); ++i) await h.sleep(100);
      return readFileSync(path.join(downloads, name));
    };
    // At the text screen, F12 gives the 640×400 text screen (the blinking cursor may differ).
    await page.keyboard.press('F12', {delay: 100});
    const text = await decodePng(page, Array.from(await waitForFile('vek0001.png')));
    assert.equal(text.width, 640);
    assert.equal(text.height, 400);
    const shown = await h.canvasPixels(page);
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4) differing += shown[i] !== text.rgba[i] ? 1 : 0;
    assert.ok(differing <= 16, `${differing} pixels differ`);

    await h.typeLine(page, 'box');
    await waitForGraphics(page);
    await h.sleep(200);
    await page.keyboard.press('F12', {delay: 100});
    const shot = await waitForFile('vek0002.png');
    const decoded = await decodePng(page, Array.from(shot));
    assert.equal(decoded.width, 320);
    assert.equal(differingPixels(decoded.rgba, await h.canvasPixels(page)), 0);

    // Quit: the save dialogue keeps the name; then the button fetches both files.
    await page.keyboard.press('2', {delay: 100});
    await h.waitForText(page, 'output base file name');
    await h.typeLine(page, '');
    assert.equal(await h.waitForExit(page), 0);
    await page.click('#download');
    assert.deepEqual(Array.from(await waitForFile('box.gis')), kBox);
    assert.deepEqual(Array.from(await waitForFile('box.rwx')), await readPageFile(page, 'box.rwx'));
    await page.close();
  } finally {
    rmSync(downloads, {recursive: true, force: true});
  }
});

test('a held key that quits does not repeat into the save dialogue', slow, async () => {
  const page = await pageWithBox();
  await h.waitForText(page, kFirstPrompt);
  await h.typeLine(page, 'box');
  await waitForGraphics(page);
  await h.sleep(200);
  // "2" held down: the key repeats come on while the save dialogue asks.
  await page.keyboard.down('2');
  await h.waitForText(page, 'output base file name');
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.down('2');  // a repeat: the key is still down
    await h.sleep(30);
  }
  await page.keyboard.up('2');
  await h.typeLine(page, 'held1');
  assert.equal(await h.waitForExit(page), 0);
  assert.deepEqual(await readPageFile(page, 'held1.gis'), kBox);
  await page.close();
});

// The manual's first model, played in the page as the manual's session script plays it headless:
// the dialogue typed at the text screen, two pictures cut by picgrab in the same page, a point, a
// box, a ring, a triangle picked on the rendering, the viewer and the save. The model file, its
// export, its view list and view images and every shot of the graphics screen are the headless
// run's.
test('the manual\'s first model, played in the page, is the headless run\'s', slow, async () => {
  const sessions = path.join(h.repoRoot, 'docs/sessions');
  const script = readFileSync(path.join(sessions, 'first-model.script'), 'utf8');
  const pictures = ['house-front.gif', 'house-side.gif'];
  const dir = mkdtempSync(path.join(tmpdir(), 'vek-manual-'));
  try {
    for (const name of pictures)
      writeFileSync(path.join(dir, name), readFileSync(path.join(sessions, name)));
    const run = h.runNativeVek(dir, {VEK_SCRIPT: path.join(sessions, 'first-model.script')});
    assert.equal(run.status, 0, String(run.stderr));

    const page = await h.openPage(chromium.browser, server.url);
    await h.waitForText(page, kFirstPrompt);
    await emptyFolder(page);
    const files = {};
    for (const name of pictures) files[name] = Array.from(readFileSync(path.join(sessions, name)));
    await putFiles(page, files);
    await page.goto(server.url + '?' + new URLSearchParams({script}).toString());
    await page.waitForFunction(() => window.Module && Module.vek);
    assert.equal(await h.waitForExit(page, 90000), 0, await h.screenText(page));

    const made = ['house.gis', 'house.rwx', 'house.img', 'house-front.gis', 'house-side.gis'];
    for (const name of made) {
      assert.deepEqual(
          await readPageFile(page, name), Array.from(readFileSync(path.join(dir, name))), name);
    }
    const canvasShots = await page.evaluate(() => Module.vek.shots);
    let compared = 0;
    for (const line of script.split('\n')) {
      const m = line.match(/^\s*shot\s+(\S+)/);
      if (!m) continue;
      const headless = await decodePng(page, Array.from(readFileSync(path.join(dir, m[1]))));
      if (headless.width !== 320) continue;  // the text screen's shots: the dialogue's own test
      assert.ok(canvasShots[m[1]], 'no canvas frame at ' + m[1]);
      assert.equal(differingPixels(canvasShots[m[1]], headless.rgba), 0, m[1] + ' on the canvas');
      ++compared;
    }
    assert.ok(compared >= 10, `${compared} graphics shots compared`);
    await page.close();
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});
