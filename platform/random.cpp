/*
 * Draws from one shared Mersenne Twister, which yields the same default sequence on every run
 * until Randomize seeds it.
 */
#include "random.h"

#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

std::function<std::time_t()>& Clock()
{
    static std::function<std::time_t()> clock;
    return clock;
}

}  // namespace

void Randomize()
{
    const std::time_t now = Clock() ? Clock()() : std::time(nullptr);
    Generator().seed(static_cast<std::mt19937::result_type>(now));
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    // Unsigned arithmetic keeps the remainder within 0 to range - 1: 17 % 5 gives 2.
    return static_cast<int>(Generator()() % static_cast<unsigned>(range));
}

void SetRandomizeClock(std::function<std::time_t()> clock)
{
    Clock() = std::move(clock);
}
