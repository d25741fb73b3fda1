// Plays the typing game's web page in Debian's Chromium, headless, drawing
// through SwiftShader, with a new empty profile: the renderer, the menu's
// pixels, the slowest pace picked with Left (the first key lets the page's
// audio play: the menu's music is heard at the page's audio output), Enter,
// a typed word ("HIT" on the console, "Score 100" on the canvas, its keys'
// clicks heard over the music), Escape and its results card,
// the progress screen from the card (Tab), a reload that keeps the pace, and
// the canvas's scaling. Then the page's
// edges: a word list saved decomposed (NFD) plays composed; ?words= is read
// only from the page's own origin and up to 16 MB, with a message on the
// page otherwise; ?text= types a text from there and is refused from
// elsewhere; a bad ?speed= says so on the page; a failed copy to the
// browser's storage is reported; a game under way when the page is hidden
// is recorded.
//
// Usage: node web_test.js PAGE_DIR OUTPUT_DIR
// Environment: SCORE_CHECK, the command that reads the score off a
// screenshot (given SCREENSHOT FONT POINTS; exits 0 when it shows POINTS);
// SCORE_FONT, the game's font; CARD_READ, the command that reads the results
// card, the menu's pace line or the progress chart off a screenshot (given
// card|menu|progress SCREENSHOT;
// prints "name value" lines); CHROMIUM, the browser (/usr/bin/chromium).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {
  kBrowserFlags, check, failed, sleep, canvasShot, openBrowser, tapPageSound, soundMark, soundSince,
  soundOver, describe,
} = require('./page_harness.js');

const kWidth = 800;
const kHeight = 600;
// The test's word list, served beside the page and named in its address.
const kWord = 'zindle';
const kWordsPath = '/test-words.txt';
const kPagePath = `/index.html?words=${kWordsPath.slice(1)}`;
// A word beyond ASCII, with a capital, and the keys a German layout types it
// with: each key event carries the character the page would get from it.
const kWordBeyondAscii = 'Grün';
const kWordsBeyondAsciiPath = '/test-words-de.txt';
const kKeysBeyondAscii = [['KeyG', 'g'], ['KeyR', 'R'], ['BracketLeft', 'Ü'], ['KeyN', 'n']];
// The same word saved decomposed: u and a combining diaeresis.
const kWordsDecomposedPath = '/test-words-nfd.txt';
// Word lists over the page's 16 MB limit, with and without a declared size.
const kMaxWordsBytes = 16 * 1024 * 1024;
const kHugeDeclaredPath = '/huge-declared.txt';
const kHugeStreamedPath = '/huge-streamed.txt';
// Every path the server was asked for, to see that a refused list is never
// fetched.
const requested = [];
// The slowest pace, which Left reaches from any other on the menu; a word
// stays on screen for seconds there.
const kSlowestPaceLine = /^PACE: 4 px a frame \(Learner\)$/;
// The menu's prompt colour and the lava lamp's four colours.
const kPromptColor = [230, 41, 55];
const kLavaColors = [[1, 0, 0], [1, 192, 192], [1, 128, 128], [64, 254, 254]];

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node web_test.js PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

// What the test serves beside the page's folder: its word lists, and lists
// over the page's limit; every address asked for is noted. True when answered.
function ownAddresses(urlPath, response) {
  requested.push(urlPath);
  if (urlPath === kHugeDeclaredPath || urlPath === kHugeStreamedPath) {
    // One byte over the limit: a line of a's, in 1 MB pieces.
    const total = kMaxWordsBytes + 1;
    const headers = {'Content-Type': 'text/plain'};
    if (urlPath === kHugeDeclaredPath) {
      headers['Content-Length'] = String(total);
    }
    response.writeHead(200, headers);
    const piece = Buffer.alloc(1024 * 1024, 'a');
    let sent = 0;
    const more = () => {
      while (sent < total) {
        const size = Math.min(piece.length, total - sent);
        sent += size;
        if (!response.write(piece.subarray(0, size))) {
          response.once('drain', more);
          return;
        }
      }
      response.end();
    };
    response.on('error', () => {});
    more();
    return true;
  }
  const served = {
    [kWordsPath]: kWord,
    [kWordsBeyondAsciiPath]: kWordBeyondAscii,
    [kWordsDecomposedPath]: kWordBeyondAscii.normalize('NFD'),
  };
  if (urlPath in served) {
    response.writeHead(200, {'Content-Type': 'text/plain; charset=utf-8'});
    response.end(`${served[urlPath]}\n`);
    return true;
  }
  return false;
}

