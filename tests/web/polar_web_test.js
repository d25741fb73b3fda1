// Plays the stealth game's web page in Debian's Chromium, headless, drawing
// through SwiftShader, with a new empty profile: the start screen, Space into
// play, the lit scene and its HUD ("x3" fish, read off the canvas against the
// HUD the game's code draws), the arrow keys moving the camera, the game's
// log on the console, and Santa walked with the arrow keys onto a penguin's
// patrol until it raises the alarm and its message shows on the canvas. The
// sound setting the player changes on the start screen is in the browser's
// storage after a reload. What the page plays is heard at the page's audio
// output: quiet on the start screen, music in play, nothing when muted, and
// the lose sound as Santa walks into the sea, after which the fell-into-the-
// sea message shows and play resumes with a life fewer on the HUD; twice
// more and the game is lost, its result and its run (last.replay) kept in
// the storage. A best run recorded on Linux, put in the storage, is watched
// from the level select (B) to its end with the messages at the ticks the
// Linux build's --verify logs for it, and the list comes back. A page whose
// title image is missing shows the game's FATAL message. In a window of
// another size the canvas keeps its pixels at 16:9.
//
// No key is timed: each is held until the game shows it took it (the list
// opened, play begun, Santa where the key was to take him). The page runs
// its ticks in batches between frames, so a route timed tick by tick would
// land some keys a few ticks late and may miss what it was planned for; a
// whole game won needs such a route (past the penguins at their moments), so
// the page watches a recorded one instead of playing it.
//
// Usage: node polar_web_test.js PAGE_DIR OUTPUT_DIR
// Environment: MASK_DIFF, the command that compares a screenshot with an
// expected picture (given SHOT EXPECTED; prints "wrong compared" for the
// expected picture's bright pixels); EXPECTED_HUD and EXPECTED_MESSAGE, the
// pictures of the HUD with 3 fish and of the penguin's message;
// EXPECTED_SEA_MESSAGE and EXPECTED_HUD_LIFE_LOST, of the message after a
// fall into the sea, of the HUD with 3 fish and 2 lives and of the
// game-over message (EXPECTED_GAME_OVER); SEA_ROUTE, the
// key to hold from Santa's start into the sea ("hold KEY TICKS");
// WON_REPLAY, a won run of the first level recorded on Linux, and
// WON_MESSAGES, the lines "Tick N: ..." and "RESULT: ..." that the Linux
// build's --verify logs for it; CHROMIUM, the browser (/usr/bin/chromium).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {
  kBrowserFlags, kAutoplayFlag, serveFolder, check, failed, sleep,
  canvasShot: harnessCanvasShot, openBrowser, storedFile, tapPageSound, soundOver, describe,
} = require('./page_harness.js');

const kWidth = 1280;
const kHeight = 720;
// The game's states (shell/game_rules.h) the test waits for.
const kStatePlaying = 1;
const kStateAlarmPan = 2;
const kStateSantaSeen = 6;
const kStateSinking = 7;
const kStateFellInSea = 8;
const kStateDolphinFed = 11;
const kStateNoLives = 12;
const kStateWon = 15;
const kStateStartScreen = 14;
// Where the walk to the penguin lets go of Down (Santa's feet on the level;
// he slides on to the row of the penguin that patrols right from cell
// (48, 8), y 256 to 287, clear of the walls below it) and where it stops,
// on that penguin's patrol.
const kPatrolRowY = 250;
const kPatrolX = 1600;
// The DOM's names of the keys the routes use (X's names in the script).
const kKeys = {
  Left: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  Right: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  Down: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  space: {key: ' ', code: 'Space', keyCode: 32},
};

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node polar_web_test.js PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

const consoleLines = [];
function linesMatching(pattern) {
  return consoleLines.filter((line) => pattern.test(line));
}

async function gameState(page) {
  return page.evaluate(() => Module._Polar_GameState());
}

async function waitForState(page, state, seconds) {
  for (let waited = 0; waited < seconds * 1000; waited += 100) {
    if (await gameState(page) === state) {
      return true;
    }
    await sleep(100);
  }
  return false;
}

// What the player sees on the canvas: a screenshot of its rectangle, saved
// under name, and its pixels as RGBA bytes.
async function canvasShot(page, name) {
  return harnessCanvasShot(page, path.join(outDir, `${name}.png`), kWidth, kHeight);
}

// Distinct colours, and pixels brighter than black, in a rectangle.
function colourCount(pixels, x0, y0, x1, y1) {
  const colours = new Set();
  let lit = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * kWidth + x) * 4;
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 30 ? 1 : 0;
    }
  }
  return {colours: colours.size, lit};
}

// Of the expected picture's bright pixels, how many the shot shows otherwise.
function maskDiff(shot, expected) {
  const result = childProcess.spawnSync('sh', ['-c', `${process.env.MASK_DIFF} "$0" "$1"`,
    shot, expected], {encoding: 'utf8'});
  const [wrong, compared] = result.stdout.trim().split(/\s+/).map(Number);
  return {ok: result.status === 0 && compared > 50 && wrong * 50 < compared, wrong, compared};
}

// Louder than this is heard; quieter is silence (the music plays at about
// a tenth of full scale).
const kHeard = 0.01;
const kSilent = 0.001;

// Shots of the canvas, waitMs apart, ten at most, until one shows the
// expected picture: the comparison of the last one taken.
async function shotUntilShown(page, name, expected, waitMs) {
  let shown = null;
  for (let shot = 0; shot < 10 && !(shown && shown.ok); ++shot) {
    await sleep(waitMs);
    const {file} = await canvasShot(page, `${name}${shot}`);
    shown = maskDiff(file, expected);
  }
  return shown;
}

async function checkStartScreen(page) {
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  });
  check(/SwiftShader/.test(renderer), `the page draws through WebGL on SwiftShader ("${renderer}")`);
  check(await gameState(page) === kStateStartScreen, 'the game starts on the start screen');
  // The title fades in over about 200 ticks.
  await sleep(4000);
  const {pixels} = await canvasShot(page, 'start_screen');
  const title = colourCount(pixels, 133, 175, 1147, 325);
  check(title.lit > 20000 && title.colours > 50,
      `the start screen shows the title (${title.lit} lit pixels, ${title.colours} colours)`);
  const menu = colourCount(pixels, 540, 370, 740, 470);
  check(menu.lit > 500, `the start screen shows its menu (${menu.lit} lit pixels)`);
  const quiet = await soundOver(page, 1.5);
  check(quiet.samples > 0 && quiet.rms < kSilent,
      `the start screen plays no music (${describe(quiet)})`);
}

// The music plays in play; M mutes it and M again brings it back.
async function checkMusic(page) {
  const music = await soundOver(page, 2);
  check(music.rms > kHeard, `the music plays in play (${describe(music)})`);
  await press(page, 'KeyM');
  await sleep(300);
  const muted = await soundOver(page, 1.5);
  check(muted.samples > 0 && muted.rms < kSilent, `M mutes the sound (${describe(muted)})`);
  await press(page, 'KeyM');
  await sleep(300);
  const back = await soundOver(page, 1.5);
  check(back.rms > kHeard, `M again brings the music back (${describe(back)})`);
}

// Held for a tenth of a second, as a finger does.
async function press(page, key, ms = 100) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

// Holds key until the game answers (answered, run in the page with args,
// is true) or seconds pass; whether it answered.
async function holdUntil(page, key, answered, seconds, ...args) {
  await page.keyboard.down(key);
  let done = false;
  for (let waited = 0; waited < seconds * 1000; waited += 20) {
    done = await page.evaluate(answered, ...args);
    if (done) {
      break;
    }
    await sleep(20);
  }
  await page.keyboard.up(key);
  await sleep(100);
  return done;
}

const listShown = () => Module._Polar_LevelSelectShown() === 1;

// Space on "Play", held until the level select takes the keys, then Space
// on its chosen level, held until play begins.
async function startPlay(page) {
  if (!check(await holdUntil(page, 'Space', listShown, 5), 'Space on "Play" opens the level select')) {
    return false;
  }
  return check(await holdUntil(page, 'Space', () => Module._Polar_GameState() === 1, 5),
      'Space on the level starts play');
}

async function checkLitScene(page) {
  // The fade into play takes a moment.
  await sleep(3000);
  const {file, pixels} = await canvasShot(page, 'play');
  const scene = colourCount(pixels, 0, 100, kWidth, kHeight);
  check(scene.colours > 2000 && scene.lit > kWidth * 300,
      `the scene is lit: ${scene.colours} colours, ${scene.lit} pixels brighter than black`);
  const hud = maskDiff(file, process.env.EXPECTED_HUD);
  check(hud.ok, `the HUD shows 3 fish and 3 lives ("x3"; ${hud.wrong} of ${hud.compared} wrong)`);
}

