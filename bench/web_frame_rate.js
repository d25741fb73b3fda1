// Frame rates of the typing game's web page in Debian's headless Chromium on
// SwiftShader: requestAnimationFrame callbacks a second (what the browser
// shows), frames the game drew a second, and the median time from the start
// of an animation-frame callback to the page's next task (the game's own
// work; the drawing itself finishes in the browser's GPU process), on the
// menu and in the game.
//
// Usage (after scripts/web.sh, and WEB_LOOP=mainloop scripts/web.sh for the
// other loop style, and web_test.sh once for puppeteer-core):
//   NODE_PATH=build/web-test/node_modules node bench/web_frame_rate.js build/web [SECONDS]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kFlags = [
  '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist', '--no-sandbox', '--disable-gpu-sandbox',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run',
];
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

const pageDir = path.resolve(process.argv[2] || 'build/web');
const seconds = Number(process.argv[3] || 10);

function serve(dir) {
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.normalize(new URL(request.url, 'http://host').pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Counts animation frames and the game's drawn frames over the period.
function measure(page, period) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const firstGameFrame = Module._Screen_FramesShown();
    window.callbackMs = [];
    const start = performance.now();
    let callbacks = 0;
    function tick(now) {
      callbacks += 1;
      if (now - start < ms) {
        requestAnimationFrame(tick);
        return;
      }
      const elapsed = (performance.now() - start) / 1000;
      resolve({
        animationFrames: callbacks / elapsed,
        gameFrames: (Module._Screen_FramesShown() - firstGameFrame) / elapsed,
        callbackMs: window.callbackMs.sort((a, b) => a - b)[window.callbackMs.length >> 1],
      });
    }
    requestAnimationFrame(tick);
  }), period * 1000);
}

async function main() {
  const server = await serve(pageDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'typist-web-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: false,
    args: kFlags, userDataDir: profile, defaultViewport: {width: 800, height: 600},
  });
  try {
    const page = await browser.newPage();
    // Times every animation-frame callback, the game's included, up to the
    // next task: under Asyncify the frame runs in the microtasks that follow
    // the callback.
    await page.evaluateOnNewDocument(() => {
      const request = window.requestAnimationFrame.bind(window);
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => {
        window.callbackMs.push(performance.now() - event.data);
      };
      window.callbackMs = [];
      window.requestAnimationFrame = (callback) => request((time) => {
        channel.port2.postMessage(performance.now());
        callback(time);
      });
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    // Module.calledRun: the game's exports answer only once it runs.
    await page.waitForFunction(() => typeof Module !== 'undefined' &&
        Module.calledRun && Module._Screen_FramesShown() > 60, {timeout: 120000, polling: 200});
    const menu = await measure(page, seconds);
    await page.keyboard.down('Enter');
    await new Promise((resolve) => setTimeout(resolve, 100));
    await page.keyboard.up('Enter');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const game = await measure(page, seconds);
    for (const [screen, rates] of [['menu', menu], ['game', game]]) {
      console.log(`${path.basename(pageDir)} ${screen}: ${rates.animationFrames.toFixed(1)} ` +
          `animation frames/s, ${rates.gameFrames.toFixed(1)} game frames/s, ` +
          `${rates.callbackMs.toFixed(1)} ms a callback (median)`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
