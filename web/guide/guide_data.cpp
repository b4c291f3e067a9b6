// Works out the teacher's guide's figures and tables with the model itself, from one seed:
//   guide_data FOLDER LOW_TEMPERATURE HIGH_TEMPERATURE
// writes into FOLDER the lattice pictures as the programs draw them (snapshot-T-K.svg, after K sweeps
// at temperature T), the energy and |magnetisation| per spin sweep by sweep (sweeps-T.dat), long runs
// at a handful of temperatures beside the exact solution (equilibrium.dat), the exact curves
// (exact.dat), and the tables of those numbers as HTML (table-*.html) for the page and screen readers.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ising.h"
#include "test_seed.h"

namespace {

constexpr int HISTORY_SWEEPS = 1000;                   // sweeps followed from the fill
constexpr int LOW_SNAPSHOTS[] = {0, 1, 10, 100, 1000}; // sweeps, at the low temperature
constexpr int HIGH_SNAPSHOTS[] = {0, 100};             // sweeps, at the high temperature
constexpr int TABLE_SWEEPS[] = {0, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}; // rows of the table
constexpr int EQUILIBRIUM_TEMPERATURES[] = {1, 2, 3, 4, 5};           // energy units, whole as the model's
constexpr int WARMUP_SWEEPS = 1000;                                   // before measuring, per temperature
constexpr int MEASURED_SWEEPS = 10000;                                // averaged, per temperature
constexpr int BATCHES = 20;                                           // batch means for the errors
constexpr double EXACT_FROM = 0.5, EXACT_TO = 5.5, EXACT_STEP = 0.01; // the exact curves' temperatures
constexpr double PI = 3.14159265358979323846;
static_assert(LOW_SNAPSHOTS[4] <= HISTORY_SWEEPS && TABLE_SWEEPS[10] <= HISTORY_SWEEPS,
              "every picture and row lies within the followed sweeps");
static_assert(MEASURED_SWEEPS % BATCHES == 0, "the batches share the measured sweeps evenly");

constexpr int N = SPIN_ARRAY_SIZE; // the programs' lattice side
constexpr double SITES = N * N;

const char* folder = nullptr;
double lowEnergy[HISTORY_SWEEPS + 1], lowMagnetisation[HISTORY_SWEEPS + 1];
double highEnergy[HISTORY_SWEEPS + 1], highMagnetisation[HISTORY_SWEEPS + 1];

FILE* create(const char* name)
{
    char path[4096];
    std::snprintf(path, sizeof path, "%s/%s", folder, name);
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "guide_data: cannot write %s\n", path);
        std::exit(1);
    }
    return file;
}

void finish(FILE* file)
{
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "guide_data: writing into %s failed\n", folder);
        std::exit(1);
    }
}

// Energy per spin, -sum over bonds of s s' / N², each bond once (right and up neighbours, periodic).
double energyPerSpin()
{
    long sum = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            sum -= spins[i][j] * (spins[(i + 1) % N][j] + spins[i][(j + 1) % N]);
    return static_cast<double>(sum) / SITES;
}

// |sum of spins| / N².
double magnetisationPerSpin()
{
    long sum = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            sum += spins[i][j];
    return std::fabs(static_cast<double>(sum)) / SITES;
}

// Complete elliptic integral of the first kind, K(k) = π / (2 AGM(1, sqrt(1 - k²))).
double ellipticK(double k)
{
    double a = 1.0, b = std::sqrt(1.0 - k * k);
    for (int step = 0; step < 40 && std::fabs(a - b) > 1e-16 * a; ++step) {
        const double mean = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = mean;
    }
    return PI / (2.0 * a);
}

