// Plays polar's sounds through the game's own audio layer on a fixed
// timeline, for the null-sink test. Usage:
//   polar_audio_probe DIR timeline   the timeline below, from DIR (which holds
//                                    audio/...), then a clean exit
//   polar_audio_probe DIR fatal      music playing, then a fatal log entry
//                                    (status 33): the process must still end
//   polar_audio_probe DIR uninstalled  the music streaming and effects
//                                    playing when the library shuts its audio
//                                    down on its own; the sound object is
//                                    released after that (run under a memory
//                                    checker: nothing freed may be touched)
//   polar_audio_probe DIR every      each of the game's sounds started once, as
//                                    the rules start them, then a clean exit
// Prints "start EPOCH_SECONDS" when the sound object exists, so the test can
// line the recording up with the timeline. Only Allegro's PulseAudio driver is
// allowed, so the probe never reaches a real sound card.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/game_log.h"
#include "sound/sound_music.h"

namespace {

double start = 0;

void waitUntil(double seconds) {
    const double left = start + seconds - al_get_time();
    if (left > 0) {
        al_rest(left);
    }
}

void say(const char* what) {
    std::printf("%.3f %s\n", al_get_time() - start, what);
    std::fflush(stdout);
}

double epochSeconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + now.tv_usec / 1e6;
}

// The timeline the null-sink test listens to. From 0 to 1 s: the start
// screen, with the music loaded and paused.
void playTimeline() {
    waitUntil(1.0);
    say("play: rewind and resume the music");
    pSoundMusic->music->setPlayPosition(0);
    pSoundMusic->music->setIsPaused(false);

    waitUntil(2.0);
    say("fell into the sea: pause the music, lose sound");
    pSoundMusic->music->setIsPaused(true);
    pSoundMusic->playLose();

    waitUntil(3.0);
    say("play goes on: resume the music");
    pSoundMusic->music->setIsPaused(false);

    waitUntil(4.0);
    say("spotted: pause the music, alarm");
    pSoundMusic->music->setIsPaused(true);
    pSoundMusic->startPenguinAlarm();

    waitUntil(4.5);
    say("spotted again in the same pan: alarm");
    pSoundMusic->startPenguinAlarm();

    waitUntil(5.0);
    say("pan ended: stop the alarm");
    pSoundMusic->stopPenguinAlarm();

    waitUntil(5.5);
    say("a file that cannot be read, twice");
    for (int i = 0; i < 2; ++i) {
        AudioSound* missing = pSoundMusic->engine->play2D("audio/missing.mp3", false, true);
        missing->setIsPaused(false);
        missing->drop();
    }

    waitUntil(6.0);
}

// Every sound the rules start, in the order a won game meets them, a tenth of
// a second apart: what a damaged or missing sound file meets in play.
void playEverySound() {
    constexpr double kGapSeconds = 0.1;
    double at = 0;
    const auto next = [&at](const char* what) {
        at += kGapSeconds;
        waitUntil(at);
        say(what);
    };
    next("play: rewind and resume the music");
    pSoundMusic->music->setPlayPosition(0);
    pSoundMusic->music->setIsPaused(false);
    next("spotted: alarm");
    pSoundMusic->music->setIsPaused(true);
    pSoundMusic->startPenguinAlarm();
    next("pan ended: stop the alarm");
    pSoundMusic->stopPenguinAlarm();
    next("fell into the sea: lose sound");
    pSoundMusic->playLose();
    next("at a dolphin: success sound");
    pSoundMusic->playSuccess();
    next("the dolphin speaks");
    pSoundMusic->playDolphinSpeak();
    next("every dolphin saved: victory");
    pSoundMusic->playVictory();
    next("music again");
    pSoundMusic->music->setIsPaused(false);
    next("end");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: polar_audio_probe DIR timeline|fatal|uninstalled|every\n");
        return 2;
    }
    if (!al_init()) {
        return 3;
    }
    al_set_config_value(al_get_system_config(), "audio", "driver", "pulseaudio");
    writeLog("Probe started", 0);

    pSoundMusic = new _SoundMusic();
    start = al_get_time();
    std::printf("start %.3f\n", epochSeconds());
    std::fflush(stdout);

    if (std::strcmp(argv[2], "fatal") == 0) {
        pSoundMusic->music->setIsPaused(false);
        waitUntil(0.5);
        say("fatal");
        writeLog("Probe ends on a fatal entry", 33);
        return 4;  // not reached
    }

    if (std::strcmp(argv[2], "uninstalled") == 0) {
        // A streamed music, a kept sample (the alarm, stopped, so paused and
        // released), two samples playing out on their own, and a second
        // alarm still sounding, which releasing the sound object stops.
        pSoundMusic->music->setIsPaused(false);
        pSoundMusic->startPenguinAlarm();
        pSoundMusic->stopPenguinAlarm();
        pSoundMusic->startPenguinAlarm();
        pSoundMusic->playLose();
        pSoundMusic->playDolphinSpeak();
        waitUntil(0.2);
        say("audio shut down by the library");
        al_uninstall_audio();
        say("sound object released");
        delete pSoundMusic;
        pSoundMusic = nullptr;
        say("released");
        al_uninstall_system();
        std::printf("done\n");
        return 0;
    }

    if (std::strcmp(argv[2], "every") == 0) {
        playEverySound();
    } else {
        playTimeline();
    }
    say("teardown");
    delete pSoundMusic;
    pSoundMusic = nullptr;
    al_uninstall_system();
    std::printf("done\n");
    return 0;
}
