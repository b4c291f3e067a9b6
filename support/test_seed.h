// The seed that tests, tools and benchmarks start the model from when any seed will do.
#pragma once

#include <cstdint>

// 2026-01-01 00:00:00 UTC in seconds since 1970: a seed the programs themselves take on that second.
constexpr std::uint32_t TEST_SEED = 1767225600u;
