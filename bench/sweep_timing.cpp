// Times the model's sweep per attempt at T = 1 and T = 300: one source, built natively and to
// WebAssembly (run by node), so that scripts/bench-web.sh can set the two side by side.
//   sweep_timing   prints "T=1 <ns per attempt>" and "T=300 <ns per attempt>"
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ising.h"
#include "test_seed.h"

namespace {

constexpr int WARMUP_SWEEPS = 200;
constexpr int SWEEPS_PER_ROUND = 2000;
constexpr int ROUNDS = 9; // the median round counts

double nanosecondsPerAttempt(int temperature)
{
    latticeSize = PROGRAM_LATTICE_SIZE;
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
        round = elapsed.count() / (static_cast<double>(SWEEPS_PER_ROUND) * PROGRAM_LATTICE_SIZE * PROGRAM_LATTICE_SIZE);
    }
    std::nth_element(rounds, rounds + ROUNDS / 2, rounds + ROUNDS);
    return rounds[ROUNDS / 2];
}

} // namespace

int main()
{
    for (const int temperature : {1, 300})
        std::printf("T=%d %.3f\n", temperature, nanosecondsPerAttempt(temperature));
    return 0;
}
