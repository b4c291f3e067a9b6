// Times the model's sweep per attempt beside the reference sweep, and prints their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ising.h"
#include "program_table.h"
#include "reference_sweep.h"
#include "test_seed.h"

namespace {

constexpr int BENCH_SWEEPS = 4000;   // per repetition, the same trajectory for both sweeps
constexpr int BENCH_REPETITIONS = 9; // the median of these is compared
constexpr double ATTEMPTS = SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE; // per sweep

template <void (*Sweep)(int)> void sweepBenchmark(benchmark::State& state)
{
    const int temperature = static_cast<int>(state.range(0));
    latticeSize = SPIN_ARRAY_SIZE;
    seedRandom(TEST_SEED);
    randomizeSpins();
    for (auto _ : state) {
        Sweep(temperature);
        benchmark::ClobberMemory();
    }
    const double attempts = static_cast<double>(state.iterations()) * latticeSize * latticeSize;
    state.counters["ns_per_attempt"] =
        benchmark::Counter(attempts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both sweeps at every program's temperature. Their repetitions run interleaved in random order (see
// main), so that a change in the machine's speed during the run weighs on both sweeps alike.
void registerSweeps(const std::vector<ProgramRow>& programs)
{
    for (benchmark::internal::Benchmark* sweep :
         {benchmark::RegisterBenchmark("model_sweep", sweepBenchmark<metropolisSweep>),
          benchmark::RegisterBenchmark("reference_sweep", sweepBenchmark<referenceSweep>)}) {
        for (const ProgramRow& program : programs)
            sweep->Arg(program.temperature);
        sweep->Iterations(BENCH_SWEEPS)->Repetitions(BENCH_REPETITIONS);
    }
}

// Keeps the median time per sweep of each benchmark to print the speed-up at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that the figures read cleanly from a file or a pipe.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    std::map<std::string, double> medians; // "model_sweep/300/…_median" → ns per sweep

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Interleaving is the default here; a later --benchmark_enable_random_interleaving=false wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Each program's temperature, from the programs' table of the build this benchmark is part of.
    const std::vector<ProgramRow> programs = readProgramTable(ISING_PROGRAM_TABLE);
    if (programs.empty()) {
        std::fprintf(stderr, "no programs in the table %s\n", ISING_PROGRAM_TABLE);
        return 1;
    }
    registerSweeps(programs);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/iterations:" + std::to_string(BENCH_SWEEPS) +
                               "/repeats:" + std::to_string(BENCH_REPETITIONS) + "_median";
    for (const ProgramRow& program : programs) {
        const int temperature = program.temperature;
        const std::string t = std::to_string(temperature);
        const auto model = reporter.medians.find("model_sweep/" + t + suffix);
        const auto reference = reporter.medians.find("reference_sweep/" + t + suffix);
        if (model == reporter.medians.end() || reference == reporter.medians.end())
            continue;
        std::printf("T = %-3d  model %.2f ns/attempt, reference %.2f ns/attempt: %.2f x faster\n",
                    temperature, model->second / ATTEMPTS, reference->second / ATTEMPTS,
                    reference->second / model->second);
    }
    benchmark::Shutdown();
    return 0;
}