async function camera(page) {
  return page.evaluate(() => [Module._Polar_CameraX(), Module._Polar_CameraY()]);
}

// Santa walks right and down from his start, the way to the open level; the
// camera follows him.
async function checkArrowsMoveCamera(page) {
  const before = await camera(page);
  const shotBefore = await canvasShot(page, 'camera_before');
  for (const key of ['ArrowRight', 'ArrowDown']) {
    await press(page, key, 1500);
  }
  await sleep(300);
  const after = await camera(page);
  const shotAfter = await canvasShot(page, 'camera_after');
  let changed = 0;
  for (let i = 0; i < shotBefore.pixels.length; i += 4) {
    changed += shotBefore.pixels[i] !== shotAfter.pixels[i] ? 1 : 0;
  }
  check(before.join() !== after.join() && changed > kWidth * kHeight / 4,
      `the arrow keys move the camera (${before.join(', ')} to ${after.join(', ')}; ` +
      `${changed} pixels changed)`);
}

// The canvas keeps the game's 1280 x 720 pixels in any window, shown as
// large as the window allows at 16:9, and Alt+Enter (the desktop's full
// screen key; a page's full screen is the browser's) leaves it so while
// play goes on. Columns: the window, where the canvas shows in it.
async function checkWindowSizes(page) {
  const windows = [
    {width: 1920, height: 1080, shown: [0, 0, 1920, 1080]},
    {width: 1000, height: 1000, shown: [0, 218.75, 1000, 562.5]},
    {width: 1280, height: 800, shown: [0, 40, 1280, 720]},
  ];
  const canvasNow = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {pixels: [canvas.width, canvas.height], shown: [box.left, box.top, box.width, box.height]};
  });
  for (const window of windows) {
    await page.setViewport({width: window.width, height: window.height});
    await sleep(500);
    const canvas = await canvasNow();
    check(canvas.pixels.join() === `${kWidth},${kHeight}` &&
        canvas.shown.join() === window.shown.join(),
        `in a ${window.width} x ${window.height} window the canvas keeps ` +
        `${canvas.pixels.join(' x ')} pixels, shown at ${canvas.shown.join(', ')}`);
  }
  const framesBefore = await page.evaluate(() => Module._Polar_FramesShown());
  await page.keyboard.down('Alt');
  await press(page, 'Enter');
  await page.keyboard.up('Alt');
  await sleep(1000);
  const canvas = await canvasNow();
  const frames = await page.evaluate(() => Module._Polar_FramesShown()) - framesBefore;
  // Santa may meet a penguin meanwhile: any state of a game will do.
  const state = await gameState(page);
  check(canvas.pixels.join() === `${kWidth},${kHeight}` && frames > 10 &&
      state !== kStateStartScreen,
      `Alt+Enter leaves the canvas at ${canvas.pixels.join(' x ')} and the game going on ` +
      `(${frames} frames in the second after, state ${state})`);
  await page.setViewport({width: kWidth, height: kHeight});
  await sleep(500);
}

// The settings file in the page's data folder, "" when there is none.
async function settingsText(page) {
  return page.evaluate(() => {
    try {
      return FS.readFile('/polar-data/settings.txt', {encoding: 'utf8'});
    } catch (error) {
      return '';
    }
  });
}

// A file of the data folder as the browser's storage holds it.
function storedDataFile(page, name) {
  return storedFile(page, '/polar-data', name);
}

// Minus twice on the start screen: the sound at 80 %, written to the
// settings file and from there to the browser's storage.
async function lowerSound(page) {
  await press(page, 'Minus');
  await sleep(300);
  await press(page, 'Minus');
  let stored = '';
  for (let waited = 0; waited < 5000 && !/^volume=80$/m.test(stored); waited += 250) {
    await sleep(250);
    stored = await storedDataFile(page, 'settings.txt');
  }
  check(/^volume=80$/m.test(await settingsText(page)),
      'Minus twice writes the sound at 80 % into the settings file');
  check(/^volume=80$/m.test(stored),
      `the settings file reaches the browser's storage ("${stored.replace(/\n/g, ' ')}")`);
}

// Escape returns to the start screen; the next Play starts afresh.
async function backToStart(page) {
  await press(page, 'Escape');
  check(await waitForState(page, kStateStartScreen, 5), 'Escape returns to the start screen');
}

