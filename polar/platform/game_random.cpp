#include "platform/game_random.h"

#include <cstdint>

namespace {
constexpr int kDegree = 31;       // words of state
constexpr int kSeparation = 3;    // the front word runs this far ahead
constexpr int kWarmUp = 310;      // draws thrown away after seeding (10 x 31)
constexpr int32_t kModulus = 2147483647;  // 2^31 - 1: the seeding's Lehmer step
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = 127773;  // kModulus / kMultiplier (Schrage)
constexpr int32_t kRemainder = 2836;   // kModulus % kMultiplier

uint32_t state[kDegree];
int front = kSeparation;
int rear = 0;
bool seeded = false;

uint32_t next() {
    state[front] += state[rear];
    const uint32_t result = state[front] >> 1;
    front = (front + 1) % kDegree;
    rear = (rear + 1) % kDegree;
    return result;
}
}  // namespace

void gameSrand(unsigned seed) {
    // As glibc: the seed read as a signed 32-bit word, 0 taken for 1.
    int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        const int32_t hi = word / kQuotient;
        const int32_t lo = word % kQuotient;
        word = kMultiplier * lo - kRemainder * hi;
        if (word < 0) {
            word += kModulus;
        }
        state[i] = static_cast<uint32_t>(word);
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kWarmUp; ++i) {
        next();
    }
    seeded = true;
}

int gameRand() {
    if (!seeded) {
        gameSrand(1);  // as rand before any srand
    }
    return static_cast<int>(next());
}