// Onsager's energy per spin of the infinite lattice at temperature t.
double exactEnergy(double t)
{
    const double twoBeta = 2.0 / t;
    const double k = 2.0 * std::sinh(twoBeta) / (std::cosh(twoBeta) * std::cosh(twoBeta));
    const double tanh2 = std::tanh(twoBeta) * std::tanh(twoBeta);
    return -(1.0 / std::tanh(twoBeta)) * (1.0 + (2.0 / PI) * (2.0 * tanh2 - 1.0) * ellipticK(k));
}

const double CRITICAL_TEMPERATURE = 2.0 / std::log(1.0 + std::sqrt(2.0));

// Yang's spontaneous magnetisation per spin: (1 - sinh(2/t)^-4)^(1/8) below the critical temperature.
double exactMagnetisation(double t)
{
    if (t >= CRITICAL_TEMPERATURE)
        return 0.0;
    return std::pow(1.0 - std::pow(std::sinh(2.0 / t), -4.0), 0.125);
}

// The lattice as the programs draw it: a white frame one cell wide, +1 red, -1 black, the first
// index left to right and the second bottom to top. Red cells are joined into runs along a row.
// Returns the number of red cells.
int writeSnapshot(int temperature, int sweeps)
{
    char name[64];
    std::snprintf(name, sizeof name, "snapshot-%d-%d.svg", temperature, sweeps);
    FILE* file = create(name);
    std::fprintf(
        file,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">"
        "<rect width=\"%d\" height=\"%d\" fill=\"#fff\"/><rect x=\"1\" y=\"1\" width=\"%d\" height=\"%d\" "
        "fill=\"#000\"/><path fill=\"#f00\" d=\"",
        N + 2, N + 2, N + 2, N + 2, N, N);
    int red = 0;
    for (int j = 0; j < N; ++j) {
        const int y = N - j; // row j, from the bottom, has its top edge here
        for (int i = 0; i < N;) {
            if (spins[i][j] != 1) {
                ++i;
                continue;
            }
            int end = i;
            while (end < N && spins[end][j] == 1)
                ++end;
            std::fprintf(file, "M%d %dh%dv1h-%dz", i + 1, y, end - i, end - i);
            red += end - i;
            i = end;
        }
    }
    std::fputs("\"/></svg>\n", file);
    finish(file);
    return red;
}

// The programs' fill for the seed, then HISTORY_SWEEPS sweeps, measured after each; pictures on the way.
// The red cells of each picture go into `reds`.
void follow(int temperature, const int* snapshots, int snapshotCount, int* reds, double* energy,
            double* magnetisation)
{
    latticeSize = N;
    seedRandom(TEST_SEED);
    randomizeSpins();
    int next = 0;
    for (int k = 0; k <= HISTORY_SWEEPS; ++k) {
        if (k > 0)
            metropolisSweep(temperature);
        energy[k] = energyPerSpin();
        magnetisation[k] = magnetisationPerSpin();
        if (next < snapshotCount && snapshots[next] == k) {
            reds[next] = writeSnapshot(temperature, k);
            ++next;
        }
    }
    char name[64];
    std::snprintf(name, sizeof name, "sweeps-%d.dat", temperature);
    FILE* file = create(name);
    std::fprintf(file, "# sweeps, energy per spin, |magnetisation| per spin at T = %d\n", temperature);
    for (int k = 0; k <= HISTORY_SWEEPS; ++k)
        std::fprintf(file, "%d %.4f %.4f\n", k, energy[k], magnetisation[k]);
    finish(file);
}

struct Average {
    double mean, error; // the standard error from batch means
};

Average batchAverage(const double* batches)
{
    double mean = 0.0;
    for (int b = 0; b < BATCHES; ++b)
        mean += batches[b] / BATCHES;
    double variance = 0.0;
    for (int b = 0; b < BATCHES; ++b)
        variance += (batches[b] - mean) * (batches[b] - mean) / (BATCHES - 1);
    return {mean, std::sqrt(variance / BATCHES)};
}

