'use strict';
// polar's page in a browser whose languages are French (Chromium started
// with --lang=fr, and navigator.languages ["fr-FR", "fr"]): the start
// screen offers "Jouer" and "Quitter", matched against the same menu drawn
// by the game's own code in French, and not matching the English one; the
// page's own words (its loading line, its notes) are French; the game's log
// on the console stays English and names the language.
//
// Usage: node polar_web_language.js PAGE_DIR OUTPUT_DIR EXPECTED_FR.png EXPECTED_EN.png
// Environment: MASK_DIFF, the command that compares a screenshot with an
// expected picture (polar_blackbox_helper maskdiff); NODE_PATH with
// puppeteer-core.
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {kBrowserFlags, check, failed, sleep, canvasShot, openBrowser} = require('./page_harness.js');

const kWidth = 1280;
const kHeight = 720;

const [pageDir, outDir, expectedFrench, expectedEnglish] = process.argv.slice(2);
if (!pageDir || !outDir || !expectedFrench || !expectedEnglish) {
  console.error('usage: node polar_web_language.js PAGE_DIR OUTPUT_DIR EXPECTED_FR EXPECTED_EN');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

function maskDiff(shot, expected) {
  const result = childProcess.spawnSync('sh', ['-c', `${process.env.MASK_DIFF} "$0" "$1"`,
    shot, expected], {encoding: 'utf8'});
  const [wrong, compared] = result.stdout.trim().split(/\s+/).map(Number);
  return {ok: result.status === 0 && compared > 50 && wrong * 50 < compared, wrong, compared};
}

(async () => {
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    flags: [...kBrowserFlags, '--lang=fr'],
    viewport: {width: kWidth, height: kHeight},
    profileName: 'polar-web-language',
  });
  const consoleLines = [];
  try {
    const page = await browser.newPage();
    // Headless Chromium may keep its own list whatever --lang says: the
    // page sees what a French player's browser says.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['fr-FR', 'fr']});
      Object.defineProperty(navigator, 'language', {get: () => 'fr-FR'});
    });
    page.on('console', (message) => consoleLines.push(message.text()));
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(
        () => typeof Module !== 'undefined' && Module.calledRun &&
            Module._Polar_FramesShown() > 30,
        {timeout: 180000, polling: 200});
    // The fade-in takes about 200 ticks; the menu then stands still.
    let shown = null;
    for (let shot = 0; shot < 10 && !(shown && shown.ok); ++shot) {
      await sleep(shot === 0 ? 4000 : 500);
      const {file} = await canvasShot(page, path.join(outDir, `start${shot}.png`), kWidth, kHeight);
      shown = maskDiff(file, expectedFrench);
      shown.file = file;
    }
    check(shown.ok, `the start screen reads "Jouer" and "Quitter" ` +
        `(${shown.wrong} of ${shown.compared} wrong)`);
    const english = maskDiff(shown.file, expectedEnglish);
    check(!english.ok, `the start screen is not in English (${english.wrong} of ` +
        `${english.compared} of the English menu's pixels wrong)`);
    const words = await page.evaluate(() => ({
      lang: document.documentElement.lang, loading: kPageWords.loading, ended: kPageWords.ended,
    }));
    check(words.lang === 'fr' && words.loading === 'Chargement…' &&
        words.ended === 'Polar Rescue est terminé. Rechargez la page pour rejouer.',
        `the page's own words are French (${JSON.stringify(words)})`);
    check(consoleLines.some((line) => line === "Log:  Language: fr (the system's)"),
        'the log says the language came from the browser');
    check(consoleLines.some((line) => line === 'Log:  Starting main game loop...'),
        'the log stays English');
  } finally {
    await close();
  }
  fs.writeFileSync(path.join(outDir, 'console.txt'), consoleLines.join('\n') + '\n');
  process.exit(failed() ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
