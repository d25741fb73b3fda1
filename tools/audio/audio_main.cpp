// Writes the music and the sound effects of polar under OUTPUT_DIR/audio:
// the module xmas_93.mod, and each effect as an MP3 encoded by Debian's lame;
// and typist's under OUTPUT_DIR/res: the module lava.mod and each effect as
// a 16-bit WAV (short enough to keep whole, and nothing to decode before a
// key's click starts).
//
// Usage: audio_generator OUTPUT_DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "effects.h"
#include "lava_music.h"
#include "mod_writer.h"
#include "music.h"
#include "typist_effects.h"

namespace fs = std::filesystem;

namespace {
bool writeModule(const fs::path& path, const Module& module) {
    auto bytes = serialiseModule(module);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audio_generator OUTPUT_DIR\n");
        return 2;
    }
    fs::path dir = fs::path(argv[1]) / "audio";
    fs::create_directories(dir);

    fs::path typistDir = fs::path(argv[1]) / "res";
    fs::create_directories(typistDir);
    if (!writeModule(dir / "xmas_93.mod", makeChristmasModule()) ||
        !writeModule(typistDir / "lava.mod", makeLavaModule())) {
        std::fprintf(stderr, "audio_generator: cannot write a module\n");
        return 1;
    }
    for (const auto& [name, signal] : makeTypistEffects()) {
        fs::path wav = typistDir / (name + ".wav");
        if (!writeWav(wav.string(), signal, kEffectRate)) {
            std::fprintf(stderr, "audio_generator: cannot write %s\n", wav.c_str());
            return 1;
        }
    }

    for (const auto& [name, signal] : makeEffects()) {
        fs::path wav = dir / (name + ".wav");
        fs::path mp3 = dir / (name + ".mp3");
        if (!writeWav(wav.string(), signal, kEffectRate)) {
            std::fprintf(stderr, "audio_generator: cannot write %s\n", wav.c_str());
            return 1;
        }
        // Mono, constant 96 kbit/s; lame's own tag lets a decoder drop the
        // encoder's padding, which the looping alarm relies on.
        std::string cmd =
            "lame --quiet -m m -b 96 --noreplaygain '" + wav.string() + "' '" + mp3.string() + "'";
        int rc = std::system(cmd.c_str());
        fs::remove(wav);
        if (rc != 0) {
            std::fprintf(stderr, "audio_generator: lame failed on %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
