// Characters the player typed that the game has not taken yet: what the
// player's keyboard layout made of the keys (Shift, AltGr and dead keys as
// the system composes them), as Unicode code points. raylib forgets its own
// queue at every frame while the game takes one character a frame, so a
// second character within one frame would be lost without this queue. Keys
// that make no character (Enter, the arrows, the function keys) never come.
#pragma once

constexpr int kKeyQueueCapacity = 64;

// Moves every character raylib queued this frame to the end of our queue
// (thin platform call; characters beyond the capacity are dropped).
void KeyQueue_Collect();
// Appends one character; 0 is ignored. Returns false when the queue is full.
bool KeyQueue_Push(int key);
// Takes the oldest character, or 0 when the queue is empty.
int KeyQueue_Pop();
int KeyQueue_Size();
void KeyQueue_Clear();
