// Times the model's sweep per attempt at each temperature given: one source, built natively and to
// WebAssembly (run by node), so that scripts/bench-web.sh can set the two side by side at each
// program's temperature (from the programs' table).
//   sweep_timing TEMPERATURE...   prints "T=<temperature> <ns per attempt>" for each, as "T=300 4.123"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ising.h"
#include "test_seed.h"

namespace {

constexpr int WARMUP_SWEEPS = 200;
constexpr int SWEEPS_PER_ROUND = 2000;
constexpr int ROUNDS = 9; // the median round counts

double nanosecondsPerAttempt(int temperature)
{
    latticeSize = SPIN_ARRAY_SIZE;
    seedRandom(TEST_SEED);
    randomizeSpins();
    for (int k = 0; k < WARMUP_SWEEPS; ++k)
        metropolisSweep(temperature);
    double rounds[ROUNDS];
    for (double& round : rounds) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < SWEEPS_PER_ROUND; ++k)
            metropolisSweep(temperature);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        round = elapsed.count() / (static_cast<double>(SWEEPS_PER_ROUND) * SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE);
    }
    std::nth_element(rounds, rounds + ROUNDS / 2, rounds + ROUNDS);
    return rounds[ROUNDS / 2];
}

constexpr int MAX_TEMPERATURE = 100000; // energy units; far beyond any program's

// The whole temperature `text` spells, or 0 if it spells none from 1 to MAX_TEMPERATURE.
int temperatureOf(const char* text)
{
    char* end = nullptr;
    const long t = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && t >= 1 && t <= MAX_TEMPERATURE ? static_cast<int>(t) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool valid = argc >= 2;
    for (int k = 1; k < argc; ++k)
        valid = valid && temperatureOf(argv[k]) > 0;
    if (!valid) {
        std::fprintf(stderr, "usage: %s TEMPERATURE... (whole temperatures, 1 to %d)\n", argv[0],
                     MAX_TEMPERATURE);
        return 2;
    }
    for (int k = 1; k < argc; ++k)
        std::printf("T=%d %.3f\n", temperatureOf(argv[k]), nanosecondsPerAttempt(temperatureOf(argv[k])));
    return 0;
}
