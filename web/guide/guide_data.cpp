// Works out the teacher's guide's figures and tables with the model itself, from one seed:
//   guide_data FOLDER LOW_TEMPERATURE HIGH_TEMPERATURE ANIMATION_SWEEPS
// writes into FOLDER the lattice pictures as the programs draw them (snapshot-T-K.svg, after K sweeps
// at temperature T), the energy and |magnetisation| per spin sweep by sweep (sweeps-T.dat), long runs
// at a handful of temperatures beside the exact solution (equilibrium.dat), the exact curves
// (exact.dat), the tables of those numbers as HTML (table-*.html) for the page and screen readers,
// and the numbers the text quotes (values.txt).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "error_decimals.h"
#include "exact.h"
#include "guide_seed.h"
#include "ising.h"

// The tables' words, in English: xgettext takes each N_(…) into the catalogue's template, and the
// guide in another language has them translated where they stand (guide.cmake).
#define N_(words) words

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
constexpr int LONE_SWEEPS[] = {0, 1, 2, 5}; // lone spins counted after these sweeps, at the low temperature
constexpr int OUTCOME_STARTS = 24;          // starts in as many seconds from the seed, for the outcomes
constexpr int OUTCOME_PRESSES = 4;          // animations played from each, at the low temperature
constexpr int SPECK_CELLS = 4;              // a minority this small, or in pieces this small, is specks
constexpr double HEAT_FROM = 0.5, HEAT_TO = 5.5, HEAT_STEP = 0.002; // the heat capacities' temperatures
constexpr double HEAT_GAP = 0.004; // the infinite lattice's left out this close to T_c
constexpr double HEAT_TEMPERATURES[] = {1.5, 2.0, 2.2, 2.25, 2.35, 2.5, 3.0}; // Table 3's, besides T_c
constexpr int COUPLING_KELVIN[] = {10, 100}; // J/k_B of magnets close to the 2D Ising model, in kelvin
static_assert(LOW_SNAPSHOTS[4] <= HISTORY_SWEEPS && TABLE_SWEEPS[10] <= HISTORY_SWEEPS,
              "every picture and row lies within the followed sweeps");
static_assert(MEASURED_SWEEPS % BATCHES == 0, "the batches share the measured sweeps evenly");

constexpr int N = SPIN_ARRAY_SIZE; // the programs' lattice side
constexpr double SITES = N * N;

const char* folder = nullptr;
int highMagnetisationDecimals; // Table 2's decimals for |m| at the high temperature
double lowEnergy[HISTORY_SWEEPS + 1], lowMagnetisation[HISTORY_SWEEPS + 1];
double highEnergy[HISTORY_SWEEPS + 1], highMagnetisation[HISTORY_SWEEPS + 1];
int lowLone[sizeof LONE_SWEEPS / sizeof(int)]; // lone spins after LONE_SWEEPS, at the low temperature
int newLone;                                   // of those after one sweep, the ones not lone at the start
int untried;                                   // sites the first sweep never picks
bool wasLone[N][N], triedFirst[N][N];          // lone at the start; picked by the first sweep
int startSpins[N][N];                          // the start, to tell the spins the first sweep flipped
// What the first sweep makes of the spins lone at the start: flipped; not flipped but no longer lone,
// a neighbour having flipped; still lone, and of those the ones the sweep never tried.
int loneFlipped, loneFreed, loneStayed, loneStayedUntried;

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

using exact::kaufmanEnergy;
using exact::onsagerEnergy;
using exact::yangMagnetisation;
const double CRITICAL_TEMPERATURE = exact::criticalTemperature();

// Kaufman's energy per spin of the programs' own N × N lattice.
double finiteEnergy(double t) { return kaufmanEnergy(t, N, N); }

