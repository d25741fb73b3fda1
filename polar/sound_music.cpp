#include "sound_music.h"

_SoundMusic* pSoundMusic = nullptr;

_SoundMusic::_SoundMusic() = default;

// Writes no log line: the log's teardown lines are the six other objects'.
_SoundMusic::~_SoundMusic() = default;

void _SoundMusic::pauseMusic() {}

void _SoundMusic::resumeMusic() {}

void _SoundMusic::rewindMusic() {}
