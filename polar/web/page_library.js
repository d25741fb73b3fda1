// The page's side of the game's browser units: JavaScript functions the C++
// calls (declared in page_functions.h), and quick answers to two WebGL
// questions, linked with --js-library after emscripten's own.
mergeInto(LibraryManager.library, {
    // The renderer behind WebGL, asked of a throwaway canvas: a copy of its
    // name on the heap ("" when the browser does not tell), for the caller
    // to free. The game always asks this at start-up, so its list also
    // pulls in the two functions SDL's audio calls by name from its inline
    // JavaScript (resuming the audio on the first key, calling the game's
    // mixer), which nothing else would link.
    Web_RendererName__deps: ["malloc", "$autoResumeAudioContext", "$dynCall"],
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

    // Suspends the game (Asyncify) until the browser's next animation
    // frame: the browser shows the frame just drawn and hands over the keys
    // that came meanwhile.
    Web_AwaitAnimationFrame__deps: ["$Asyncify"],
    Web_AwaitAnimationFrame: function () {
        return Asyncify.handleSleep(function (wakeUp) {
            requestAnimationFrame(function () {
                wakeUp();
            });
        });
    },

    // lang/system_language_web.cpp: the browser's languages, best first,
    // joined by colons into the buffer ("fr-FR:fr:en-US"), as lang/page_text.js
    // reads them for the page's own words.
    Web_BrowserLanguages: function (out, size) {
        stringToUTF8(pageBrowserLanguages().join(":"), out, size);
    },

    // page.js: copy the data folder to the browser's storage.
    Web_FlushSaves: function () {
        Module["flushSaves"]();
    },

    // The library asks these around every draw and bitmap switch. In a
    // browser each question waits for the GPU process to answer, which took
    // a large part of every frame; the answers only ever went to its debug
    // log. The errors emscripten itself records are still reported.
    glGetError__deps: ["$GL"],
    glGetError: function () {
        var error = GL.lastError || 0;
        GL.lastError = 0;
        return error;
    },
    // The game finishes its frames as the desktop's drivers wanted; a page
    // shows its canvas once the program hands the browser its turn, and a
    // finish there would only wait for the GPU process to draw everything.
    glFinish: function () {
        GLctx.flush();
    },
    // Every framebuffer the game makes is an RGBA texture, which WebGL
    // always completes.
    glCheckFramebufferStatus: function (target) {
        return 0x8CD5; // GL_FRAMEBUFFER_COMPLETE
    },
});