// Whether spin [i][j]'s four neighbours all have the other colour.
bool isLone(int i, int j)
{
    const int s = spins[i][j];
    return s != spins[(i + 1) % N][j] && s != spins[(i + N - 1) % N][j] && s != spins[i][(j + 1) % N] &&
           s != spins[i][(j + N - 1) % N];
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
// Counts the lone spins after k sweeps when k is one of LONE_SWEEPS; after one, also those that were
// not lone at the start.
void countLone(int k)
{
    int lone = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            lone += isLone(i, j);
            if (k == 0) {
                wasLone[i][j] = isLone(i, j);
                startSpins[i][j] = spins[i][j];
            } else if (k == 1 && isLone(i, j) && !wasLone[i][j]) {
                ++newLone;
            }
            if (k == 1 && wasLone[i][j]) {
                if (spins[i][j] != startSpins[i][j])
                    ++loneFlipped;
                else if (!isLone(i, j))
                    ++loneFreed;
                else {
                    ++loneStayed;
                    loneStayedUntried += !triedFirst[i][j];
                }
            }
        }
    for (int n = 0; n < static_cast<int>(sizeof LONE_SWEEPS / sizeof(int)); ++n)
        if (LONE_SWEEPS[n] == k)
            lowLone[n] = lone;
}

// The sites the first sweep from the seed's fill never picks. A sweep's attempts draw i, j and the
// flip's chance in that order, i and j as outputs modulo N, whatever the spins: so the fill and the
// draws alone give them.
int untriedSites()
{
    bool(&tried)[N][N] = triedFirst;
    latticeSize = N;
    seedRandom(GUIDE_SEED);
    randomizeSpins();
    for (int attempt = 0; attempt < N * N; ++attempt) {
        const int i = nextRandom() % N;
        const int j = nextRandom() % N;
        nextRandom();
        tried[i][j] = true;
    }
    int count = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            count += !tried[i][j];
    return count;
}

void follow(int temperature, const int* snapshots, int snapshotCount, int* reds, double* energy,
            double* magnetisation, bool lone)
{
    latticeSize = N;
    seedRandom(GUIDE_SEED);
    randomizeSpins();
    int next = 0;
    for (int k = 0; k <= HISTORY_SWEEPS; ++k) {
        if (k > 0)
            metropolisSweep(temperature);
        energy[k] = energyPerSpin();
        magnetisation[k] = magnetisationPerSpin();
        if (lone)
            countLone(k);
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
    seedRandom(GUIDE_SEED);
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

// What a class sees after OUTCOME_PRESSES animations at the low temperature, from one start.
enum Outcome { ONE_COLOUR, BAND, PATCH };

// The largest piece of the minority colour (4 neighbours, across the edges too), flooded from each of
// its cells in turn with coordinates that go on across an edge: the piece joins itself through an edge,
// a band around the square, when it reaches a cell again at other coordinates.
Outcome outcome()
{
    static int piece[N][N], x[N][N], y[N][N], queue[N * N][2];
    long sum = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            sum += spins[i][j];
            piece[i][j] = 0;
        }
    const int minority = sum > 0 ? -1 : 1;
    int pieces = 0, largest = 0;
    bool largestWraps = false;
    for (int i0 = 0; i0 < N; ++i0)
        for (int j0 = 0; j0 < N; ++j0) {
            if (spins[i0][j0] != minority || piece[i0][j0] != 0)
                continue;
            ++pieces;
            int head = 0, tail = 0, size = 0;
            bool wraps = false;
            piece[i0][j0] = pieces;
            x[i0][j0] = i0;
            y[i0][j0] = j0;
            queue[tail][0] = i0;
            queue[tail++][1] = j0;
            while (head < tail) {
                const int i = queue[head][0], j = queue[head++][1];
                ++size;
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    const int xi = x[i][j] + step[0], yj = y[i][j] + step[1];
                    const int ni = (xi % N + N) % N, nj = (yj % N + N) % N;
                    if (spins[ni][nj] != minority)
                        continue;
                    if (piece[ni][nj] == pieces) {
                        wraps = wraps || x[ni][nj] != xi || y[ni][nj] != yj;
                        continue;
                    }
                    piece[ni][nj] = pieces;
                    x[ni][nj] = xi;
                    y[ni][nj] = yj;
                    queue[tail][0] = ni;
                    queue[tail++][1] = nj;
                }
            }
            if (size > largest) {
                largest = size;
                largestWraps = wraps;
            }
        }
    if (largest <= SPECK_CELLS)
        return ONE_COLOUR;
    return largestWraps ? BAND : PATCH;
}

// The outcomes from OUTCOME_STARTS starts, the programs' fills in as many seconds from the seed,
// after OUTCOME_PRESSES animations of `animation` sweeps each at `temperature`, counted by kind.
void countOutcomes(int temperature, int animation, int* counts)
{
    for (int start = 0; start < OUTCOME_STARTS; ++start) {
        latticeSize = N;
        seedRandom(GUIDE_SEED + static_cast<std::uint32_t>(start));
        randomizeSpins();
        for (int k = 0; k < OUTCOME_PRESSES * animation; ++k)
            metropolisSweep(temperature);
        ++counts[outcome()];
    }
}