// A long run at `temperature` from the seed: all +1 below the critical temperature (so that the
// quench cannot leave bands for the whole run), the programs' random fill above it.
void measure(int temperature, Average& energy, Average& magnetisation)
{
    latticeSize = N;
    seedRandom(TEST_SEED);
    randomizeSpins();
    if (temperature < CRITICAL_TEMPERATURE)
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j)
                spins[i][j] = 1;
    for (int k = 0; k < WARMUP_SWEEPS; ++k)
        metropolisSweep(temperature);
    double energyBatches[BATCHES] = {}, magnetisationBatches[BATCHES] = {};
    constexpr int PER_BATCH = MEASURED_SWEEPS / BATCHES;
    for (int b = 0; b < BATCHES; ++b)
        for (int k = 0; k < PER_BATCH; ++k) {
            metropolisSweep(temperature);
            energyBatches[b] += energyPerSpin() / PER_BATCH;
            magnetisationBatches[b] += magnetisationPerSpin() / PER_BATCH;
        }
    energy = batchAverage(energyBatches);
    magnetisation = batchAverage(magnetisationBatches);
}

// A signed number for the tables, with a true minus sign.
void number(FILE* file, double value, int decimals)
{
    if (value < 0.0 && std::round(value * std::pow(10.0, decimals)) != 0.0)
        std::fprintf(file, "\u2212%.*f", decimals, -value);
    else
        std::fprintf(file, "%.*f", decimals, std::fabs(value));
}

// Two cells of the equilibrium table: a measured average with its error, then the exact value.
void measuredAndExactCells(FILE* table, const Average& measured, double exact)
{
    std::fputs("<td>", table);
    number(table, measured.mean, 3);
    std::fputs(" ± ", table);
    number(table, measured.error, 4);
    std::fputs("</td><td>", table);
    number(table, exact, 3);
    std::fputs("</td>", table);
}

void writeSweepsTable(int low, int high)
{
    FILE* file = create("table-sweeps.html");
    std::fprintf(file,
                 "<table id=\"sweeps-table\">\n<caption>Table 1. Energy and |magnetisation| per spin after "
                 "each number of sweeps, from the same start; last, the exact values in equilibrium"
                 "</caption>\n<thead><tr><th scope=\"col\">Sweeps</th>"
                 "<th scope=\"col\">Energy, T = %d</th><th scope=\"col\">|m|, T = %d</th>"
                 "<th scope=\"col\">Energy, T = %d</th><th scope=\"col\">|m|, T = %d</th></tr></thead>\n"
                 "<tbody>\n",
                 low, low, high, high);
    for (const int k : TABLE_SWEEPS) {
        std::fprintf(file, "<tr><th scope=\"row\">%d</th><td>", k);
        number(file, lowEnergy[k], 3);
        std::fputs("</td><td>", file);
        number(file, lowMagnetisation[k], 3);
        std::fputs("</td><td>", file);
        number(file, highEnergy[k], 3);
        std::fputs("</td><td>", file);
        number(file, highMagnetisation[k], 3);
        std::fputs("</td></tr>\n", file);
    }
    std::fputs("<tr><th scope=\"row\">Exact</th><td>", file);
    number(file, exactEnergy(low), 3);
    std::fputs("</td><td>", file);
    number(file, exactMagnetisation(low), 3);
    std::fputs("</td><td>", file);
    number(file, exactEnergy(high), 3);
    std::fputs("</td><td>", file);
    number(file, exactMagnetisation(high), 3);
    std::fputs("</td></tr>\n</tbody>\n</table>\n", file);
    finish(file);
}