// The console's lines since the page was last loaded, and all of them.
const consoleLines = [];
const allConsoleLines = [];
function linesMatching(pattern) {
  return consoleLines.filter((line) => pattern.test(line));
}
async function waitForLine(pattern, seconds) {
  for (let waited = 0; waited < seconds * 1000; waited += 50) {
    if (linesMatching(pattern).length > 0) {
      return true;
    }
    await sleep(50);
  }
  return false;
}

// Until the game has drawn its first second of frames: the page loaded, the
// storage read in, the menu running. A loaded machine may take its time. The
// game's exports answer only once it runs (Module.calledRun).
async function waitForMenu(page) {
  await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.calledRun &&
          Module._Screen_FramesShown() > 60,
      {timeout: 120000, polling: 200});
}

// What the player sees on the canvas: a screenshot of its rectangle, saved
// under name, and its pixels as RGBA bytes.
async function canvasPixels(page, name) {
  return canvasShot(page, path.join(outDir, `${name}.png`), kWidth, kHeight);
}

function pixelAt(pixels, x, y) {
  const i = (y * kWidth + x) * 4;
  return [pixels[i], pixels[i + 1], pixels[i + 2]];
}

function near(a, b, tolerance) {
  return Math.abs(a[0] - b[0]) <= tolerance && Math.abs(a[1] - b[1]) <= tolerance &&
      Math.abs(a[2] - b[2]) <= tolerance;
}

// The plasma's colours obey green = 2 red and blue = 255 - red (modulo 256)
// whatever its phase; the title and the prompt do not.
function isPlasma([r, g, b]) {
  return g === (2 * r) % 256 && b === 255 - r;
}

function countIn(pixels, x0, y0, x1, y1, test) {
  let count = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      count += test(pixelAt(pixels, x, y)) ? 1 : 0;
    }
  }
  return count;
}

async function checkMenu(page) {
  const renderer = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  });
  check(/SwiftShader/.test(renderer), `the game draws through WebGL on SwiftShader ("${renderer}")`);

  // The prompt blinks a second on and a second off: look for both.
  let promptShown = false;
  let promptHidden = false;
  let plasmaShare = 0;
  let plasmaShades = 0;
  let titlePixels = 0;
  for (let shot = 0; shot < 12 && !(promptShown && promptHidden); ++shot) {
    const {pixels} = await canvasPixels(page, `menu${shot}`);
    const prompt = countIn(pixels, 350, 500, kWidth, 550, (p) => near(p, kPromptColor, 2));
    promptShown = promptShown || prompt > 500;
    promptHidden = promptHidden || prompt < 20;
    // Below the title and above the prompt there is only plasma.
    const middle = countIn(pixels, 0, 250, kWidth, 480, isPlasma);
    plasmaShare = Math.max(plasmaShare, middle / (kWidth * 230));
    const reds = new Set();
    for (let y = 250; y < 480; y += 3) {
      for (let x = 0; x < kWidth; x += 3) {
        reds.add(pixelAt(pixels, x, y)[0]);
      }
    }
    plasmaShades = Math.max(plasmaShades, reds.size);
    // The tilted title at the top right hides the plasma there.
    titlePixels = Math.max(titlePixels,
        countIn(pixels, 350, 0, kWidth, 250, (p) => !isPlasma(p)));
    await sleep(250);
  }
  check(plasmaShare > 0.99, `the menu's middle is plasma (${(plasmaShare * 100).toFixed(1)} %)`);
  check(plasmaShades > 100, `the plasma has many shades (${plasmaShades} reds)`);
  check(titlePixels > 5000, `the title covers the plasma at the top (${titlePixels} pixels)`);
  check(promptShown && promptHidden, '"PRESS ENTER!" blinks');
}