// A fresh page at its start screen, ready for keys, so that the route starts
// where the planner's does.
async function freshStartScreen(page) {
  consoleLines.length = 0;
  await page.reload();
  await page.waitForFunction(
      (startScreen) => typeof Module !== 'undefined' && Module.calledRun &&
          Module._Polar_FramesShown() > 30 && Module._Polar_GameState() === startScreen,
      {timeout: 180000, polling: 200}, kStateStartScreen);
  // The menu takes keys once the title has faded in.
  await sleep(4000);
}

// Holds an arrow key, watching from inside the page at every turn of its
// loop, until Santa's feet have reached target along axis ('x' or 'y'), or
// play has stopped, or seconds pass: whether they reached it. (Asked from
// here, the answer would come frames late, Santa walking on meanwhile.)
function walkUntil(page, name, axis, target, seconds) {
  return page.evaluate((key, along, goal, ms) => new Promise((resolve) => {
    const send = (type) => {
      const event = new KeyboardEvent(type, {key: key.key, code: key.code, bubbles: true});
      Object.defineProperty(event, 'keyCode', {get: () => key.keyCode});
      Object.defineProperty(event, 'which', {get: () => key.keyCode});
      window.dispatchEvent(event);
    };
    const at = () => (along === 'x' ? Module._Polar_SantaFeetX() : Module._Polar_SantaFeetY());
    const until = performance.now() + ms;
    send('keydown');
    const step = () => {
      const there = at() >= goal;
      if (there || Module._Polar_GameState() !== 1 || performance.now() > until) {
        send('keyup');
        resolve(there);
        return;
      }
      setTimeout(step, 0);
    };
    step();
  }), kKeys[name], axis, target, seconds * 1000);
}

// Santa's feet on the level.
function feet(page) {
  return page.evaluate(() => [Module._Polar_SantaFeetX(), Module._Polar_SantaFeetY()]);
}

// From a fresh start screen: Down, held until Santa stands on the row a
// penguin patrols, then Right, held until he is on its patrol (or seen on
// the way); standing there, the penguin walks into him. The alarm comes
// whatever the keys' moments, so nothing is replayed again.
async function checkPenguinAlarm(page) {
  await freshStartScreen(page);
  if (!await startPlay(page)) {
    return;
  }
  const states = [];
  const watcher = setInterval(async () => {
    try {
      states.push(await gameState(page));
    } catch (error) {
      // The page may be busy; the next reading counts.
    }
  }, 50);
  const onRow = await walkUntil(page, 'Down', 'y', kPatrolRowY, 10);
  // Until he has slid to a stop.
  await sleep(500);
  const [rowX, rowY] = await feet(page);
  const there = onRow && (await walkUntil(page, 'Right', 'x', kPatrolX, 30) ||
      await gameState(page) !== kStatePlaying);
  const [x, y] = await feet(page);
  check(there, `Down and Right walk Santa onto the penguin's patrol (his feet at ${rowX}, ${
    rowY} after Down, at ${x}, ${y} after Right)`);
  const seen = await waitForState(page, kStateSantaSeen, 30);
  clearInterval(watcher);
  console.log(`the game's states meanwhile: ${[...new Set(states)].join(' ')}`);
  check(states.includes(kStateAlarmPan) || seen,
      'the walk raises a penguin alarm (the camera pans to the penguin)');
  if (!check(seen, 'the penguin saw Santa')) {
    return;
  }
  const shown = await shotUntilShown(page, 'message', process.env.EXPECTED_MESSAGE, 300);
  check(shown.ok, '"You were seen by a penguin!" shows on the canvas ' +
      `(${shown.wrong} of ${shown.compared} wrong)`);
}

