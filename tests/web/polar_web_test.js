// Plays the stealth game's web page in Debian's Chromium, headless, drawing
// through SwiftShader, with a new empty profile: the start screen, Space into
// play, the lit scene and its HUD ("x3" fish, read off the canvas against the
// HUD the game's code draws), the arrow keys moving the camera, the game's
// log on the console, and a planned route replayed by the game's own ticks
// until a penguin raises the alarm and its message shows on the canvas. The
// sound setting the player changes on the start screen is in the browser's
// storage after a reload. What the page plays is heard at the page's audio
// output: quiet on the start screen, music in play, nothing when muted, and
// the lose sound as Santa walks into the sea, after which the fell-into-the-
// sea message shows and play resumes with a life fewer on the HUD; twice
// more and the game is lost, its result kept in the storage. A whole
// game is won on a planned route, and its result kept in the storage. A
// page whose title image is missing shows the game's FATAL message. In a
// window of another size the canvas keeps its pixels at 16:9.
//
// Usage: node polar_web_test.js PAGE_DIR OUTPUT_DIR ROUTE_FILE
// Environment: MASK_DIFF, the command that compares a screenshot with an
// expected picture (given SHOT EXPECTED; prints "wrong compared" for the
// expected picture's bright pixels); EXPECTED_HUD and EXPECTED_MESSAGE, the
// pictures of the HUD with 3 fish and of the penguin's message;
// EXPECTED_SEA_MESSAGE and EXPECTED_HUD_LIFE_LOST, of the message after a
// fall into the sea, of the HUD with 3 fish and 2 lives and of the
// game-over message (EXPECTED_GAME_OVER); SEA_ROUTE, the
// key to hold from Santa's start into the sea ("hold KEY TICKS");
// GAME_ROUTE, the planned route of a whole game won; CHROMIUM, the browser
// (/usr/bin/chromium).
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
// Replays of the whole game on fresh pages before the win counts as
// missing: each takes about a minute and a half.
const kWinAttempts = 2;
const kStateStartScreen = 14;
// Replays of the route on fresh pages before the alarm counts as missing.
const kRouteAttempts = 8;
// The DOM's names of the keys the routes use (X's names in the script).
const kKeys = {
  Left: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  Right: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  Down: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  space: {key: ' ', code: 'Space', keyCode: 32},
};

