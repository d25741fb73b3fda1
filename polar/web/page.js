// Runs inside the game's script before the program starts (--pre-js).
//
// The player's files live in the browser's storage (IndexedDB) under
// kDataFolder, the game's data folder in the page: read in before the
// program starts and written out whenever the program says it wrote one
// (Module.flushSaves). Its name is the storage's name too: typist's page,
// served from the same site, keeps its files under "/save", and one
// folder's writes would delete the other's files there.
var kDataFolder = "/polar-data";

// One tab at a time plays: each tab copies the whole folder back to the
// storage, so a second tab's copy would delete the first one's games. A
// second tab says so and waits; when the first is closed (its lock goes
// with it), the second reads the storage as the first left it and starts.
// A browser without locks (a page served over plain http from elsewhere
// than this machine) plays as before.
var kStorageLock = "polar-storage";
// The second tab's note, in the page's words (page_words.js).
var kSecondTabMessage = kPageWords.secondTab;

Module["preRun"] = Module["preRun"] || [];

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
        console.log("polar: another tab holds the game's storage; waiting for it to close");
        Module["setStatus"](kSecondTabMessage);
        navigator.locks.request(kStorageLock, function () {
            console.log("polar: the other tab has closed; starting");
            Module["setStatus"](kPageWords.loading);
            return keep();
        });
        return null;
    });
}

Module["preRun"].push(function () {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency("saves");
    holdStorage(function () {
        FS.syncfs(true, function (error) {
            if (error) {
                console.log("polar: the browser's storage could not be read: " + error);
            }
            removeRunDependency("saves");
        });
    });
});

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
        console.log("polar: the browser's storage could not be written: " + error);
    }
}

// A game under way when the page goes is recorded then, as the close box
// records it on the desktop, and stored before the page is gone; a hidden
// page, which the browser may discard without a word, stores what it has.
(function () {
    window.addEventListener("pagehide", function () {
        pageClosing = true;
        if (Module["calledRun"] && !ABORT && Module["_Polar_EndGameNow"]) {
            Module["_Polar_EndGameNow"]();
        }
        storeFolderNow(kDataFolder);
    });
    // A page kept for the back button comes back to life.
    window.addEventListener("pageshow", function () {
        pageClosing = false;
    });
    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden" && Module["calledRun"]) {
            storeFolderNow(kDataFolder);
        }
    });
})();

// True from the moment the page goes: a copy through FS.syncfs would start
// with a reading transaction that a closing page never finishes, and the
// storage would then hold back the page's last write behind it.
var pageClosing = false;

// Writes the data folder out to the browser's storage. A write that comes
// while one is under way is done after it, so the last state always lands.
(function () {
    var writing = false;
    var again = false;
    function write() {
        writing = true;
        again = false;
        FS.syncfs(false, function (error) {
            if (error) {
                console.log("polar: the browser's storage could not be written: " + error);
            }
            writing = false;
            if (again) {
                write();
            }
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
})();

// The music's stream is fed between the game's frames, while the game waits
// for its next tick: often enough that its buffers never run dry.
var kFeedMilliseconds = 20;
Module["onRuntimeInitialized"] = (function (previous) {
    return function () {
        if (previous) {
            previous();
        }
        setInterval(function () {
            if (!ABORT) {
                Module["_Polar_FeedStreams"]();
            }
        }, kFeedMilliseconds);
    };
})(Module["onRuntimeInitialized"]);