// Held for a tenth of a second or more, as a finger does: the menu asks
// whether a key went down during a frame.
async function press(page, key, ms = 100) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

// Holds key, once, as a finger holds it until the game answers: until a
// console line matches pattern or seconds pass (at least a tenth of a
// second, so a frame sees it down however slowly the page draws); whether
// the line came.
async function holdUntilLine(page, key, pattern, seconds) {
  await page.keyboard.down(key);
  await sleep(100);
  const seen = await waitForLine(pattern, seconds);
  await page.keyboard.up(key);
  return seen;
}

// Louder than this is heard. Typing's clicks lift the bright measure of
// the typing to about 0.02; the music alone stays near 0.002.
const kHeard = 0.01;
const kClickBright = 0.006;

// Reads the card or the menu's pace line off a screenshot: "name value" pairs.
function readScreen(kind, file) {
  const result = childProcess.spawnSync('sh', ['-c', `${process.env.CARD_READ} "$0" "$1"`,
    kind, file], {encoding: 'utf8'});
  fs.writeFileSync(`${file}.txt`, result.stdout + result.stderr);
  const values = {};
  for (const line of result.stdout.split('\n')) {
    const [name, ...value] = line.trim().split(' ');
    if (name) {
      values[name] = value.join(' ');
    }
  }
  return result.status === 0 ? values : null;
}

// A game shorter than 5 s is not recorded (records/tally.h), and the
// progress screen counts recorded games only: the first game lasts longer
// than that before Escape, however quickly its word was typed.
const kRecordedGameMs = 6000;
let gameStartedAt = 0;

async function startGame(page) {
  // Down to the slowest pace; presses beyond it change nothing, so spare
  // ones cover a press that a busy machine's frame misses.
  const audioState = () => page.evaluate(() => {
    const devices = (window.miniaudio && window.miniaudio.devices) || [];
    return devices.length > 0 && devices[0].webaudio ? devices[0].webaudio.state : 'none';
  });
  // Headless, the browser lets a page play before any gesture; held here as
  // a browser holds an untouched page's audio, the first key must let it go.
  await page.evaluate(() => {
    const devices = (window.miniaudio && window.miniaudio.devices) || [];
    return devices.length > 0 && devices[0].webaudio ? devices[0].webaudio.suspend() : null;
  });
  const before = await audioState();
  for (let i = 0; i < 6; ++i) {
    await press(page, 'ArrowLeft', 150);
    await sleep(150);
  }
  const after = await audioState();
  check(before === 'suspended' && after === 'running',
      `the browser holds the page's audio until the first key lets it play (${before}, then ${after})`);
  // The first key let the page's audio play: the music is heard.
  const music = await soundOver(page, 1);
  check(music.rms > kHeard, `the menu plays its music after a key (${describe(music)})`);
  await holdUntilLine(page, 'Enter', /1 lines loaded!$/, 5);
  if (!check(linesMatching(/1 lines loaded!$/).length > 0, 'Enter starts the game')) {
    return false;
  }
  gameStartedAt = Date.now();
  check(await waitForLine(kSlowestPaceLine, 3), 'Left on the menu picked the slowest pace');
  await sleep(300);
  const {pixels} = await canvasPixels(page, 'game');
  const lava = countIn(pixels, 0, 0, kWidth, kHeight,
      (p) => kLavaColors.some((color) => near(p, color, 1)));
  check(lava / (kWidth * kHeight) > 0.8,
      `the game draws the lava lamp (${(100 * lava / (kWidth * kHeight)).toFixed(1)} % of the canvas)`);
  return true;
}

