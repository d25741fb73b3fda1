/*
 * A fixed ring of code points: a push lands behind the newest, a pop takes from head, and both
 * wrap at the capacity, so no entry is ever shifted.
 */
#include "words/key_queue.h"

#include <raylib.h>

namespace {
int keys[kKeyQueueCapacity];
int head = 0;  // index of the oldest key
int size = 0;
}  // namespace

bool KeyQueue_Push(int key) {
    if (key == 0) {
        return true;
    }
    if (size == kKeyQueueCapacity) {
        return false;
    }
    // With head 62 and size 3 the slot is 65 % 64 = 1.
    keys[(head + size) % kKeyQueueCapacity] = key;
    ++size;
    return true;
}

int KeyQueue_Pop() {
    if (size == 0) {
        return 0;
    }
    int key = keys[head];
    head = (head + 1) % kKeyQueueCapacity;
    --size;
    return key;
}

int KeyQueue_Size() {
    return size;
}

void KeyQueue_Clear() {
    head = 0;
    size = 0;
}

void KeyQueue_Collect() {
    for (int typed = GetCharPressed(); typed != 0; typed = GetCharPressed()) {
        KeyQueue_Push(typed);
    }
}
