// Both games' pages opened in two tabs of one browser, as a player may: the
// second tab says that the game is open in another and does not start (two
// tabs would each copy their whole folder back to the browser's storage, the
// last one deleting the other's games); once the first tab is closed, the
// second starts, and it reads the storage as the first left it, including
// the game that was under way when the first tab closed.
//
// polar's level select, on the way into the game, lists every level of the
// campaign table the page was built with, the first chosen and the others
// locked in a new profile.
//
// Usage: node tabs_test.js POLAR_PAGE_DIR TYPIST_PAGE_DIR
// Environment: CHROMIUM, the browser (/usr/bin/chromium); POLAR_CAMPAIGN, the
// campaign table (levels/campaign.tsv) of the data the polar page carries.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  kBrowserFlags, check, failed, sleep, openBrowser, storedFile, canvasShot,
} = require('./page_harness.js');

const [polarDir, typistDir] = process.argv.slice(2);
if (!polarDir || !typistDir) {
  console.error('usage: node tabs_test.js POLAR_PAGE_DIR TYPIST_PAGE_DIR');
  process.exit(2);
}

// How long the second tab is watched for a start that must not come.
const kSecondTabWatchMs = 4000;
const kStartTimeoutMs = 180000;
// polar: the start screen's state, and play; the menu takes keys once the
// title has faded in.
const kPolarStartScreen = 14;
const kPolarPlaying = 1;
// How long a game may take to start after its keys.
const kPlayTimeoutMs = 10000;

// Whether `condition` holds within `ms`, looked at every 50 ms.
async function waitUntil(condition, ms) {
  for (let waited = 0; waited < ms; waited += 50) {
    if (condition()) {
      return true;
    }
    await sleep(50);
  }
  return condition();
}
const kPolarTitleFadeMs = 4000;
// typist: a game without a key, or shorter than 5 s, is not recorded; the
// test's word list, served beside the page, has the one word typed.
const kTypistRecordedGameMs = 6500;
const kTypistWordsPath = '/tabs-words.txt';
const kTypistWord = 'zindle';

async function pressSpace(page) {
  await page.keyboard.down('Space');
  await sleep(100);
  await page.keyboard.up('Space');
  await sleep(300);
}

// polar's level select: a row a level from y 390, 36 pixels apart, its name
// from x 240; the chosen row in the menu's yellow, a locked one in grey.
const kPolarListDrawnMs = 1000;
const kRowTop = 390;
const kRowStep = 36;
const kRowHeight = 33;
const kNameLeft = 240;
const kNameRight = 700;
const kChosen = [255, 250, 100];
const kLocked = [110, 120, 140];
const kNamePixels = 100;  // a name's letters, far more than falling snow

function campaignNames() {
  const table = fs.readFileSync(process.env.POLAR_CAMPAIGN, 'utf8').split(/\r?\n/);
  return table.slice(1).filter((line) => line.includes('\t')).map((line) => line.split('\t')[1]);
}

async function polarListsTheCampaign(page) {
  const names = campaignNames();
  const file = path.join(os.tmpdir(), `tabs-level-select-${process.pid}.png`);
  const {pixels} = await canvasShot(page, file, 1280, 720);
  fs.rmSync(file, {force: true});
  const near = (i, colour, slack) => colour.every((c, k) => Math.abs(pixels[i + k] - c) <= slack);
  const rowCount = (row, colour) => {
    let count = 0;
    const top = kRowTop + kRowStep * (row - 1);
    for (let y = top; y < top + kRowHeight; ++y) {
      for (let x = kNameLeft; x < kNameRight; ++x) {
        count += near((y * 1280 + x) * 4, colour, 12) ? 1 : 0;
      }
    }
    return count;
  };
  const counts = [];
  for (let row = 1; row <= names.length + 1; ++row) {
    counts.push([rowCount(row, kChosen), rowCount(row, kLocked)]);
  }
  const listed = counts.slice(0, names.length).every(([chosen, locked], i) =>
    i === 0 ? chosen > kNamePixels : locked > kNamePixels);
  const [afterChosen, afterLocked] = counts[names.length];
  return check(names.length > 1 && listed && afterChosen + afterLocked < kNamePixels,
      `polar: the level select lists the campaign's ${names.length} levels, the first chosen, ` +
      `the rest locked, and no more (yellow and grey pixels by row: ${JSON.stringify(counts)})`);
}