async function typeWord(page) {
  const music = await soundOver(page, 0.5);
  const mark = await soundMark(page);
  // At the slowest pace the word stays on the page for seconds.
  await page.keyboard.type(kWord, {delay: 40});
  const hit = await waitForLine(/^HIT$/, 5);
  check(hit, 'typing the word gives "HIT" on the console');
  const typed = soundSince(mark, await soundMark(page));
  check(typed.bright > 3 * music.bright && typed.bright > kClickBright,
      `the keys click over the music (${describe(typed)}; the music alone ${describe(music)})`);
  const rules = linesMatching(/^(SIZE: |HIT$)/).join('|');
  const run = [1, 2, 3, 4, 5, 6].map((i) => `SIZE: 6 INDEX: ${i}`).join('|') + '|HIT';
  check(rules.includes(run), `six keys in order, then HIT (${rules})`);
  check(linesMatching(/^HIT$/).length === 1, 'exactly one word scored');

  // The score, read off the canvas against the score drawn with the game's
  // font; a word or a particle may pass over it, so a few tries.
  let shown = false;
  for (let shot = 0; shot < 3 && !shown; ++shot) {
    await sleep(400);
    const {file} = await canvasPixels(page, `score${shot}`);
    const result = childProcess.spawnSync('sh', ['-c', `${process.env.SCORE_CHECK} "$0" "$1" 100`,
      file, process.env.SCORE_FONT], {encoding: 'utf8'});
    fs.writeFileSync(path.join(outDir, `score${shot}.txt`), result.stdout + result.stderr);
    shown = result.status === 0;
  }
  check(shown, 'the canvas shows "Score 100"');
}

async function endGame(page) {
  await sleep(Math.max(0, gameStartedAt + kRecordedGameMs - Date.now()));
  await press(page, 'Escape');
  if (!check(await waitForLine(/^RESULT: /, 3), 'Escape ends the game with a RESULT line')) {
    return null;
  }
  const result = linesMatching(/^RESULT: /)[0];
  check(/^RESULT: 1 words, /.test(result), `the game counted the word (${result})`);
  let card = null;
  for (let shot = 0; shot < 3 && !card; ++shot) {
    await sleep(400);
    card = readScreen('card', (await canvasPixels(page, `card${shot}`)).file);
  }
  check(card !== null && card.words === '1' && card.pace_step === '4',
      `the results card shows one word at pace 4 (${JSON.stringify(card)})`);
  return card;
}

// Tab on the card: the progress screen, its chart with a point for the one
// recorded game; Tab again goes back to the card.
async function checkProgress(page) {
  await press(page, 'Tab');
  if (!check(await waitForLine(/^PROGRESS: 1 games/, 3), 'Tab on the card opens the progress screen')) {
    return;
  }
  let progress = null;
  for (let shot = 0; shot < 3 && !(progress && progress.points === '1'); ++shot) {
    await sleep(400);
    progress = readScreen('progress', (await canvasPixels(page, `progress${shot}`)).file);
  }
  check(progress !== null && progress.points === '1',
      `the progress chart shows the recorded game as one point (${JSON.stringify(progress)})`);
  await press(page, 'Tab');
  await sleep(400);
  const card = readScreen('card', (await canvasPixels(page, 'card_after_progress')).file);
  check(card !== null && card.words === '1', 'Tab on the progress screen goes back to the card');
}

// A reload, as a player does, in the same profile: the menu offers the pace
// picked before, and the game starts at it.
async function reloadKeepsPace(page, card) {
  consoleLines.length = 0;
  await page.reload();
  await waitForMenu(page);
  let menu = null;
  for (let shot = 0; shot < 3 && !menu; ++shot) {
    menu = readScreen('menu', (await canvasPixels(page, `reloaded_menu${shot}`)).file);
    await sleep(300);
  }
  check(menu !== null && menu.pace === 'Learner',
      `after a reload the menu offers the remembered pace (${JSON.stringify(menu)})`);
  if (card && card.new_best === '1') {
    check(menu !== null && menu.best === card.wpm,
        `after a reload the menu shows the recorded best, ${card.wpm} WPM`);
  }
  await holdUntilLine(page, 'Enter', /1 lines loaded!$/, 5);
  check(await waitForLine(kSlowestPaceLine, 3),
      'after a reload the game starts at the remembered pace');
}