// A signed number for the tables, with a true minus sign.
void number(FILE* file, double value, int decimals)
{
    if (value < 0.0 && std::round(value * std::pow(10.0, decimals)) != 0.0)
        std::fprintf(file, "\u2212%.*f", decimals, -value);
    else
        std::fprintf(file, "%.*f", decimals, std::fabs(value));
}

// Cells of the equilibrium table: a measured average with its error, both to the error's decimals,
// then each exact value to the same decimals.
void measuredAndExactCells(FILE* table, const Average& measured, const double* exacts, int exactCount)
{
    const int decimals = errorDecimals(measured.error);
    std::fputs("<td>", table);
    number(table, measured.mean, decimals);
    std::fputs(" ± ", table);
    number(table, measured.error, decimals);
    std::fputs("</td>", table);
    for (int n = 0; n < exactCount; ++n) {
        std::fputs("<td>", table);
        number(table, exacts[n], decimals);
        std::fputs("</td>", table);
    }
}

// A column's heading, its words filled with the figures as printf fills them.
void head(FILE* file, const char* words, int first = 0, int second = 0)
{
    std::fputs("<th scope=\"col\">", file);
    std::fprintf(file, words, first, second);
    std::fputs("</th>", file);
}

void writeSweepsTable(int low, int high)
{
    FILE* file = create("table-sweeps.html");
    std::fputs("<table id=\"sweeps-table\">\n<caption>", file);
    std::fputs(
        N_("Table 1. Energy and |magnetisation| per spin after each number of sweeps, from the same start; "
           "last, the exact values in equilibrium for an infinite lattice (Onsager, Yang)"),
        file);
    std::fputs("</caption>\n<thead><tr>", file);
    head(file, N_("Sweeps"));
    head(file, N_("Energy, T = %d"), low);
    head(file, N_("|m|, T = %d"), low);
    head(file, N_("Energy, T = %d"), high);
    head(file, N_("|m|, T = %d"), high);
    std::fputs("</tr></thead>\n<tbody>\n", file);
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
    std::fprintf(file, "<tr><th scope=\"row\">%s</th><td>", N_("Exact"));
    number(file, onsagerEnergy(low), 3);
    std::fputs("</td><td>", file);
    number(file, yangMagnetisation(low), 3);
    std::fputs("</td><td>", file);
    number(file, onsagerEnergy(high), 3);
    std::fputs("</td><td>", file);
    number(file, yangMagnetisation(high), 3);
    std::fputs("</td></tr>\n</tbody>\n</table>\n", file);
    finish(file);
}

