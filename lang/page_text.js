// A page's own words, those around its game (its loading line, its notes),
// in the browser's language as the game speaks it. The page loads, in this
// order: page_translations.js (window.pageTranslations, written from the
// game's catalogues by tools/po/page_translations.py), this file, then its
// own words, each marked pageText("...") where xgettext takes it into the
// game's template.
var pageTranslations = window.pageTranslations || {};

// The browser's languages, best first ("fr-FR", "fr", "en-US"), as the
// player set them; the game asks for them too (Web_BrowserLanguages).
function pageBrowserLanguages() {
    try {
        return Array.prototype.slice.call(navigator.languages && navigator.languages.length
            ? navigator.languages : [navigator.language || ""]);
    } catch (error) {
        return [];
    }
}

// The first of the browser's languages with translations here, as a
// catalogue's name ("pt_BR", then "pt"); none for English.
var pageLanguage = (function () {
    var list = pageBrowserLanguages();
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

// A page text with "%s" in it, each filled in order with the further
// arguments (as they are: a "$" in them is no pattern).
function pageFill(format) {
    var text = format;
    for (var i = 1; i < arguments.length; ++i) {
        var value = String(arguments[i]);
        text = text.replace("%s", function () { return value; });
    }
    return text;
}

if (pageLanguage) {
    document.documentElement.lang = pageLanguage.replace("_", "-");
}