// From a fresh start screen: Space, then the key that walks Santa from his
// start into open water, held until he sinks. The lose sound plays as he
// sinks, the message follows, and play resumes with a life fewer.
async function checkSeaFall(page) {
  const [word, key, ticks] = process.env.SEA_ROUTE.trim().split(/\s+/);
  if (!check(word === 'hold' && kKeys[key] && Number(ticks) > 0,
      `a route into the sea ("${process.env.SEA_ROUTE.trim()}")`)) {
    return;
  }
  if (!await startPlay(page)) {
    return;
  }
  // Past the fade into play, as a player would wait.
  await sleep(3000);
  await page.keyboard.down(kKeys[key].key);
  const sank = await waitForState(page, kStateSinking, 10);
  await page.keyboard.up(kKeys[key].key);
  if (!check(sank, `holding ${key} walks Santa into the sea (state ${await gameState(page)})`)) {
    return;
  }
  const lose = await soundOver(page, 1);
  check(lose.rms > kHeard, `the lose sound plays as Santa sinks (${describe(lose)})`);
  check(await waitForState(page, kStateFellInSea, 8), 'the sinking gives way to the message');
  const shown = await shotUntilShown(page, 'sea_message', process.env.EXPECTED_SEA_MESSAGE, 300);
  check(shown.ok, '"You fell into the freezing sea!" and "You lost a life!" show ' +
      `(${shown.wrong} of ${shown.compared} wrong)`);
  if (!check(await waitForState(page, kStatePlaying, 10), 'play resumes after the message')) {
    return;
  }
  // The picture fades back in.
  const hud = await shotUntilShown(page, 'sea_resumed', process.env.EXPECTED_HUD_LIFE_LOST, 500);
  check(hud.ok, `the HUD shows 3 fish and 2 lives (${hud.wrong} of ${hud.compared} wrong)`);
  await checkLastLifeLost(page, key);
}

// The same walk twice more: the last life goes, the game-over message shows
// and the start screen returns; the lost game is on the console and in the
// results file in the browser's storage.
async function checkLastLifeLost(page, key) {
  let state = 0;
  for (let fall = 2; fall <= 3; ++fall) {
    // Back at the start, the picture faded in.
    await sleep(1500);
    await page.keyboard.down(kKeys[key].key);
    const sank = await waitForState(page, kStateSinking, 10);
    await page.keyboard.up(kKeys[key].key);
    check(sank, `the walk sinks Santa again (fall ${fall})`);
    await waitForState(page, kStateFellInSea, 8);
    const next = fall === 3 ? kStateNoLives : kStatePlaying;
    check(await waitForState(page, next, 10), `after fall ${fall} the game goes to state ${next}`);
    state = await gameState(page);
  }
  if (state !== kStateNoLives) {
    return;
  }
  const shown = await shotUntilShown(page, 'game_over', process.env.EXPECTED_GAME_OVER, 300);
  check(shown.ok, `the game-over message shows (${shown.wrong} of ${shown.compared} wrong)`);
  check(await waitForState(page, kStateStartScreen, 15), 'the start screen returns');
  const lost = linesMatching(/^Log:  RESULT: out of lives in \d+:\d\d, 0 alarms, 3 lives lost$/);
  check(lost.length === 1, `the console holds the lost game's result ("${lost.join('; ')}")`);
  let stored = '';
  for (let waited = 0; waited < 5000 && !/\tout of lives\t/.test(stored); waited += 250) {
    await sleep(250);
    stored = await storedDataFile(page, 'results.tsv');
  }
  check(/\tout of lives\t\d+\.\d\t0\t3\t3\t1$/m.test(stored),
      `the lost game is in the results file in the browser's storage ("${
        stored.replace(/\t/g, ' ').replace(/\n/g, ' | ')}")`);
  const run = (await storedDataFile(page, 'last.replay')).split('\n');
  check(/^polar replay 1; version [^;]+; level level1; data [0-9a-f]{16}; seed \d+; outcome out of lives; ticks \d+$/
      .test(run[0]) && /^end \d+ [0-9a-f]+$/.test(run[run.length - 2] || ''),
  `the lost game's run is kept in the browser's storage as last.replay ("${run[0]}")`);
}

// A won run of the first level recorded on Linux, put in the page's data
// folder as that level's best run: B on the level select watches it, at four
// times the speed, to its end, with the messages at the ticks the Linux
// build's check logs for it, and the list comes back. Watching writes no
// result.
async function checkBestRunWatched(page) {
  await freshStartScreen(page);
  const run = fs.readFileSync(process.env.WON_REPLAY, 'utf8');
  const expected = fs.readFileSync(process.env.WON_MESSAGES, 'utf8').trim().split('\n');
  const resultsBefore = await storedDataFile(page, 'results.tsv');
  await page.evaluate((text) => FS.writeFile('/polar-data/level1-best.replay', text), run);
  if (!check(await holdUntil(page, 'Space', listShown, 5), 'Space on "Play" opens the level select') ||
      !check(await holdUntil(page, 'KeyB', () => Module._Polar_GameState() === 1, 5),
          'B on the level select watches the first level\'s best run')) {
    return;
  }
  await holdUntil(page, 'Digit4', () => true, 1);
  let watched = [];
  for (let waited = 0; waited < 120000; waited += 250) {
    watched = linesMatching(/^Log:  (Tick \d+: |RESULT: )/);
    if (watched.some((line) => line.startsWith('Log:  RESULT: '))) {
      break;
    }
    await sleep(250);
  }
  fs.writeFileSync(path.join(outDir, 'watched_messages.txt'), watched.join('\n') + '\n');
  check(linesMatching(/^Log:  Playing back level1-best.replay$/).length === 1,
      'the console says the best run is played back');
  check(watched.join('\n') === expected.join('\n'),
      `the run recorded on Linux plays on the page with the same messages at the same ticks (${
        watched.length} lines, ${expected.length} expected; last "${watched[watched.length - 1]}")`);
  let back = false;
  for (let waited = 0; waited < 20000 && !back; waited += 200) {
    back = await page.evaluate(listShown);
    await sleep(200);
  }
  check(back, 'the level select comes back at the run\'s end');
  check(await storedDataFile(page, 'results.tsv') === resultsBefore,
      'watching writes no result into the browser\'s storage');
}

