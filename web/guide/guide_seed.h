// The seed the teacher's guide's figures start from: its lattices, plots and quoted numbers are the
// model's from this seed, and the flashing rule's random starts are this one and the next ones.
#pragma once

#include <cstdint>

// 2026-01-01 00:00:00 UTC in seconds since 1970: a seed the programs themselves take on that second.
constexpr std::uint32_t GUIDE_SEED = 1767225600u;
