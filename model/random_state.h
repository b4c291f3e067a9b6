// The random source's state word, shared inside the model so the sweep can advance it in place.
#pragma once

#include <cstdint>

// Linear congruential generator: state <- state * RANDOM_MULTIPLIER + RANDOM_INCREMENT (mod 2^32);
// an output is bits 16 to 30 of the new state.
constexpr std::uint32_t RANDOM_MULTIPLIER = 214013u;
constexpr std::uint32_t RANDOM_INCREMENT = 2531011u;

extern std::uint32_t randomState;

// The output that belongs to a freshly advanced state.
constexpr int randomOutput(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }
