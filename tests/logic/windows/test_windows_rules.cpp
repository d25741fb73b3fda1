/*
 * Checks two rules that depend only on their arguments: where a game writes its files, and whether
 * an OpenGL renderer name means drawing in software. Both run over tables of inputs and expected
 * answers, so no real folder or graphics driver is touched. Whether the exe's folder can be
 * written is passed in as a flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "windows/wgl_renderer.h"
#include "windows/write_folder.h"

namespace {

// One row: the inputs, the folder they must give, and a name printed when the row fails.
struct FolderCase {
    const char* name;
    bool exeFolderWritable;
    // Empty means there is no such folder; the exe's folder is then the answer even though it is
    // unwritable.
    const char* appData;
    const char* expected;
};

// The exe's folder wins whenever it takes files; otherwise the game's own
// folder under the application data, however that path ends.
TEST(ChooseWriteFolder, ExeFolderWhenWritableElseTheGamesApplicationDataFolder) {
    const std::string exe = "C:\\Program Files\\polar";
    const FolderCase cases[] = {
        {"writable", true, "C:\\Users\\Ann\\AppData\\Roaming", "C:\\Program Files\\polar"},
        {"unwritable", false, "C:\\Users\\Ann\\AppData\\Roaming",
         "C:\\Users\\Ann\\AppData\\Roaming\\polar"},
        {"trailing backslash", false, "C:\\Users\\Ann\\AppData\\Roaming\\",
         "C:\\Users\\Ann\\AppData\\Roaming\\polar"},
        {"trailing slash", false, "D:/roaming/", "D:/roaming/polar"},
        {"no application data", false, "", "C:\\Program Files\\polar"},
        {"non-ASCII user", false, "C:\\Users\\J\xc3\xbcrgen\\AppData\\Roaming",
         "C:\\Users\\J\xc3\xbcrgen\\AppData\\Roaming\\polar"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(chooseWriteFolder(exe, c.exeFolderWritable, c.appData, "polar"), c.expected)
            << c.name;
    }
}

// The folder's name comes from the last argument: "typist" here, "polar" in the table above.
TEST(ChooseWriteFolder, NamesTheGameItWasAskedFor) {
    EXPECT_EQ(chooseWriteFolder("C:\\games\\typist", false, "C:\\AppData", "typist"),
              "C:\\AppData\\typist");
}

// Renderer names as Windows drivers and Wine over Mesa report them.
TEST(SoftwareRendererName, MesasSoftwareRenderersAndWindowsOwnAreSoftware) {
    // Hardware drivers can mention LLVM too, as the Radeon row does, so that word alone must not
    // count as software. An empty name is not software either.
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"GDI Generic", true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Intel(R) UHD Graphics 620", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSoftwareRendererName(c.name), c.software) << c.name;
    }
}

}  // namespace
