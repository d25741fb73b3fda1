// Keys the player pressed that the game has not taken yet. raylib forgets its
// own queue of pressed keys at every frame while the game takes one key a
// frame, so a second key within one frame would be lost without this queue.
#pragma once

constexpr int kKeyQueueCapacity = 64;

// Moves every key raylib queued this frame to the end of our queue (thin
// platform call; keys beyond the capacity are dropped).
void KeyQueue_Collect();
// Appends one key code; 0 is ignored. Returns false when the queue is full.
bool KeyQueue_Push(int key);
// Takes the oldest key code, or 0 when the queue is empty.
int KeyQueue_Pop();
int KeyQueue_Size();
void KeyQueue_Clear();