// Where the desktop quits (Escape on the card), the page starts again.
async function escapeOnCardRestarts(page) {
  await press(page, 'Escape');
  check(await waitForLine(/^RESULT: /, 3), 'Escape ends the second game');
  await sleep(300);
  const navigation = page.waitForNavigation({timeout: 60000}).then(() => true, () => false);
  await press(page, 'Escape');
  if (!check(await navigation, 'Escape on the card starts the page again')) {
    return;
  }
  await waitForMenu(page);
  const {pixels} = await canvasPixels(page, 'restarted_menu');
  const plasma = countIn(pixels, 0, 250, kWidth, 480, isPlasma) / (kWidth * 230);
  check(plasma > 0.99, `the started page shows the menu's plasma (${(plasma * 100).toFixed(1)} %)`);
}

// A UTF-8 list in the page: the word is typed character by character in
// either case, as on the desktop, and scores.
async function typeWordBeyondAscii(page, origin, listPath) {
  consoleLines.length = 0;
  await page.goto(`${origin}/index.html?words=${listPath.slice(1)}`);
  await waitForMenu(page);
  await holdUntilLine(page, 'Enter', /1 lines loaded!$/, 5);
  for (const [key, text] of kKeysBeyondAscii) {
    await page.keyboard.down(key, {text});
    await page.keyboard.up(key);
    await sleep(40);
  }
  const hit = await waitForLine(/^HIT$/, 5);
  const rules = linesMatching(/^(SIZE: |HIT$)/).join('|');
  const run = [1, 2, 3, 4].map((i) => `SIZE: 4 INDEX: ${i}`).join('|') + '|HIT';
  check(hit && rules.includes(run),
      `"${kWordBeyondAscii}" from ${listPath} typed as g, R, Ü, n scores, one character a key (${rules})`);
}

// What the page shows in its message box ("" when hidden).
async function pageMessage(page) {
  return page.evaluate(() => {
    const box = document.getElementById('message');
    return box && box.style.display !== 'none' ? box.textContent : '';
  });
}

