// The page's side of the game's browser units: JavaScript functions the C++
// calls (declared in page_functions.h), linked with --js-library.
mergeInto(LibraryManager.library, {
    // Escape is caught as the key goes down, so a press and release between
    // two frames still counts; the key itself still reaches raylib.
    Web_CatchEscape: function () {
        Module["escapeDown"] = false;
        window.addEventListener("keydown", function (event) {
            if (event.key === "Escape" && !event.repeat) {
                Module["escapeDown"] = true;
            }
        }, true);
    },

    Web_TakeEscape: function () {
        var down = Module["escapeDown"];
        Module["escapeDown"] = false;
        return down ? 1 : 0;
    },

    // The renderer behind WebGL, asked of a throwaway canvas: a copy of its
    // name on the heap ("" when the browser does not tell), for the caller
    // to free.
    Web_RendererName__deps: ["malloc"],
    Web_RendererName: function () {
        var name = "";
        try {
            var gl = document.createElement("canvas").getContext("webgl");
            var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
            if (info) {
                name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL));
            }
            var lose = gl && gl.getExtension("WEBGL_lose_context");
            if (lose) {
                lose.loseContext();
            }
        } catch (error) {
            name = "";
        }
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        return text;
    },

    // Under Asyncify: suspends the program until the browser's next
    // animation frame.
    Web_WaitForAnimationFrame: function () {
        return Asyncify.handleSleep(function (wakeUp) {
            requestAnimationFrame(function () {
                wakeUp();
            });
        });
    },

    // page.js: copy the save folder to the browser's storage; start the page
    // again once every write has landed.
    Web_FlushSaves: function () {
        Module["flushSaves"]();
    },

    Web_RestartPage: function () {
        Module["restartPage"]();
    },

    Web_StorageFailed: function () {
        return Module["storageFailed"] ? 1 : 0;
    },

    // lang/system_language_web.cpp: the browser's languages, best first,
    // joined by colons into the buffer ("fr-FR:fr:en-US"), as the page's
    // own words take them (lang/page_text.js, loaded before the game).
    Web_BrowserLanguages: function (out, size) {
        stringToUTF8(pageBrowserLanguages().join(":"), out, size);
    },

    Web_ShowMessage: function (text) {
        Module["showMessage"](UTF8ToString(text));
    },
});
