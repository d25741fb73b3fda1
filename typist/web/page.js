// Runs inside the game's script before the program starts (--pre-js).
//
// The page's address carries the options the desktop takes on its command
// line: index.html?speed=10 plays at 10 pixels a frame, and
// index.html?words=list.txt plays with a word list served beside the page.
//
// The player's files live in the browser's storage (IndexedDB) under
// kSaveFolder; they are read in before the program starts and written out
// whenever the program says it wrote one (Module.flushSaves).
var kSaveFolder = "/save";
var kPageWordsFile = "/page-words";

Module["arguments"] = Module["arguments"] || [];
Module["preRun"] = Module["preRun"] || [];

Module["preRun"].push(function () {
    var params = new URLSearchParams(window.location.search);
    if (params.has("speed")) {
        Module["arguments"].push("--speed", params.get("speed"));
    }
    var wordsUrl = params.get("words");
    if (wordsUrl) {
        addRunDependency("page-words");
        fetch(wordsUrl)
            .then(function (response) {
                if (!response.ok) {
                    throw new Error("HTTP " + response.status);
                }
                return response.arrayBuffer();
            })
            .then(function (bytes) {
                FS.writeFile(kPageWordsFile, new Uint8Array(bytes));
                Module["arguments"].push("--words", kPageWordsFile);
            })
            .catch(function (error) {
                // The game starts with its own list, as with a bad file.
                console.log("typist: the word list " + wordsUrl + " could not be read: " + error);
            })
            .finally(function () {
                removeRunDependency("page-words");
            });
    }

    FS.mkdir(kSaveFolder);
    FS.mount(IDBFS, {}, kSaveFolder);
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
        if (error) {
            console.log("typist: the browser's storage could not be read: " + error);
        }
        removeRunDependency("saves");
    });
});

// Writes the save folder out to the browser's storage. A write that comes
// while one is under way is done after it, so the last state always lands.
// Module.restartPage reloads the page once every write has landed.
(function () {
    var writing = false;
    var again = false;
    var whenWritten = [];
    function write() {
        writing = true;
        again = false;
        FS.syncfs(false, function (error) {
            if (error) {
                console.log("typist: the browser's storage could not be written: " + error);
            }
            writing = false;
            if (again) {
                write();
                return;
            }
            var waiting = whenWritten;
            whenWritten = [];
            waiting.forEach(function (callback) { callback(); });
        });
    }
    Module["flushSaves"] = function () {
        if (writing) {
            again = true;
        } else {
            write();
        }
    };
    Module["restartPage"] = function () {
        var reload = function () { window.location.reload(); };
        if (writing) {
            whenWritten.push(reload);
        } else {
            reload();
        }
    };
})();
