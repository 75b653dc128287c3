// The process-wide Mersenne Twister, re-seeded whenever RandSeed was changed since the last draw.
#include "platform/rtl_random.h"

#include <chrono>
#include <random>

uint32_t RandSeed = 0;

namespace {
std::mt19937 Generator;
bool Seeded = false;
// Seeded forces the first draw to seed even while RandSeed is still 0, the value SeedInUse starts
// with.
uint32_t SeedInUse = 0;
}  // namespace

void Randomize() {
    auto Now = std::chrono::steady_clock::now().time_since_epoch();
    // Only the low 32 bits of the millisecond count are kept.
    RandSeed = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Now).count());
}

int32_t Random(int32_t N) {
    if (!Seeded || SeedInUse != RandSeed) {
        Generator.seed(RandSeed);
        SeedInUse = RandSeed;
        Seeded = true;
    }
    uint32_t Next = static_cast<uint32_t>(Generator());
    if (N < 0) ++N;
    // With N = 6 and Next = 0x80000000, (2^31 × 6) >> 32 = 3; a negative N is first moved one step
    // toward zero.
    return static_cast<int32_t>((static_cast<int64_t>(Next) * N) >> 32);
}