// ?words= from elsewhere, or too large: a message on the page, nothing
// fetched from elsewhere, and the game plays its own list.
async function wordsOnlyFromThePagesOrigin(page, origin) {
  const elsewhere = origin.replace('127.0.0.1', 'localhost');
  const cases = [
    // the list's address, what the message says, whether the server sees it
    [`${elsewhere}/foreign-words.txt`, /is not on this page's site/, false],
    ['data:text/plain,gotcha', /is not on this page's site/, false],
    [`//localhost:${new URL(origin).port}/foreign-words.txt`, /is not on this page's site/, false],
    [kHugeDeclaredPath.slice(1), /larger than 16 MB/, true],
    [kHugeStreamedPath.slice(1), /larger than 16 MB/, true],
    ['missing-words.txt', /could not be read \(HTTP 404\)/, true],
  ];
  for (const [address, message, fetched] of cases) {
    consoleLines.length = 0;
    requested.length = 0;
    await page.goto(`${origin}/index.html?words=${encodeURIComponent(address)}`);
    await waitForMenu(page);
    const shown = await pageMessage(page);
    check(message.test(shown) && /playing with the game's own list/.test(shown),
        `?words=${address.slice(0, 60)}: the page says "${shown}"`);
    const asked = requested.some((p) => /foreign-words|huge|missing-words/.test(p));
    check(asked === fetched, `?words=${address.slice(0, 60)}: ${fetched ? 'fetched from the page\'s origin' : 'nothing fetched'} (${requested.filter((p) => !/^\/index/.test(p)).join(' ')})`);
    await holdUntilLine(page, 'Enter', / lines loaded!$/, 5);
    // The game's own list, as packed into the page: its line feeds.
    const ownLines = await page.evaluate(
        () => FS.readFile('/words', {encoding: 'utf8'}).split('\n').length - 1);
    check(linesMatching(/ lines loaded!$/).includes(`${ownLines} lines loaded!`),
        `?words=${address.slice(0, 60)}: the game plays its own list of ${ownLines} lines (${linesMatching(/ lines loaded!$/)})`);
  }
}

// ?text= types a text served beside the page, in order, its first word
// first; from elsewhere it is refused with a message, and the game plays
// its word list.
async function textFromThePagesOrigin(page, origin) {
  consoleLines.length = 0;
  await page.goto(`${origin}/index.html?text=texts/first_steps.txt`);
  await waitForMenu(page);
  check(await waitForLine(/^TEXT: "page-text", 133 words, from word 1$/, 5),
      `?text=texts/first_steps.txt is read (${linesMatching(/^TEXT: /)})`);
  // Held until the text's first word is on: raylib sees a key only when it
  // is down as a frame begins, and a busy page's frames can lie further
  // apart than any fixed press.
  await page.keyboard.down('Enter');
  const first = await waitForLine(/^WORD: Rest$/, 10);
  await page.keyboard.up('Enter');
  check(first, `the text's first word comes first (${linesMatching(/^WORD: /).slice(0, 3)})`);
  const elsewhere = origin.replace('127.0.0.1', 'localhost');
  consoleLines.length = 0;
  requested.length = 0;
  await page.goto(`${origin}/index.html?text=${encodeURIComponent(`${elsewhere}/foreign-text.txt`)}`);
  await waitForMenu(page);
  const shown = await pageMessage(page);
  check(/The text .* is not on this page's site/.test(shown) && /playing with the word list/.test(shown),
      `?text= from elsewhere: the page says "${shown}"`);
  check(!requested.some((p) => /foreign-text/.test(p)), '?text= from elsewhere: nothing fetched');
  check(linesMatching(/^TEXT: /).length === 0, '?text= from elsewhere: no text is played');
}

// A bad ?speed= stops the game before its menu: the page says why.
async function badSpeedIsShown(page, origin) {
  await page.goto(`${origin}/index.html?speed=0`);
  let shown = '';
  for (let waited = 0; waited < 60000 && !shown; waited += 200) {
    await sleep(200);
    shown = await pageMessage(page);
  }
  check(/This page's address is not right: typist: .*--speed/.test(shown),
      `?speed=0: the page says "${shown}"`);
}

// Plays a game with one word typed and more than 5 s long, so that it counts.
async function playCountedGame(page, origin) {
  consoleLines.length = 0;
  await page.goto(origin + kPagePath);
  await waitForMenu(page);
  if (!(await startGame(page))) {
    return false;
  }
  await page.keyboard.type(kWord, {delay: 40});
  await waitForLine(/^HIT$/, 3);
  await sleep(5500);
  return true;
}

// The results in the browser's storage, as the page reads them in.
async function storedResults(page, origin) {
  await page.goto(origin + kPagePath);
  await waitForMenu(page);
  return page.evaluate(() => {
    try {
      return FS.readFile('/save/results.tsv', {encoding: 'utf8'});
    } catch (error) {
      return '';
    }
  });
}

// A game under way when the page is hidden is recorded at once, without
// another frame; back on the page, its card shows.
async function hiddenPageRecordsTheGame(page, origin) {
  const before = (await storedResults(page, origin)).split('\n').filter(Boolean).length;
  if (!(await playCountedGame(page, origin))) {
    return;
  }
  const recorded = await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
    return typeof FS !== 'undefined';
  });
  check(recorded && await waitForLine(/^RESULT: 1 words, /, 2) &&
      linesMatching(/^RESULT: /).length === 1,
      `hiding the page records the game at once (${linesMatching(/^RESULT: /)})`);
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(1000);
  const after = (await storedResults(page, origin)).split('\n').filter(Boolean).length;
  check(after === Math.max(before, 1) + 1,
      `the hidden page's game is in the stored results (${before} lines before, ${after} after)`);
}

// A copy to the browser's storage that fails is reported, on the console and
// to the results card (which reads Web_StorageFailed each frame).
async function failedStorageIsReported(page, origin) {
  if (!(await playCountedGame(page, origin))) {
    return;
  }
  await page.evaluate(() => {
    FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0);
  });
  await press(page, 'Escape');
  check(await waitForLine(/^RESULT: 1 words, /, 3), 'the game with failing storage ends');
  check(await waitForLine(/the browser's storage could not be written: .*QuotaExceededError/, 3),
      'the failed copy is on the console');
  check(await page.evaluate(() => Module.storageFailed === true),
      'the page tells the game that the copy failed');
}

// The options screen on the page, opened with the mouse: a click on the
// menu's "O: options" opens it, and it offers the game's own list alone (a
// page has no installed lists); Escape goes back to the menu.
async function optionsOnThePage(page) {
  await page.mouse.move(785, 66);
  await sleep(100);
  await page.mouse.down();
  await sleep(120);
  await page.mouse.up();
  check(await waitForLine(/TYPIST: options: word lists built-in$/, 3),
      'a click on "O: options" opens the options, with the built-in list alone');
  await sleep(200);
  await canvasPixels(page, 'options');
  await press(page, 'Escape');
  await sleep(300);
}

// The canvas keeps its 4:3 shape, as large as the page allows, centred.
async function checkScaling(page) {
  const cases = [
    // page width, height, then the canvas's expected x, y, width, height
    [1000, 600, 100, 0, 800, 600],
    [800, 900, 0, 150, 800, 600],
    [1600, 1200, 0, 0, 1600, 1200],
    [400, 600, 0, 150, 400, 300],
  ];
  for (const [pageWidth, pageHeight, ...expected] of cases) {
    await page.setViewport({width: pageWidth, height: pageHeight});
    await sleep(100);
    const got = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.x, r.y, r.width, r.height].map(Math.round);
    });
    check(got.join() === expected.join(),
        `a ${pageWidth} x ${pageHeight} page shows the canvas at ${got.join(', ')}`);
  }
  await page.setViewport({width: kWidth, height: kHeight});
}

async function main() {
  // A new, empty profile: the game starts with nothing stored.
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    special: ownAddresses,
    flags: kBrowserFlags,
    viewport: {width: kWidth, height: kHeight},
    profileName: 'typist-web-profile',
  });
  try {
    const page = await browser.newPage();
    page.on('console', (message) => {
      consoleLines.push(message.text());
      allConsoleLines.push(message.text());
    });
    page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(tapPageSound);
    await page.goto(origin + kPagePath);
    await waitForMenu(page);
    await checkMenu(page);
    let card = null;
    if (await startGame(page)) {
      await typeWord(page);
      card = await endGame(page);
      await checkProgress(page);
    }
    await reloadKeepsPace(page, card);
    await escapeOnCardRestarts(page);
    await checkScaling(page);
    await optionsOnThePage(page);
    await typeWordBeyondAscii(page, origin, kWordsBeyondAsciiPath);
    await typeWordBeyondAscii(page, origin, kWordsDecomposedPath);
    await wordsOnlyFromThePagesOrigin(page, origin);
    await textFromThePagesOrigin(page, origin);
    await badSpeedIsShown(page, origin);
    await hiddenPageRecordsTheGame(page, origin);
    await failedStorageIsReported(page, origin);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.txt'), allConsoleLines.join('\n') + '\n');
    await close();
  }
  console.log(failed() ? 'FAIL' : 'PASS');
  process.exit(failed() ? 1 : 0);
}

main().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