void writeEquilibrium(int high)
{
    FILE* data = create("equilibrium.dat");
    FILE* table = create("table-equilibrium.html");
    std::fputs("# T, energy per spin and its error, |m| per spin and its error, exact energy, exact |m|\n",
               data);
    std::fprintf(table,
                 "<table id=\"equilibrium-table\">\n<caption>Table 2. The model's averages over %d sweeps "
                 "(after %d to settle) beside the exact values</caption>\n<thead><tr><th scope=\"col\">T</th>"
                 "<th scope=\"col\">Energy, measured</th><th scope=\"col\">Energy, exact</th>"
                 "<th scope=\"col\">|m|, measured</th><th scope=\"col\">|m|, exact</th></tr></thead>\n"
                 "<tbody>\n",
                 MEASURED_SWEEPS, WARMUP_SWEEPS);
    int temperatures[sizeof EQUILIBRIUM_TEMPERATURES / sizeof(int) + 1];
    int count = 0;
    for (const int t : EQUILIBRIUM_TEMPERATURES)
        temperatures[count++] = t;
    temperatures[count++] = high;
    for (int n = 0; n < count; ++n) {
        const int t = temperatures[n];
        Average energy{}, magnetisation{};
        measure(t, energy, magnetisation);
        std::fprintf(data, "%d %.4f %.4f %.4f %.4f %.4f %.4f\n", t, energy.mean, energy.error,
                     magnetisation.mean, magnetisation.error, exactEnergy(t), exactMagnetisation(t));
        std::fprintf(table, "<tr><th scope=\"row\">%d</th>", t);
        measuredAndExactCells(table, energy, exactEnergy(t));
        measuredAndExactCells(table, magnetisation, exactMagnetisation(t));
        std::fputs("</tr>\n", table);
    }
    std::fputs("</tbody>\n</table>\n", table);
    finish(data);
    finish(table);

    FILE* exact = create("exact.dat");
    std::fputs("# T, exact energy per spin, exact spontaneous |m| per spin\n", exact);
    const int steps = static_cast<int>(std::lround((EXACT_TO - EXACT_FROM) / EXACT_STEP));
    for (int n = 0; n <= steps; ++n) {
        const double t = EXACT_FROM + n * EXACT_STEP;
        // The critical point itself, where the magnetisation drops to 0 and the energy is -sqrt 2.
        if (t > CRITICAL_TEMPERATURE && t - EXACT_STEP < CRITICAL_TEMPERATURE)
            std::fprintf(exact, "%.5f %.5f %.5f\n", CRITICAL_TEMPERATURE, -std::sqrt(2.0), 0.0);
        std::fprintf(exact, "%.3f %.5f %.5f\n", t, exactEnergy(t), exactMagnetisation(t));
    }
    finish(exact);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER LOW_TEMPERATURE HIGH_TEMPERATURE\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    const int low = std::atoi(argv[2]), high = std::atoi(argv[3]);
    if (low < 1 || high <= low) {
        std::fprintf(stderr, "guide_data: the temperatures must be whole, positive and in rising order\n");
        return 2;
    }
    int lowReds[5] = {}, highReds[2] = {};
    follow(low, LOW_SNAPSHOTS, 5, lowReds, lowEnergy, lowMagnetisation);
    follow(high, HIGH_SNAPSHOTS, 2, highReds, highEnergy, highMagnetisation);
    writeSweepsTable(low, high);
    writeEquilibrium(high);
    // The numbers the page's text quotes, NAME VALUE a line.
    FILE* values = create("values.txt");
    std::fprintf(values, "SEED %u\nCRITICAL %.3f\n", TEST_SEED, CRITICAL_TEMPERATURE);
    std::fprintf(values, "HIGH_FLIP_8 %.2f\nLOW_FLIP_4 %.3f\nLOW_FLIP_8 %.4f\n", std::exp(-8.0 / high),
                 std::exp(-4.0 / low), std::exp(-8.0 / low));
    for (int n = 0; n < 5; ++n)
        std::fprintf(values, "RED_LOW_%d %d\n", LOW_SNAPSHOTS[n], lowReds[n]);
    for (int n = 0; n < 2; ++n)
        std::fprintf(values, "RED_HIGH_%d %d\n", HIGH_SNAPSHOTS[n], highReds[n]);
    finish(values);
    return 0;
}