// Runs before the page's scripts: once the game's files are in place and
// just before the game starts, the named one is taken away. The page's
// object is set more than once (the loader sets it again to itself).
function removeBeforeStart(file) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set(value) {
      if (value === module) {
        return;
      }
      module = value;
      const started = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        FS.unlink(file);
        if (started) {
          started.call(this);
        }
      };
    },
  });
}

// A page whose title image is missing stops with the game's FATAL line,
// shown in place of the canvas, never a black canvas.
async function checkFatalShows(browser, origin) {
  const page = await browser.newPage();
  try {
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await page.evaluateOnNewDocument(removeBeforeStart, '/gfx/title.png');
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(
        () => document.getElementById('canvas').style.display === 'none',
        {timeout: 60000, polling: 200}).catch(() => {});
    const shown = await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      visible: getComputedStyle(document.getElementById('status')).display !== 'none',
      canvas: getComputedStyle(document.getElementById('canvas')).display,
    }));
    check(lines.includes('FATAL:  Error loading gfx/title.png'),
        'without gfx/title.png the console holds the FATAL line');
    check(shown.visible && shown.canvas === 'none' &&
        shown.status === 'The game stopped:\nError loading gfx/title.png',
        `the page shows what the game stopped on instead of the canvas ("${
          shown.status.replace(/\n/g, ' / ')}", canvas ${shown.canvas})`);
  } finally {
    await page.close();
  }
}

function checkLog() {
  for (const line of ['Log:  Application started', 'Log:  All objects created successfully',
    'Log:  Starting main game loop...']) {
    check(linesMatching(new RegExp(`^${line.replace(/[.]/g, '\\.')}$`)).length === 1,
        `the console holds the game's log line "${line}"`);
  }
  check(linesMatching(/^FATAL/).length === 0, 'no FATAL line on the console');
}

async function main() {
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    flags: [...kBrowserFlags, kAutoplayFlag],
    viewport: {width: kWidth, height: kHeight},
    profileName: 'polar-web-profile',
  });
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(tapPageSound);
    page.on('console', (message) => consoleLines.push(message.text()));
    page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(
        () => typeof Module !== 'undefined' && Module.calledRun &&
            Module._Polar_FramesShown() > 30,
        {timeout: 180000, polling: 200});
    await checkStartScreen(page);
    await lowerSound(page);
    if (await startPlay(page)) {
      await checkLitScene(page);
      await checkMusic(page);
      await checkArrowsMoveCamera(page);
      await checkWindowSizes(page);
      await backToStart(page);
    }
    checkLog();
    // Fresh pages, so the routes start where the planner's do.
    await freshStartScreen(page);
    const kept = await settingsText(page);
    check(/^volume=80$/m.test(kept),
        `after a reload the page reads the settings back ("${kept.replace(/\n/g, ' ')}")`);
    await checkSeaFall(page);
    await checkPenguinAlarm(page);
    await checkBestRunWatched(page);
    // One tab at a time holds the game's storage: a second would wait for
    // this one to close.
    await page.close();
    await checkFatalShows(browser, origin);
    check(linesMatching(/^page error/).length === 0,
        `no error on the page (${linesMatching(/^page error/).join('; ')})`);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.txt'), consoleLines.join('\n') + '\n');
    await close();
  }
  console.log(failed() ? 'FAIL' : 'PASS');
  process.exit(failed() ? 1 : 0);
}

main().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
