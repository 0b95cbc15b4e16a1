// Writes the README's picture of the web page (a dev tool, not a test): the page in headless
// chromium running the demo.
//   node tests/web/page_picture.mjs docs/web-page.png
import * as h from './harness.mjs';

const out = process.argv[2] || 'web-page.png';
const server = await h.startServer();
const chromium = await h.startBrowser();
try {
  const page = await h.openPage(chromium.browser, server.url, {input: 'DEMO\n'});
  await page.setViewport({width: 1250, height: 752});
  await page.waitForFunction(() => document.body.classList.contains('graphics'));
  await h.sleep(1200);
  await page.screenshot({path: out});
} finally {
  await chromium.close();
  server.stop();
}