const [pageDir, outDir, routeFile] = process.argv.slice(2);
if (!pageDir || !outDir || !routeFile) {
  console.error('usage: node polar_web_test.js PAGE_DIR OUTPUT_DIR ROUTE_FILE');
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

async function startPlay(page) {
  for (let attempt = 0; attempt < 3 && await gameState(page) !== kStatePlaying; ++attempt) {
    // "Play", then the level select's chosen level.
    await press(page, 'Space');
    await press(page, 'Space');
    await waitForState(page, kStatePlaying, 3);
  }
  return check(await gameState(page) === kStatePlaying, 'Space on Play and on the level starts play');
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

// Replays the planned route in the page itself, timed by the game's timer,
// as the desktop's key player does: a key meant for update t of play goes
// out once tick t - 1 has been emitted; one pressed late moves the rest of
// the route with it, so every hold keeps its length. "seek KEY TAP REST MAX
// TAPS" taps KEY (TAP ticks held, REST ticks of rest) until the radar reads
// full, at most MAX times; taps beyond the plan's TAPS move the rest of the
// route on. Resolves with the ticks the route ran late.
function replay(page, script, keys) {
  return page.evaluate((lines, keyNames) => new Promise((resolve) => {
    const ticks = () => Module._Polar_TimerCount();
    const send = (type, name) => {
      const key = keyNames[name];
      const event = new KeyboardEvent(type, {key: key.key, code: key.code, bubbles: true});
      Object.defineProperty(event, 'keyCode', {get: () => key.keyCode});
      Object.defineProperty(event, 'which', {get: () => key.keyCode});
      window.dispatchEvent(event);
    };
    const steps = lines.map((line) => line.trim().split(/\s+/))
        .filter(([word]) => ['begin', 'hold', 'wait', 'seek'].includes(word));
    // Update 0 of play is the first tick after Space: the first on "Play",
    // the second on the level select's first level.
    const play = ticks() + 1;
    send('keydown', 'space');
    send('keyup', 'space');
    send('keydown', 'space');
    send('keyup', 'space');
    let t = 0;
    let shift = 0;
    let next = 0;
    // Within a hold or a tap: the key is down.
    let down = false;
    let taps = 0;
    // How late each hold's key went out, in ticks, and the taps of each
    // seek, for the report.
    const lateness = [];
    const seeks = [];
    // True once update "at" of the route is next: its keys may go out.
    const due = (at) => ticks() >= play + at + shift - 1;
    function step() {
      while (next < steps.length) {
        const [word, a, b, c, d, e] = steps[next];
        if (word === 'begin') {
          t = Number(a);
        } else if (word === 'wait') {
          t += Number(a);
        } else if (word === 'hold' && !down) {
          if (!due(t)) {
            break;
          }
          const late = ticks() - (play + t + shift - 1);
          lateness.push(late);
          shift += late;
          send('keydown', a);
          down = true;
          t += Number(b);
          continue;
        } else if (word === 'hold') {
          if (!due(t)) {
            break;
          }
          lateness.push(ticks() - (play + t + shift - 1));
          send('keyup', a);
          down = false;
        } else if (word === 'seek' && !down) {
          if (!due(t)) {
            break;
          }
          const [tap, rest, most, planned] = [b, c, d, e].map(Number);
          if (Module._Polar_RadarLevel() < 1 && taps < most) {
            send('keydown', a);
            down = true;
            continue;
          }
          seeks.push(taps);
          shift -= planned * (tap + rest);
          t += planned * (tap + rest);
          taps = 0;
        } else if (word === 'seek') {
          if (!due(t + Number(b))) {
            break;
          }
          send('keyup', a);
          down = false;
          shift += Number(b) + Number(c);
          taps += 1;
          continue;
        }
        ++next;
      }
      if (next < steps.length) {
        setTimeout(step, 0);
      } else {
        resolve({shift, sent: lateness.length, lateness: lateness.join(' '),
          seeks: seeks.join(' ')});
      }
    }
    step();
  }), script, keys);
}

// One replay of the route on a page at its start screen: whether the penguin
// saw Santa, and the states seen on the way.
async function playRoute(page, script, goal = kStateSantaSeen, seconds = 20) {
  const states = [];
  const watcher = setInterval(async () => {
    try {
      states.push(await gameState(page));
    } catch (error) {
      // The page may be busy; the next reading counts.
    }
  }, 50);
  const {shift, sent, lateness, seeks} = await replay(page, script, kKeys);
  console.log(`replayed ${sent} key events; the route ran ${shift} ticks late ` +
      `(each key's lateness: ${lateness}; taps onto each spot: ${seeks})`);
  const seen = await waitForState(page, goal, seconds);
  clearInterval(watcher);
  console.log(`the game's states meanwhile: ${[...new Set(states)].join(' ')}`);
  return {seen, states};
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

// The page shows the game's frames only between its ticks' batches (about
// three ticks a frame on SwiftShader), so a replayed key can land a few
// ticks late, and a release that lands late lengthens its hold: a route
// planned tick by tick may then miss the penguin. A route that misses is
// replayed on a fresh page, eight times at most; every attempt is reported.
async function checkPenguinAlarm(page, firstAttemptReady) {
  const script = fs.readFileSync(routeFile, 'utf8').split('\n');
  let result = {seen: false, states: []};
  for (let attempt = 1; attempt <= kRouteAttempts && !result.seen; ++attempt) {
    if (attempt > 1 || !firstAttemptReady) {
      await freshStartScreen(page);
    }
    console.log(`route attempt ${attempt} of ${kRouteAttempts}`);
    result = await playRoute(page, script);
  }
  check(result.states.includes(kStateAlarmPan) || result.seen,
      'the route raises a penguin alarm (the camera pans to the penguin)');
  if (!check(result.seen, 'the penguin saw Santa')) {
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
}

// The whole game from a fresh start screen, on the planned route: the
// first dolphin fed, then the second, and the game won; its result on the
// console and, with its time, in the results file in the browser's storage.
// A replay that goes wrong is tried once more on a fresh page.
async function checkWin(page) {
  const script = fs.readFileSync(process.env.GAME_ROUTE, 'utf8').split('\n');
  let result = {seen: false, states: []};
  for (let attempt = 1; attempt <= kWinAttempts && !result.seen; ++attempt) {
    await freshStartScreen(page);
    console.log(`whole game attempt ${attempt} of ${kWinAttempts}`);
    result = await playRoute(page, script, kStateWon, 30);
  }
  check(result.states.includes(kStateDolphinFed), 'the route feeds the first dolphin');
  if (!check(result.seen, 'feeding the second dolphin wins the game')) {
    return;
  }
  check(await waitForState(page, kStateStartScreen, 20),
      'the start screen returns after the victory');
  const won = linesMatching(/^Log:  RESULT: won in \d+:\d\d, 0 alarms, 0 lives lost$/);
  check(won.length === 1, `the console holds the game's result ("${won.join('; ')}")`);
  let stored = '';
  for (let waited = 0; waited < 5000 && !/\twon\t/.test(stored); waited += 250) {
    await sleep(250);
    stored = await storedDataFile(page, 'results.tsv');
  }
  // The row's time, in the clock the result line shows.
  const row = stored.match(/\twon\t(\d+)\.\d\t0\t0\t3\t1$/m);
  const seconds = row ? Number(row[1]) : -1;
  const clock = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  check(/^date\toutcome\t/.test(stored) && row && won.length === 1 &&
      won[0].includes(`won in ${clock},`),
      `the won game, with its time, is in the results file in the browser's storage ("${
        stored.replace(/\t/g, ' ').replace(/\n/g, ' | ')}")`);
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
    await checkPenguinAlarm(page, false);
    await checkWin(page);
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
