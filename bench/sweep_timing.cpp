// Times the model's sweep per attempt at each program's temperature: one source, built natively and
// to WebAssembly (run by node), so that scripts/bench-web.sh can set the two side by side.
//   sweep_timing   prints "T=<temperature> <ns per attempt>" for each, as "T=300 4.123"
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ising.h"
#include "test_seed.h"

namespace {

constexpr int WARMUP_SWEEPS = 200;
constexpr int SWEEPS_PER_ROUND = 2000;
constexpr int ROUNDS = 9;                                    // the median round counts
constexpr int TEMPERATURES[] = {ISING_PROGRAM_TEMPERATURES}; // energy units, the build gives them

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

} // namespace

int main()
{
    for (const int temperature : TEMPERATURES)
        std::printf("T=%d %.3f\n", temperature, nanosecondsPerAttempt(temperature));
    return 0;
}
