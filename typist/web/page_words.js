// typist's page's own words, around the game: its loading line, why it
// could not start, the second tab's note and why a file the address names is
// not played. Marked pageText("...") for xgettext (po/typist/typist.pot);
// lang/page_text.js gives them in the browser's language.
var kPageWords = {
    loading: pageText("Loading..."),
    downloading: pageText("Downloading the game..."),
    cannotStart: pageText("The game could not start in this browser."),
    secondTab: pageText("Zindle! is open in another tab of this browser. Close that tab and the " +
                        "game starts here: two tabs would write over each other's games."),
    // TRANSLATORS: %s is the list's address as the page's address names it.
    wordsElsewhere: pageText("The word list %s is not on this page's site, and only lists from " +
                             "there are read; playing with the game's own list."),
    // TRANSLATORS: the list's address, then why (HTTP 404, or larger than 16 MB).
    wordsUnread: pageText("The word list %s could not be read (%s); playing with the game's " +
                          "own list."),
    textElsewhere: pageText("The text %s is not on this page's site, and only texts from there " +
                            "are read; playing with the word list."),
    textUnread: pageText("The text %s could not be read (%s); playing with the word list."),
    // TRANSLATORS: %s is a number of megabytes.
    tooLarge: pageText("it is larger than %s MB"),
};
