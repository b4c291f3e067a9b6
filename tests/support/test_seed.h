// The seed that tests, tools and benchmarks start the model from when any seed will do: the guide's,
// so that what they look at is what the guide shows.
#pragma once

#include <cstdint>

#include "guide_seed.h"

constexpr std::uint32_t TEST_SEED = GUIDE_SEED;
