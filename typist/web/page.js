// Runs inside the game's script before the program starts (--pre-js).
//
// The page's address carries the options the desktop takes on its command
// line: index.html?speed=10 plays at 10 pixels a frame, and
// index.html?words=list.txt plays with a word list served beside the page,
// index.html?text=alice.txt types a text served beside it in order.
//
// The player's files live in the browser's storage (IndexedDB) under
// kSaveFolder; they are read in before the program starts and written out
// whenever the program says it wrote one (Module.flushSaves).
var kSaveFolder = "/save";
var kPageWordsFile = "/page-words";
// The text's name is the player's place in it (texts.tsv): one name for
// every text a page plays, each known apart by its size.
var kPageTextFile = "/page-text";
// A word list larger than this is refused: Debian's largest lists are a few
// megabytes, and a huge answer would exhaust the tab's memory.
var kMaxWordsBytes = 16 * 1024 * 1024;

// One tab at a time plays: each tab copies the whole folder back to the
// storage, so a second tab's copy would delete the first one's games. A
// second tab says so and waits; when the first is closed (its lock goes
// with it), the second reads the storage as the first left it and starts.
// A browser without locks (a page served over plain http from elsewhere
// than this machine) plays as before.
var kStorageLock = "typist-storage";
// The second tab's note, in the page's words (page_words.js).
var kSecondTabMessage = kPageWords.secondTab;

// Calls start once this tab holds the storage's lock, which it keeps until
// it is closed.
function holdStorage(start) {
    var keep = function () {
        start();
        return new Promise(function () {});
    };
    if (!navigator.locks) {
        start();
        return;
    }
    navigator.locks.request(kStorageLock, {ifAvailable: true}, function (lock) {
        if (lock) {
            return keep();
        }
        console.log("typist: another tab holds the game's storage; waiting for it to close");
        Module["showMessage"](kSecondTabMessage, false);
        navigator.locks.request(kStorageLock, function () {
            console.log("typist: the other tab has closed; starting");
            Module["hideMessage"]();
            return keep();
        });
        return null;
    });
}

// Every file of the folder into the storage in one transaction, begun at
// once: a closing page runs no more callbacks, and FS.syncfs needs several
// before it writes anything.
function storeFolderNow(folder) {
    var db = IDBFS.dbs && IDBFS.dbs[folder];
    if (!db) {
        return;
    }
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var walk = function (path) {
            FS.readdir(path).forEach(function (name) {
                if (name === "." || name === "..") {
                    return;
                }
                var child = path + "/" + name;
                var stat = FS.stat(child);
                if (FS.isDir(stat.mode)) {
                    store.put({timestamp: stat.mtime, mode: stat.mode}, child);
                    walk(child);
                } else if (FS.isFile(stat.mode)) {
                    store.put({timestamp: stat.mtime, mode: stat.mode,
                               contents: FS.readFile(child)}, child);
                }
            });
        };
        walk(folder);
        // Committed now, not when this task ends: a page closed first would
        // take the transaction with it.
        if (transaction.commit) {
            transaction.commit();
        }
    } catch (error) {
        console.log("typist: the browser's storage could not be written: " + error);
    }
}

Module["arguments"] = Module["arguments"] || [];
Module["preRun"] = Module["preRun"] || [];

// The address of a word list named by ?words=, or null when it is not on the
// page's own origin: another origin (or a data: address) would let a crafted
// link show text of someone else's choosing and tell a foreign server the
// player's address.
function pageWordsAddress(text) {
    var address;
    try {
        address = new URL(text, window.location.href);
    } catch (error) {
        return null;
    }
    var own = window.location.origin;
    if (own === "null" || address.origin !== own) {
        return null;
    }
    return address;
}

