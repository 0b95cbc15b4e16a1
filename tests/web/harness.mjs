// What the web page's tests share: a static server for the built site on 127.0.0.1 (started
// here, stopped by its process id), Debian's chromium driven headless through puppeteer-core,
// and small helpers to reach the page's module.
import {spawn, spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');
export const siteDir = process.env.VEK_WEB_SITE || path.join(repoRoot, 'build-web/site');

// The native modeller (VEK_NATIVE_BIN, else build/bin/vek) run headless in dir with its console
// on the text screen, as the page runs it; env adds to or overrides that. Returns spawnSync's
// result.
export function runNativeVek(dir, env) {
  const vek = process.env.VEK_NATIVE_BIN || path.join(repoRoot, 'build/bin/vek');
  if (!existsSync(vek)) throw new Error('no native build at ' + vek);
  return spawnSync(vek, [], {
    cwd: dir,
    env: {...process.env, VEK_VIDEO: 'headless', VEK_CONSOLE: 'window', ...env},
  });
}

// Serves the site folder; resolves to {url, stop}.
export function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(
        'python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', siteDir],
        {stdio: ['ignore', 'pipe', 'pipe']});
    let seen = '';
    const timer = setTimeout(() => {
      process.kill(server.pid);
      reject(new Error('the web server did not start: ' + seen));
    }, 10000);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({
          url: `http://127.0.0.1:${m[1]}/`,
          stop: () => {
            try {
              process.kill(server.pid);
            } catch (e) {
              // already gone
            }
          },
        });
      }
    });
    server.stderr.on('data', () => {});  // the request log
    server.on('error', reject);
  });
}

// A headless chromium with a profile of its own (so each test starts with an empty working
// folder); resolves to {browser, close}.
// With gestureForAudio the browser asks for a click or key before sound, as a visitor's does.
export async function startBrowser(options = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'vek-web-'));
  const args = ['--headless=new', '--no-sandbox', '--window-size=1280,1000'];
  if (!options.gestureForAudio) args.push('--autoplay-policy=no-user-gesture-required');
  const browser = await puppeteer.launch({
    executablePath: process.env.VEK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens the page with the given query (an object of address parameters).
export async function openPage(browser, url, query = {}) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 1000});
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  await page.goto(url + '?' + new URLSearchParams(query).toString());
  await page.waitForFunction(() => window.Module && Module.vek);
  return page;
}

// The text screen as the page last showed it: 25 rows without their trailing blanks.
export function screenText(page) { return page.evaluate(() => Module.vek.screen.text); }

// Waits until the text screen shows the text.
export function waitForText(page, text, timeout = 15000) {
  return page.waitForFunction((t) => Module.vek.screen.text.includes(t), {timeout}, text);
}

// Types a line at the page (the keys go to the program wherever the focus is).
export async function typeLine(page, text) {
  for (const c of text) await page.keyboard.type(c, {delay: 20});
  await page.keyboard.press('Enter', {delay: 50});
}

export function waitForExit(page, timeout = 30000) {
  return page.waitForFunction(() => Module.vek.ended.code !== null, {timeout})
      .then(() => page.evaluate(() => Module.vek.ended.code));
}

// The canvas as RGBA bytes (320×200 in mode 13h).
export function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
}

export function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

export function waitForGraphics(page, timeout = 15000) {
  return page.waitForFunction(() => document.body.classList.contains('graphics'), {timeout});
}

// Frame pixel (x, y) to a point on the page, wherever the page put the canvas and at whatever
// size.
export async function framePoint(page, x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  return {x: box.x + (x + 0.5) * box.width / 320, y: box.y + (y + 0.5) * box.height / 200};
}

// A press of a hand at frame pixel (x, y): the button held 150 ms.
export async function clickFrame(page, x, y, button = 'left') {
  const p = await framePoint(page, x, y);
  await page.mouse.move(p.x, p.y, {steps: 3});
  await sleep(100);
  await page.mouse.down({button});
  await sleep(150);
  await page.mouse.up({button});
  await sleep(200);
}

// The point tool's worked example placed by hand: page 1, the point tool, a press in the front
// pane (entered from the above pane), a right press in the above pane.
export async function placePointByHand(page) {
  await clickFrame(page, 225, 15);
  await clickFrame(page, 225, 50);
  const above = await framePoint(page, 150, 50);
  await page.mouse.move(above.x, above.y, {steps: 3});
  await sleep(100);
  await clickFrame(page, 150, 120);
  await clickFrame(page, 160, 30, 'right');
}

// Puts files into the page's working folder and waits until the browser keeps them.
export async function putFiles(page, files) {
  await page.evaluate(async (files) => {
    for (const [name, bytes] of Object.entries(files)) {
      Module.FS.writeFile('/models/' + name, new Uint8Array(bytes));
    }
    await Module.vek.syncFolder();
  }, files);
}

export function readPageFile(page, name) {
  return page.evaluate((name) => Array.from(Module.FS.readFile('/models/' + name)), name);
}

export function pageFiles(page) {
  return page.evaluate(
      () => Module.FS.readdir('/models').filter((n) => n !== '.' && n !== '..').sort());
}
