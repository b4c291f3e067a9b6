// Times the model's sweep per attempt at T = 1 and T = 300: one source, built natively and to
// WebAssembly (run by node), so that scripts/bench-web.sh can set the two side by side.
//   sweep_timing   prints "T=1 <ns per attempt>" and "T=300 <ns per attempt>"
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ising.h"

namespace {

constexpr std::uint32_t SEED = 1767225600u; // 2026-01-01 00:00:00 UTC, a seed the programs may use
constexpr int WARMUP_SWEEPS = 200;
constexpr int SWEEPS_PER_ROUND = 2000;
constexpr int ROUNDS = 9; // the median round counts

double nanosecondsPerAttempt(int temperature)
{
    latticeSize = 50;
    seedRandom(SEED);
    randomizeSpins();
    for (int k = 0; k < WARMUP_SWEEPS; ++k)
        metropolisSweep(temperature);
    double rounds[ROUNDS];
    for (double& round : rounds) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < SWEEPS_PER_ROUND; ++k)
            metropolisSweep(temperature);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        round = elapsed.count() / (static_cast<double>(SWEEPS_PER_ROUND) * 50 * 50);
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
