/*
 * Reads replay files under a size limit and replaces them whole, telling the storage code after
 * each write that succeeded.
 */
#include "replay/replay_files.h"

#include <sys/stat.h>

#include "platform/files.h"
#include "records/storage.h"

std::string bestReplayFileName(const std::string& level) {
    return level + "-best.replay";
}

bool replayReadFile(const std::string& path, std::string* text, std::string* why) {
    // Its size before it is read: a huge file is refused unread.
    struct stat status {};
    // A failed stat is no refusal here; the read below then tells a missing file from other
    // trouble.
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > kReplayMostFileBytes) {
        *why = "it is far too large to be a replay";
        return false;
    }
    switch (fileRead(path, text, why)) {
        case FileKind::kPlain:
            break;
        case FileKind::kMissing:
            *why = "there is no such file";
            return false;
        case FileKind::kOther:
            *why = "it is not a plain file";
            return false;
        case FileKind::kFailed:
            return false;
    }
    // Checked again on what was really read, as the file may have grown since stat.
    if (static_cast<long long>(text->size()) > kReplayMostFileBytes) {
        *why = "it is far too large to be a replay";
        return false;
    }
    return true;
}

bool replayWriteFile(const std::string& path, const std::string& text, std::string* why) {
    // The current contents are ignored: unlike keepBest's merge, this write replaces whatever was
    // there.
    if (!fileUpdateLocked(
            path, [&text](const std::string& /*current*/) { return text; }, why)) {
        return false;
    }
    storageWritten();
    return true;
}