// The long runs' averages, at EQUILIBRIUM_TEMPERATURES and the high temperature; the measured |m| at
// each goes into `magnetisations`.
void writeEquilibrium(int high, double* magnetisations)
{
    FILE* data = create("equilibrium.dat");
    FILE* table = create("table-equilibrium.html");
    std::fputs("# T, energy per spin and its error, |m| per spin and its error, exact energy (infinite), "
               "exact |m| (infinite), exact energy (N x N)\n",
               data);
    std::fputs("<table id=\"equilibrium-table\">\n<caption>", table);
    std::fprintf(
        table,
        N_("Table 2. The model's averages over %d sweeps (after %d to settle) beside the exact values for "
           "its own %d × %d lattice (Kaufman) and for an infinite one (Onsager, Yang)"),
        MEASURED_SWEEPS, WARMUP_SWEEPS, N, N);
    std::fputs("</caption>\n<thead><tr><th scope=\"col\">T</th>", table);
    head(table, N_("Energy, measured"));
    head(table, N_("Energy, exact, %d × %d"), N, N);
    head(table, N_("Energy, exact, infinite"));
    head(table, N_("|m|, measured"));
    head(table, N_("|m|, exact, infinite"));
    std::fputs("</tr></thead>\n<tbody>\n", table);
    int temperatures[sizeof EQUILIBRIUM_TEMPERATURES / sizeof(int) + 1];
    int count = 0;
    for (const int t : EQUILIBRIUM_TEMPERATURES)
        temperatures[count++] = t;
    temperatures[count++] = high;
    for (int n = 0; n < count; ++n) {
        const int t = temperatures[n];
        Average energy{}, magnetisation{};
        measure(t, energy, magnetisation);
        magnetisations[n] = magnetisation.mean;
        highMagnetisationDecimals = errorDecimals(magnetisation.error); // the last row's: the high one
        std::fprintf(data, "%d %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", t, energy.mean, energy.error,
                     magnetisation.mean, magnetisation.error, onsagerEnergy(t), yangMagnetisation(t),
                     finiteEnergy(t));
        std::fprintf(table, "<tr><th scope=\"row\">%d</th>", t);
        const double energies[] = {finiteEnergy(t), onsagerEnergy(t)},
                     magnetisationExact = yangMagnetisation(t);
        measuredAndExactCells(table, energy, energies, 2);
        measuredAndExactCells(table, magnetisation, &magnetisationExact, 1);
        std::fputs("</tr>\n", table);
    }
    std::fputs("</tbody>\n</table>\n", table);
    finish(data);
    finish(table);

    FILE* exact = create("exact.dat");
    std::fputs(
        "# T, exact energy per spin (infinite), exact spontaneous |m| per spin (infinite), exact energy "
        "per spin (N x N)\n",
        exact);
    const int steps = static_cast<int>(std::lround((EXACT_TO - EXACT_FROM) / EXACT_STEP));
    for (int n = 0; n <= steps; ++n) {
        const double t = EXACT_FROM + n * EXACT_STEP;
        // The critical point itself, where the infinite lattice's magnetisation drops to 0 and its
        // energy is -sqrt 2.
        if (t > CRITICAL_TEMPERATURE && t - EXACT_STEP < CRITICAL_TEMPERATURE)
            std::fprintf(exact, "%.6f %.6f %.6f %.6f\n", CRITICAL_TEMPERATURE,
                         onsagerEnergy(CRITICAL_TEMPERATURE), 0.0, finiteEnergy(CRITICAL_TEMPERATURE));
        std::fprintf(exact, "%.3f %.6f %.6f %.6f\n", t, onsagerEnergy(t), yangMagnetisation(t),
                     finiteEnergy(t));
    }
    finish(exact);
}

// The mean |m| of N² independent spins, exactly: their sum S = 2k - N² with k red of N², each of
// the C(N², k) fills as likely, so <|S|> = sum over k of C(N², k) 2^-N² |2k - N²|, in logarithms.
double independentMagnetisation()
{
    const int sites = N * N;
    double mean = 0.0;
    for (int k = 0; k <= sites; ++k) {
        const double logWeight = std::lgamma(sites + 1.0) - std::lgamma(k + 1.0) -
                                 std::lgamma(sites - k + 1.0) - sites * std::log(2.0);
        mean += std::exp(logWeight) * std::abs(2 * k - sites);
    }
    return mean / sites;
}

// The heat capacity per spin of the N × N lattice, exact (Kaufman's energy's slope), and of an
// infinite one, Onsager's energy's slope by central differences: it grows without bound, like
// -log|T - T_c|, at the critical temperature, where no value is written.
double finiteHeatCapacity(double t) { return exact::kaufmanHeatCapacity(t, N, N); }
double infiniteHeatCapacity(double t)
{
    constexpr double H = 1e-4;
    return (onsagerEnergy(t + H) - onsagerEnergy(t - H)) / (2.0 * H);
}

// The N × N lattice's heat capacity at its peak, and where it lies, on a grid of 0.001 around the
// critical temperature.
void heatCapacityPeak(double& peak, double& at)
{
    peak = 0.0;
    at = 0.0;
    for (int step = 0; step <= 1200; ++step) {
        const double t = 1.8 + 0.001 * step, c = finiteHeatCapacity(t);
        if (c > peak) {
            peak = c;
            at = t;
        }
    }
}