const games = [
  {
    name: 'polar',
    dir: polarDir,
    page: '/index.html',
    special: () => false,
    folder: '/polar-data',
    message: (page) => page.evaluate(() => document.getElementById('status').textContent),
    running: () => typeof Module !== 'undefined' && Module.calledRun &&
        Module._Polar_FramesShown() > 30,
    // A game started, left under way.
    play: async (page) => {
      await sleep(kPolarTitleFadeMs);
      // Space on "Play" opens the level select, Space there plays its chosen
      // level (Allegro queues each key, so neither press can be lost).
      await pressSpace(page);
      await sleep(kPolarListDrawnMs);
      if (!await polarListsTheCampaign(page)) {
        return false;
      }
      await pressSpace(page);
      const playing = await page.waitForFunction(
          (state) => Module._Polar_GameState() === state,
          {timeout: kPlayTimeoutMs, polling: 100}, kPolarPlaying).then(() => true, () => false);
      return check(playing, 'polar: Space on Play and on the level starts a game in the first tab');
    },
    stored: {file: 'results.tsv', pattern: /\tquit\t/, what: 'the game under way, as quit'},
    atStart: (page) => page.evaluate(() => Module._Polar_GameState()),
    startValue: kPolarStartScreen,
  },
  {
    name: 'typist',
    dir: typistDir,
    page: `/index.html?words=${kTypistWordsPath.slice(1)}`,
    special: (urlPath, response) => {
      if (urlPath !== kTypistWordsPath) {
        return false;
      }
      response.writeHead(200, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(`${kTypistWord}\n`);
      return true;
    },
    folder: '/save',
    message: (page) => page.evaluate(() => document.getElementById('message').textContent),
    running: () => typeof Module !== 'undefined' && Module.calledRun &&
        Module._Screen_FramesShown() > 60,
    // A game started and played past the shortest one recorded.
    play: async (page) => {
      const lines = [];
      page.on('console', (message) => lines.push(message.text()));
      // Enter is held until the game has started: raylib sees a key only
      // when it is down as a frame begins, and a busy page's frames can lie
      // further apart than any fixed press.
      await page.keyboard.down('Enter');
      const started = await waitUntil(() => lines.some((l) => /lines loaded!$/.test(l)),
          kPlayTimeoutMs);
      await page.keyboard.up('Enter');
      if (!check(started, 'typist: Enter starts a game in the first tab')) {
        return false;
      }
      // The word's first letter: a key of the game.
      await page.keyboard.type(kTypistWord.slice(0, 1));
      await sleep(kTypistRecordedGameMs);
      return true;
    },
    stored: {file: 'results.tsv', pattern: /^date\t.*\n[^\n]+\tAll\n$/, what: 'the game under way'},
    atStart: () => Promise.resolve(0),
    startValue: 0,
  },
];

async function twoTabs(game) {
  const {browser, origin, close} = await openBrowser({
    dir: game.dir,
    special: game.special,
    flags: kBrowserFlags,
    viewport: {width: 1280, height: 720},
    profileName: `${game.name}-tabs-profile`,
  });
  try {
    const first = await browser.newPage();
    await first.goto(origin + game.page);
    await first.waitForFunction(game.running, {timeout: kStartTimeoutMs, polling: 200});
    check(true, `${game.name}: the first tab starts`);
    if (!await game.play(first)) {
      return;
    }

    const second = await browser.newPage();
    const secondLines = [];
    second.on('console', (message) => secondLines.push(message.text()));
    await second.goto(origin + game.page);
    await sleep(kSecondTabWatchMs);
    const started = await second.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun);
    const message = await game.message(second);
    check(!started, `${game.name}: the second tab does not start while the first is open`);
    check(/is open in another tab of this browser/.test(message) &&
        /two tabs would write over each other's games/.test(message),
        `${game.name}: the second tab says why ("${message.replace(/\n/g, ' ')}")`);

    await first.close();
    await second.waitForFunction(game.running, {timeout: kStartTimeoutMs, polling: 200})
        .catch(() => {});
    check(await second.evaluate(game.running),
        `${game.name}: the second tab starts once the first is closed`);
    check(secondLines.some((line) => /the other tab has closed; starting/.test(line)),
        `${game.name}: the second tab says on the console that it starts`);
    check(await game.atStart(second) === game.startValue,
        `${game.name}: the second tab starts at the start screen`);
    const kept = await storedFile(second, game.folder, game.stored.file);
    check(game.stored.pattern.test(kept),
        `${game.name}: the storage holds ${game.stored.what}, stored as the first tab closed ("${
          kept.replace(/\n/g, ' / ').replace(/\t/g, ' ')}")`);
  } finally {
    await close();
  }
}

async function main() {
  for (const game of games) {
    await twoTabs(game);
  }
  console.log(failed() ? 'FAIL' : 'PASS');
  process.exit(failed() ? 1 : 0);
}

main().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
