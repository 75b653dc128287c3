// The process-wide random-number generator: a 32-bit Mersenne Twister behind a seed variable.
#pragma once
#include <cstdint>

// The seed; changing it re-initialises the generator at the next draw.
extern uint32_t RandSeed;

// Seeds the generator once from the millisecond tick count.
void Randomize();

// A number from 0 to N - 1: the upper 32 bits of the generator's next output times N.
int32_t Random(int32_t N);
