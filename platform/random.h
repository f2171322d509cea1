// The pseudo-random numbers that fill the grid at start.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

// Seeds the generator from the current calendar time in whole seconds.
void Randomize();
// The generator's next non-negative number modulo range; 0 for a range of 0 or less,
// which holds no number to draw.
int Random(int range);
// Replaces the clock Randomize reads (tests fix it); an empty one restores the real clock.
void SetRandomizeClock(std::function<std::time_t()> clock);
