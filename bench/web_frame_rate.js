// Frame rates of the typing game's web page in Debian's headless Chromium on
// SwiftShader, in browser windows of several sizes: requestAnimationFrame
// callbacks a second (what the browser shows), frames the game drew a
// second, and the median time from the start of an animation-frame callback
// to the page's next task (the game's own work; the drawing itself finishes
// in the browser's GPU process), on the menu and in the game; and, as the
// reference in the same run, an empty 800 x 600 WebGL canvas cleared every
// animation frame and shown the same way (scaled to the window at 4:3).
//
// Usage (after scripts/web.sh, and WEB_LOOP=mainloop scripts/web.sh for the
// other loop style, and web_test.sh once for puppeteer-core):
//   NODE_PATH=build/web-test/node_modules node bench/web_frame_rate.js build/web/typist [SECONDS] [SIZES]
// SIZES: window sizes, default 800x600,1280x800,1920x1080.
'use strict';

const path = require('path');
const {kBrowserFlags, openBrowser} =
    require(path.join(__dirname, '..', 'tests', 'web', 'page_harness.js'));


const pageDir = path.resolve(process.argv[2] || 'build/web/typist');
const seconds = Number(process.argv[3] || 10);
const sizes = (process.argv[4] || '800x600,1280x800,1920x1080').split(',')
    .map((size) => size.split('x').map(Number));

// An 800 x 600 WebGL canvas, styled as the game's page styles its own,
// cleared to a new colour at every animation frame.
const kEmptyPage = `<!doctype html>
<html><head><style>
  html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
  body { display: flex; align-items: center; justify-content: center; }
  #canvas { display: block; width: min(100vw, calc(100vh * 4 / 3));
            height: min(100vh, calc(100vw * 3 / 4)); }
</style></head><body>
<canvas id="canvas" width="800" height="600"></canvas>
<script>
  var gl = document.getElementById('canvas').getContext('webgl');
  var frames = 0;
  var Module = {_Screen_FramesShown: function () { return frames; }};
  function frame() {
    frames += 1;
    gl.clearColor((frames % 256) / 255, 0.2, 0.4, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
</script></body></html>`;

// The empty page, served beside the game's folder.
function emptyPage(urlPath, response) {
  if (urlPath !== '/empty.html') {
    return false;
  }
  response.writeHead(200, {'Content-Type': 'text/html'});
  response.end(kEmptyPage);
  return true;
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

function report(label, rates, reference) {
  console.log(`${label}: ${rates.animationFrames.toFixed(1)} animation frames/s, ` +
      `${rates.gameFrames.toFixed(1)} game frames/s` +
      (reference ? ` (${(100 * rates.gameFrames / reference).toFixed(0)} % of the empty canvas's)` : '') +
      `, ${rates.callbackMs.toFixed(1)} ms a callback (median)`);
}

async function main() {
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    special: emptyPage,
    flags: kBrowserFlags,
    viewport: {width: 800, height: 600},
    profileName: 'typist-web-bench',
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
    for (const [width, height] of sizes) {
      await page.setViewport({width, height});
      await page.goto(`${origin}/empty.html`);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const empty = await measure(page, seconds);
      await page.goto(`${origin}/index.html`);
      // Module.calledRun: the game's exports answer only once it runs.
      await page.waitForFunction(() => typeof Module !== 'undefined' &&
          Module.calledRun && Module._Screen_FramesShown() > 60, {timeout: 120000, polling: 200});
      const menu = await measure(page, seconds);
      await page.keyboard.down('Enter');
      await new Promise((resolve) => setTimeout(resolve, 100));
      await page.keyboard.up('Enter');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const game = await measure(page, seconds);
      const where = `${path.basename(path.dirname(pageDir))}/${path.basename(pageDir)} ${width}x${height}`;
      report(`${where} empty canvas`, empty, 0);
      report(`${where} menu`, menu, empty.gameFrames);
      report(`${where} game`, game, empty.gameFrames);
    }
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
