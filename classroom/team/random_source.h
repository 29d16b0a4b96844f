// Where the team picker's random numbers come from: a source of non-negative ints
// that the drawing reduces modulo a list size. The program's one source is seeded
// once per run from the system, so two lessons never draw the same teams; tests
// hand in their own seeded or scripted sources.
#pragma once

#include <cstdint>
#include <functional>

using RandomSource = std::function<int()>;

// A generator of its own, seeded with seed: the same seed gives the same draws.
RandomSource MakeSeededRandomSource(uint32_t seed);
// The process-wide generator, seeded from the system on first use.
RandomSource ProcessRandomSource();
