// Frame rates of the stealth game's web page in Debian's headless Chromium on
// SwiftShader, in one run: an empty 1280 x 720 WebGL page (cleared every
// animation frame, shown the same way as the game's canvas) as the
// reference, then the game's play screen lit through the light map (the
// page's way: each tile's lights summed at a sixteenth of the pixels), lit
// tile by tile with the sums taken for every pixel (the desktop's way), and
// lit in one draw through all 32 light slots (the naive loop). For each:
// animation frames a second (what the browser shows), frames the game drew
// a second, and the game's share of the empty page's frames.
//
// SwiftShader draws on as many cores as it finds: to see a plain 2-core
// machine, run it under taskset -c 0,1.
//
// Usage (after scripts/web.sh and a web test, for puppeteer-core):
//   NODE_PATH=build/web-test/node_modules node bench/polar_web_frame_rate.js build/web/polar [SECONDS] [WIDTHxHEIGHT]
// The window is 1280 x 720 unless given; the canvas fills it at 16:9.
'use strict';

const path = require('path');
const {kBrowserFlags, kAutoplayFlag, openBrowser} =
    require(path.join(__dirname, '..', 'tests', 'web', 'page_harness.js'));

const kStatePlaying = 1;

const pageDir = path.resolve(process.argv[2] || 'build/web/polar');
const seconds = Number(process.argv[3] || 10);
const [windowWidth, windowHeight] = (process.argv[4] || '1280x720').split('x').map(Number);

// A 1280 x 720 WebGL canvas, styled as the game's page styles its own,
// cleared to a new colour at every animation frame.
const kEmptyPage = `<!doctype html>
<html><head><style>
  html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
  body { display: flex; align-items: center; justify-content: center; }
  #canvas { display: block; width: min(100vw, calc(100vh * 16 / 9));
            height: min(100vh, calc(100vw * 9 / 16)); }
</style></head><body>
<canvas id="canvas" width="1280" height="720"></canvas>
<script>
  var gl = document.getElementById('canvas').getContext('webgl');
  var frames = 0;
  window.framesShown = function () { return frames; };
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

// Animation frames and drawn frames a second over the period; framesShown
// is the expression that reads the page's own count.
function measure(page, period, framesShown) {
  return page.evaluate((ms, expression) => new Promise((resolve) => {
    const shown = new Function(`return ${expression};`);
    const firstShown = shown();
    const start = performance.now();
    let callbacks = 0;
    function tick(now) {
      callbacks += 1;
      if (now - start < ms) {
        requestAnimationFrame(tick);
        return;
      }
      const elapsed = (performance.now() - start) / 1000;
      resolve({animation: callbacks / elapsed, drawn: (shown() - firstShown) / elapsed});
    }
    requestAnimationFrame(tick);
  }), period * 1000, framesShown);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    special: emptyPage,
    flags: [...kBrowserFlags, kAutoplayFlag],
    viewport: {width: windowWidth, height: windowHeight},
    profileName: 'polar-web-bench',
  });
  const results = [];
  try {
    const page = await browser.newPage();
    await page.goto(`${origin}/empty.html`);
    await sleep(1000);
    results.push(['empty WebGL page', await measure(page, seconds, 'window.framesShown()')]);

    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
        Module._Polar_FramesShown() > 30, {timeout: 180000, polling: 200});
    // The title fades in before the menu takes Space.
    await sleep(4000);
    for (let attempt = 0; attempt < 5; ++attempt) {
      if (await page.evaluate(() => Module._Polar_GameState()) === kStatePlaying) {
        break;
      }
      await page.keyboard.down('Space');
      await sleep(100);
      await page.keyboard.up('Space');
      await sleep(1000);
    }
    // Past the fade into play.
    await sleep(3000);
    const gameFrames = 'Module._Polar_FramesShown()';
    results.push(['polar play, light map', await measure(page, seconds, gameFrames)]);
    await page.evaluate(() => Module._Polar_SetLightMap(0));
    await sleep(1000);
    results.push(['polar play, tiles per pixel', await measure(page, seconds, gameFrames)]);
    await page.evaluate(() => Module._Polar_SetTiledLighting(0));
    await sleep(1000);
    results.push(['polar play, naive lighting', await measure(page, seconds, gameFrames)]);
    await page.evaluate(() => {
      Module._Polar_SetTiledLighting(1);
      Module._Polar_SetLightMap(1);
    });
  } finally {
    await close();
  }
  const reference = results[0][1].drawn;
  console.log(`window ${windowWidth} x ${windowHeight}, ${seconds} s each`);
  for (const [what, rate] of results) {
    console.log(`${what}: ${rate.animation.toFixed(1)} animation frames/s, ` +
        `${rate.drawn.toFixed(1)} frames drawn/s, ` +
        `${(100 * rate.drawn / reference).toFixed(0)} % of the empty page's`);
  }
  const [, mapped, perPixel, naive] = results.map(([, rate]) => rate.drawn);
  console.log(`the light map draws ${(mapped / perPixel).toFixed(2)} times the frames of the ` +
      `tiles per pixel, which draw ${(perPixel / naive).toFixed(2)} times those of the naive loop`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
