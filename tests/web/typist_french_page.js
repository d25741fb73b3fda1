// typist's page for a French player: the browser's languages are French
// (navigator.languages fr-FR, fr, as a browser set to French gives them) and
// the page's menu speaks French, its catalogue loaded with the page. The
// menu's pace line is read off the canvas by drawing it as the game draws
// it in French (CARD_READ, run with LANGUAGE=fr beside the game's data);
// read in English, the same line matches nothing. The page's own words (a
// word list from another site refused) and the game's (a bad ?speed=) are
// French too.
//
// Usage: node typist_french_page.js PAGE_DIR OUTPUT_DIR
// Environment: CARD_READ_FR and CARD_READ_EN, the commands that read the
// menu's pace line off a screenshot in French and in English (given menu
// SCREENSHOT); CHROMIUM, the browser (/usr/bin/chromium).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {kBrowserFlags, check, failed, canvasShot, openBrowser, sleep} = require('./page_harness.js');

const kWidth = 800;
const kHeight = 600;
const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node typist_french_page.js PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

function readMenu(command, file) {
  const result = childProcess.spawnSync('sh', ['-c', `${command} menu "$0"`, file],
      {encoding: 'utf8'});
  fs.writeFileSync(`${file}.${command === process.env.CARD_READ_FR ? 'fr' : 'en'}.txt`,
      result.stdout + result.stderr);
  return result.status === 0 ? result.stdout : null;
}

async function main() {
  const {browser, origin, close} = await openBrowser({
    dir: pageDir,
    special: () => false,
    flags: [...kBrowserFlags, '--lang=fr-FR'],
    viewport: {width: kWidth, height: kHeight},
    profileName: 'typist-french-profile',
  });
  const lines = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => lines.push(message.text()));
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['fr-FR', 'fr']});
      Object.defineProperty(navigator, 'language', {get: () => 'fr-FR'});
    });
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(
        () => typeof Module !== 'undefined' && Module.calledRun &&
            Module._Screen_FramesShown() > 60,
        {timeout: 120000, polling: 200});
    let french = null;
    let file = '';
    for (let shot = 0; shot < 3 && french === null; ++shot) {
      file = path.join(outDir, `menu${shot}.png`);
      await canvasShot(page, file, kWidth, kHeight);
      french = readMenu(process.env.CARD_READ_FR, file);
      await sleep(200);
    }
    check(french !== null && /^pace Zindle$/m.test(french),
        `the menu's pace line reads in French (${file})`);
    check(readMenu(process.env.CARD_READ_EN, file) === null,
        'the same line does not read in English');
    check(await page.evaluate(() => document.documentElement.lang) === 'fr',
        'the page says it is in French');
    // The page's own words and the game's, on the page: a list from another
    // site (the page's script says why it is not read), a bad ?speed= (the
    // game's command line says why).
    const shownFor = async (query) => {
      await page.goto(`${origin}/index.html?${query}`);
      await page.waitForFunction(
          () => document.getElementById('message').style.display === 'block',
          {timeout: 60000, polling: 100});
      return page.evaluate(() => document.getElementById('message').textContent);
    };
    const elsewhere = await shownFor('words=' + encodeURIComponent('https://example.org/w.txt'));
    check(/n'est pas sur le site de cette page/.test(elsewhere) &&
        /on joue avec la liste du jeu/.test(elsewhere),
        `a list from elsewhere is refused in French ("${elsewhere}")`);
    const speed = await shownFor('speed=0');
    check(/^L'adresse de cette page n'est pas bonne : typist: --speed attend/.test(speed),
        `a bad ?speed= is told in French ("${speed}")`);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.txt'), lines.join('\n') + '\n');
    await close();
  }
  console.log(failed() ? 'FAIL' : 'PASS');
  process.exit(failed() ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
