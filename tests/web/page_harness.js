// What the page tests and the page benches share: Chromium's flags for
// WebGL without a GPU, a static server for a page's folder, a pass/fail
// tally, a pause, the canvas's pixels as the player sees them, and a browser
// with a fresh profile on a served folder.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

// WebGL without a GPU: Chromium's SwiftShader, which it must be told to
// trust; a fresh profile that asks the network for nothing.
const kBrowserFlags = [
  '--headless',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--no-sandbox',
  '--disable-gpu-sandbox',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];
// For a page whose sound should start before a key is pressed.
const kAutoplayFlag = '--autoplay-policy=no-user-gesture-required';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain',
};

// The folder as any static host serves it ("/" is index.html), on a free
// port of 127.0.0.1. `special(urlPath, response)` answers the addresses of
// the caller's own (returning true) before the folder is looked at.
function serveFolder(dir, special = () => false) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (special(urlPath, response)) {
      return;
    }
    const file = path.join(root, path.normalize(urlPath === '/' ? '/index.html' : urlPath));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Prints each check; failed() tells whether any failed.
let anyFailed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) {
    anyFailed = true;
  }
  return ok;
}
function failed() {
  return anyFailed;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the player sees on the page's canvas (#canvas): a screenshot of its
// rectangle, saved as `file`, and its pixels as RGBA bytes at width x height.
async function canvasShot(page, file, width, height) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const png = await page.screenshot({clip: rect, type: 'png'});
  fs.writeFileSync(file, png);
  const pixels = await page.evaluate(async (base64, w, h) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, w, h).data);
  }, png.toString('base64'), width, height);
  return {file, pixels};
}

// Debian's Chromium with a new, empty profile (nothing stored), and the page's
// folder served as serveFolder serves it: {browser, origin, close()}, close
// stopping both and deleting the profile. puppeteer-core is found through
// NODE_PATH, as by the callers.
async function openBrowser({dir, special, flags, viewport, profileName}) {
  const puppeteer = require('puppeteer-core');
  const server = await serveFolder(dir, special);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `${profileName}-`));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: false,  // '--headless' is among the flags, as given
    args: flags,
    userDataDir: profile,
    defaultViewport: viewport,
  });
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, origin, close};
}

// A file of a page's folder as the browser's storage holds it (IDBFS keeps
// a folder in a database named after it, a file's contents under its path),
// "" when absent.
function storedFile(page, folder, name) {
  return page.evaluate((database, file) => new Promise((resolve) => {
    const opening = indexedDB.open(database);
    opening.onerror = () => resolve('');
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        resolve('');
        return;
      }
      const reading = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      reading.onerror = () => resolve('');
      reading.onsuccess = () => {
        const entry = reading.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : '');
      };
    };
  }), folder, `${folder}/${name}`);
}

// Installed before the page's own scripts (evaluateOnNewDocument): every
// block the page's audio output computes is measured as it leaves for the
// speakers (both games' libraries play through a script processor node),
// into window.pageSound.
function tapPageSound() {
  window.pageSound = {samples: 0, squares: 0, differences: 0, peak: 0};
  const base = window.BaseAudioContext || window.AudioContext;
  const create = base.prototype.createScriptProcessor;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype,
      'onaudioprocess');
  base.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    Object.defineProperty(node, 'onaudioprocess', {
      set(process) {
        handler.set.call(node, (event) => {
          process(event);
          const out = event.outputBuffer;
          for (let channel = 0; channel < out.numberOfChannels; ++channel) {
            const data = out.getChannelData(channel);
            for (let i = 0; i < data.length; ++i) {
              window.pageSound.squares += data[i] * data[i];
              const step = i > 0 ? data[i] - data[i - 1] : 0;
              window.pageSound.differences += step * step;
              window.pageSound.peak = Math.max(window.pageSound.peak, Math.abs(data[i]));
            }
            window.pageSound.samples += data.length;
          }
        });
      },
      get() {
        return handler.get.call(node);
      },
    });
    return node;
  };
}

// What the tap has counted so far, for soundSince.
function soundMark(page) {
  return page.evaluate(() => ({...window.pageSound}));
}

// What the page played between two marks: root mean square of full scale,
// and of the step from one sample to the next ("bright": high tones weigh
// far more than low ones, so a click stands out over the music), and the
// peak since the tap's peak was last reset.
function soundSince(before, after) {
  const samples = after.samples - before.samples;
  const mean = (total) => (samples > 0 ? Math.sqrt(total / samples) : 0);
  return {
    samples,
    rms: mean(after.squares - before.squares),
    bright: mean(after.differences - before.differences),
    peak: after.peak,
  };
}

// The loudness of what the page plays over the next period.
async function soundOver(page, seconds) {
  const before = await soundMark(page);
  await page.evaluate(() => {
    window.pageSound.peak = 0;
  });
  await sleep(seconds * 1000);
  return soundSince(before, await soundMark(page));
}

function describe(sound) {
  return `rms ${sound.rms.toFixed(4)}, bright ${sound.bright.toFixed(4)}, ` +
      `peak ${sound.peak.toFixed(3)}, ${sound.samples} samples`;
}

module.exports = {
  kBrowserFlags, kAutoplayFlag, serveFolder, check, failed, sleep, canvasShot, openBrowser,
  storedFile,
  tapPageSound, soundMark, soundSince, soundOver, describe,
};