// The heat capacities against temperature for the plot (heat.dat: T, N × N, infinite, the infinite
// one's left out within HEAT_GAP of T_c), and Table 3 at HEAT_TEMPERATURES, T_c and the peak.
void writeHeatCapacity(double peakAt)
{
    FILE* data = create("heat.dat");
    std::fputs(
        "# T, exact heat capacity per spin (N x N), exact heat capacity per spin (infinite; ? at T_c)\n",
        data);
    const int steps = static_cast<int>(std::lround((HEAT_TO - HEAT_FROM) / HEAT_STEP));
    for (int n = 0; n <= steps; ++n) {
        const double t = HEAT_FROM + n * HEAT_STEP;
        if (std::fabs(t - CRITICAL_TEMPERATURE) < HEAT_GAP)
            std::fprintf(data, "%.4f %.6f ?\n", t, finiteHeatCapacity(t));
        else
            std::fprintf(data, "%.4f %.6f %.6f\n", t, finiteHeatCapacity(t), infiniteHeatCapacity(t));
    }
    finish(data);

    FILE* table = create("table-heat.html");
    std::fputs("<table id=\"heat-table\">\n<caption>", table);
    std::fprintf(
        table,
        N_("Table 3. The exact heat capacity per spin, C/k_B = dE/dT, near the critical temperature: "
           "for the programs' own %d × %d lattice (from Kaufman's energy) and for an infinite one "
           "(from Onsager's)"),
        N, N);
    std::fputs("</caption>\n<thead><tr><th scope=\"col\">T</th>", table);
    head(table, N_("C/k_B, exact, %d × %d"), N, N);
    head(table, N_("C/k_B, exact, infinite"));
    std::fputs("</tr></thead>\n<tbody>\n", table);
    double temperatures[sizeof HEAT_TEMPERATURES / sizeof(double) + 2];
    int count = 0;
    // In rising order, T_c and the peak in their places.
    for (const double t : HEAT_TEMPERATURES)
        if (t < CRITICAL_TEMPERATURE)
            temperatures[count++] = t;
    temperatures[count++] = CRITICAL_TEMPERATURE;
    for (const double t : HEAT_TEMPERATURES)
        if (t > CRITICAL_TEMPERATURE && t < peakAt)
            temperatures[count++] = t;
    temperatures[count++] = peakAt;
    for (const double t : HEAT_TEMPERATURES)
        if (t > peakAt)
            temperatures[count++] = t;
    for (int n = 0; n < count; ++n) {
        const double t = temperatures[n];
        std::fprintf(table, "<tr><th scope=\"row\">%.3f</th><td>", t);
        number(table, finiteHeatCapacity(t), 3);
        std::fputs("</td><td>", table);
        if (t == CRITICAL_TEMPERATURE)
            std::fputs("\u221e", table); // infinite
        else
            number(table, infiniteHeatCapacity(t), 3);
        std::fputs("</td></tr>\n", table);
    }
    std::fputs("</tbody>\n</table>\n", table);
    finish(table);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER LOW_TEMPERATURE HIGH_TEMPERATURE ANIMATION_SWEEPS\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    const int low = std::atoi(argv[2]), high = std::atoi(argv[3]), animation = std::atoi(argv[4]);
    if (low < 1 || high <= low || animation < 1) {
        std::fprintf(stderr, "guide_data: the temperatures must be whole, positive and in rising order, "
                             "the animation's sweeps positive\n");
        return 2;
    }
    int lowReds[5] = {}, highReds[2] = {};
    untried = untriedSites(); // before the low run, which looks at the sites it tried
    follow(low, LOW_SNAPSHOTS, 5, lowReds, lowEnergy, lowMagnetisation, true);
    follow(high, HIGH_SNAPSHOTS, 2, highReds, highEnergy, highMagnetisation, false);
    int outcomes[3] = {};
    countOutcomes(low, animation, outcomes);
    writeSweepsTable(low, high);
    double magnetisations[sizeof EQUILIBRIUM_TEMPERATURES / sizeof(int) + 1];
    writeEquilibrium(high, magnetisations);
    // The first measured temperature above the critical one.
    int above = 0;
    while (EQUILIBRIUM_TEMPERATURES[above] < CRITICAL_TEMPERATURE)
        ++above;
    double slope = 0.0, steepestAt = 0.0; // the heat capacity's peak: the energy's steepest slope
    heatCapacityPeak(slope, steepestAt);
    writeHeatCapacity(steepestAt);
    // |m| of N² independent random spins on average: sqrt(2 / (π N²)), from the normal distribution.
    const double randomMagnetisation = std::sqrt(2.0 / (exact::PI * SITES));

    // The numbers the page's text quotes, NAME VALUE a line.
    FILE* values = create("values.txt");
    std::fprintf(values, "SEED %u\nCRITICAL %.3f\nBATCHES %d\n", GUIDE_SEED, CRITICAL_TEMPERATURE, BATCHES);
    std::fprintf(values, "HIGH_FLIP_8 %.2f\nLOW_FLIP_4 %.3f\nLOW_FLIP_8 %.4f\n", std::exp(-8.0 / high),
                 std::exp(-4.0 / low), std::exp(-8.0 / low));
    for (int n = 0; n < 5; ++n)
        std::fprintf(values, "RED_LOW_%d %d\n", LOW_SNAPSHOTS[n], lowReds[n]);
    for (int n = 0; n < 2; ++n)
        std::fprintf(values, "RED_HIGH_%d %d\n", HIGH_SNAPSHOTS[n], highReds[n]);
    for (int n = 0; n < static_cast<int>(sizeof LONE_SWEEPS / sizeof(int)); ++n)
        std::fprintf(values, "LONE_%d %d\n", LONE_SWEEPS[n], lowLone[n]);
    std::fprintf(values, "LONE_NEW_1 %d\nUNTRIED %d\nUNTRIED_PERCENT %.0f\nUNTRIED_EXPECTED_PERCENT %.0f\n",
                 newLone, untried, 100.0 * untried / SITES, 100.0 * std::pow(1.0 - 1.0 / SITES, SITES));
    std::fprintf(values, "LOW_ENERGY_1 %s%.1f\n", lowEnergy[1] < 0 ? "\u2212" : "", std::fabs(lowEnergy[1]));
    std::fprintf(values, "OUTCOME_STARTS %d\nOUTCOME_PRESSES %d\nOUTCOME_SWEEPS %d\n", OUTCOME_STARTS,
                 OUTCOME_PRESSES, OUTCOME_PRESSES * animation);
    std::fprintf(values, "OUTCOME_ONE_COLOUR %d\nOUTCOME_BAND %d\nOUTCOME_PATCH %d\n", outcomes[ONE_COLOUR],
                 outcomes[BAND], outcomes[PATCH]);
    std::fprintf(values, "FINITE_CRITICAL \u2212%.4f\nINFINITE_CRITICAL \u2212%.4f\n",
                 -finiteEnergy(CRITICAL_TEMPERATURE), -onsagerEnergy(CRITICAL_TEMPERATURE));
    std::fprintf(values, "STEEPEST_SLOPE %.2f\nSTEEPEST_AT %.3f\n", slope, steepestAt);
    std::fprintf(values, "YANG_LOW %.3f\nYANG_2 %.2f\n", yangMagnetisation(low), yangMagnetisation(2.0));
    std::fprintf(values, "RANDOM_M %.3f\nABOVE %d\nM_ABOVE %.3f\nM_ABOVE_RATIO %.1f\n", randomMagnetisation,
                 EQUILIBRIUM_TEMPERATURES[above], magnetisations[above],
                 magnetisations[above] / randomMagnetisation);
    std::fprintf(values, "M_HIGH %.3f\n", magnetisations[sizeof EQUILIBRIUM_TEMPERATURES / sizeof(int)]);
    std::fprintf(values, "M_HIGH_TABLE %.*f\n", highMagnetisationDecimals,
                 magnetisations[sizeof EQUILIBRIUM_TEMPERATURES / sizeof(int)]);
    std::fprintf(values, "RANDOM_M_EXACT %.5f\n", independentMagnetisation());
    std::fprintf(values, "LONE_FLIPPED %d\nLONE_FLIPPED_PERCENT %.0f\nLONE_FREED %d\nLONE_STAYED %d\n",
                 loneFlipped, 100.0 * loneFlipped / lowLone[0], loneFreed, loneStayed);
    std::fprintf(values, "LONE_STAYED_UNTRIED %d\n", loneStayedUntried);
    std::fprintf(values, "COUPLING_KELVIN_FROM %d\nCOUPLING_KELVIN_TO %d\n", COUPLING_KELVIN[0],
                 COUPLING_KELVIN[1]);
    std::fprintf(values, "LOW_KELVIN_FROM %d\nLOW_KELVIN_TO %d\nHIGH_KELVIN_FROM %d\nHIGH_KELVIN_TO %d\n",
                 low * COUPLING_KELVIN[0], low * COUPLING_KELVIN[1], high * COUPLING_KELVIN[0],
                 high * COUPLING_KELVIN[1]);
    finish(values);
    return 0;
}
