// Runs inside the game's script before the program starts (--pre-js).
//
// The player's files live in the browser's storage (IndexedDB) under
// kDataFolder, the game's data folder in the page: read in before the
// program starts and written out whenever the program says it wrote one
// (Module.flushSaves). Its name is the storage's name too: typist's page,
// served from the same site, keeps its files under "/save", and one
// folder's writes would delete the other's files there.
var kDataFolder = "/polar-data";

Module["preRun"] = Module["preRun"] || [];

Module["preRun"].push(function () {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
        if (error) {
            console.log("polar: the browser's storage could not be read: " + error);
        }
        removeRunDependency("saves");
    });
});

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
