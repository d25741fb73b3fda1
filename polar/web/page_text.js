// The page's own words, those around the game (its loading line, why it
// stopped, the second tab's note), in the browser's language as the game
// speaks it. Each is marked pageText("...") here, where xgettext takes it
// into po/polar/polar.pot with the game's texts; the build writes
// page_translations.js from po/polar/*.po (tools/po/page_translations.py),
// which the page loads before this file.
var pageTranslations = window.pageTranslations || {};

// The browser's languages, best first ("fr-FR", "fr", "en-US"): the page's
// and the game's (page_library.js hands them to lang/).
function browserLanguages() {
    try {
        return navigator.languages && navigator.languages.length
            ? Array.prototype.slice.call(navigator.languages) : [navigator.language || ""];
    } catch (error) {
        return [];
    }
}

// The first of the browser's languages with translations here, as a
// catalogue's name ("pt_BR", then "pt"); none for English.
var pageLanguage = (function () {
    var list = browserLanguages();
    for (var i = 0; i < list.length; ++i) {
        var parts = String(list[i]).split(/[-_]/);
        var language = parts[0].toLowerCase();
        if (language === "en") {
            return "";
        }
        var regional = parts.length > 1 ? language + "_" + parts[1].toUpperCase() : "";
        if (regional && pageTranslations[regional]) {
            return regional;
        }
        if (pageTranslations[language]) {
            return language;
        }
    }
    return "";
})();

function pageText(english) {
    var table = pageLanguage ? pageTranslations[pageLanguage] : null;
    return (table && table[english]) || english;
}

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
if (pageLanguage) {
    document.documentElement.lang = pageLanguage.replace("_", "-");
}