// The answer's bytes, refused beyond kMaxWordsBytes as they arrive rather
// than after the whole answer is in memory.
function readLimited(response) {
    var refuse = function () {
        throw new Error(pageFill(kPageWords.tooLarge, kMaxWordsBytes / (1024 * 1024)));
    };
    var declared = Number(response.headers.get("Content-Length"));
    if (declared > kMaxWordsBytes) {
        refuse();
    }
    var reader = response.body.getReader();
    var chunks = [];
    var total = 0;
    var pump = function () {
        return reader.read().then(function (step) {
            if (step.done) {
                var bytes = new Uint8Array(total);
                var at = 0;
                chunks.forEach(function (chunk) {
                    bytes.set(chunk, at);
                    at += chunk.length;
                });
                return bytes;
            }
            total += step.value.length;
            if (total > kMaxWordsBytes) {
                reader.cancel();
                refuse();
            }
            chunks.push(step.value);
            return pump();
        });
    };
    return pump();
}

// A file named by the address (?words=, ?text=), fetched from the page's
// own origin into the program's file system and handed to it as option;
// when it cannot be, the page says so (elsewhere, unread: the page's words
// for a file from another site and one that could not be read) and the game
// starts without it, as with a bad file on the desktop.
function pageFile(text, file, option, dependency, elsewhere, unread) {
    if (!text) {
        return;
    }
    var address = pageWordsAddress(text);
    var refused = function (message) {
        console.log("typist: " + message);
        Module["showMessage"](message, true);
    };
    if (!address) {
        refused(pageFill(elsewhere, text));
        return;
    }
    addRunDependency(dependency);
    // same-origin: a redirect to another origin is refused too.
    fetch(address.href, {mode: "same-origin", credentials: "same-origin"})
        .then(function (response) {
            if (!response.ok) {
                throw new Error("HTTP " + response.status);
            }
            return readLimited(response);
        })
        .then(function (bytes) {
            FS.writeFile(file, bytes);
            Module["arguments"].push(option, file);
        })
        .catch(function (error) {
            refused(pageFill(unread, text, error && error.message ? error.message : error));
        })
        .finally(function () {
            removeRunDependency(dependency);
        });
}

Module["preRun"].push(function () {
    var params = new URLSearchParams(window.location.search);
    if (params.has("speed")) {
        Module["arguments"].push("--speed", params.get("speed"));
    }
    pageFile(params.get("words"), kPageWordsFile, "--words", "page-words",
             kPageWords.wordsElsewhere, kPageWords.wordsUnread);
    pageFile(params.get("text"), kPageTextFile, "--text", "page-text", kPageWords.textElsewhere,
             kPageWords.textUnread);

    FS.mkdir(kSaveFolder);
    FS.mount(IDBFS, {}, kSaveFolder);
    addRunDependency("saves");
    holdStorage(function () {
        FS.syncfs(true, function (error) {
            if (error) {
                console.log("typist: the browser's storage could not be read: " + error);
            }
            removeRunDependency("saves");
        });
    });
});

// True from the moment the page goes: a copy through FS.syncfs would start
// with a reading transaction that a closing page never finishes, and the
// storage would then hold back the page's last write behind it.
var pageClosing = false;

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
            // Each write copies the whole folder, so the last one's answer
            // is the one the results card shows.
            Module["storageFailed"] = !!error;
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
        if (pageClosing) {
            return;  // the page's own last write stores the folder
        }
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

// A game under way when the page is hidden or closed is recorded then, as
// the close box records it on the desktop, and stored before the page is
// gone: a hidden page may be discarded without another frame.
(function () {
    var endGame = function () {
        if (Module["calledRun"] && Module["_Web_EndGameNow"]) {
            Module["_Web_EndGameNow"]();
        }
        // The write the game asked for may not land before the page is gone.
        storeFolderNow(kSaveFolder);
    };
    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden") {
            endGame();
        }
    });
    window.addEventListener("pagehide", function () {
        pageClosing = true;
        endGame();
    });
    // A page kept for the back button comes back to life.
    window.addEventListener("pageshow", function () {
        pageClosing = false;
    });
})();

// The browser holds a page's audio until the player does something: the
// sound library resumes it on a click or a touch, and here on the first key
// too, which is how a typing game is played. Kept until the sound device
// exists, so a key before the game's start-up is not wasted.
function unlockAudioOnKey() {
    var audio = window.miniaudio;
    if (audio && audio.devices && audio.devices.length > 0) {
        audio.unlock();
        document.removeEventListener("keydown", unlockAudioOnKey, true);
    }
}
document.addEventListener("keydown", unlockAudioOnKey, true);
