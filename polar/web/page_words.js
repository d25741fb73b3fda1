// polar's page's own words, around the game: its loading line, why it
// stopped and the second tab's note. Marked pageText("...") for xgettext
// (po/polar/polar.pot); lang/page_text.js gives them in the browser's language.
var kPageWords = {
    loading: pageText("Loading..."),
    downloading: pageText("Downloading the game..."),
    stopped: pageText("The game stopped:"),
    ended: pageText("Polar Rescue has ended. Reload the page to play again."),
    cannotRun: pageText("The game could not run in this browser:"),
    secondTab: pageText("Polar Rescue is open in another tab of this browser.\n" +
                        "Close that tab and the game starts here: two tabs would write over " +
                        "each other's games."),
};
