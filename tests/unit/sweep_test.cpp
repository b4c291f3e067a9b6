// The Metropolis sweep: N² attempts, each drawing i, j, r in that order and flipping when
// exp(-d / T) >= r, so that the draws that flip are the ones listed for each temperature.
#include <gtest/gtest.h>

#include <cstdint>

#include "ising.h"
#include "model_fixture.h"

namespace {

// The generator run backwards: 3115528533 * 214013 = 1 (mod 2^32).
constexpr std::uint32_t MULTIPLIER_INVERSE = 3115528533u;
// Undoes one step of state * 214013 + 2531011: the increment is taken off first, then the inverse
// cancels the multiplier, all modulo 2^32. For example 2745024 goes back to 214013 *
// MULTIPLIER_INVERSE = 1.
std::uint32_t previousState(std::uint32_t state) { return (state - 2531011u) * MULTIPLIER_INVERSE; }
// The output belonging to a state, bits 16..30, without advancing the generator: 2745024 >> 16 is
// 41.
int outputOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

// A seed whose first attempt on an n × n lattice draws the site (i, j) and the r-draw k, and whose
// other attempts of that sweep never draw (i, j) again, so the site ends the sweep as that first
// attempt left it.
std::uint32_t seedForFirstAttempt(int n, int i, int j, int k)
{
    // The search works backwards from the third draw. An output fixes 15 of the 32 state bits, so
    // the 17 others are tried in turn, which covers every state whose output is k.
    for (std::uint32_t freeBits = 0; freeBits < (1u << 17); ++freeBits) {
        // The low 16 free bits go below the output and the 17th goes to bit 31 above it. With k =
        // 600 (0x258) and freeBits = 0x10003 the state is 0x82580003, whose output is again 600.
        const std::uint32_t third =
            (static_cast<std::uint32_t>(k) << 16) | (freeBits & 0xFFFFu) | ((freeBits >> 16) << 31);
        const std::uint32_t second = previousState(third);
        const std::uint32_t first = previousState(second);
        if (outputOf(first) % n != i || outputOf(second) % n != j)
            continue;
        // Seeding with the third state makes the next draw the fourth of the sweep, the start of
        // attempt 1. The loop then replays the other n * n - 1 attempts, dropping each r-draw to
        // stay in step.
        seedRandom(third);
        bool revisits = false;
        for (int attempt = 1; attempt < n * n; ++attempt) {
            const int a = nextRandom() % n;
            const int b = nextRandom() % n;
            nextRandom();
            revisits = revisits || (a == i && b == j);
        }
        if (!revisits)
            return previousState(first);
    }
    // This records a failure but does not stop the caller, which goes on with seed 0.
    ADD_FAILURE() << "no seed found";
    return 0;
}

struct AcceptanceCase {
    const char* name;
    int temperature;
    // With the site up, 0, 1, 2, 3 and 4 opposing neighbours give d = 8, 4, 0, -4 and -8.
    int opposingNeighbours; // of the site's four: d = 2 * (4 - 2 * opposing)
    int rDraw;
    bool flips;
};
void PrintTo(const AcceptanceCase& c, std::ostream* out) { *out << c.name; }

class Acceptance : public ModelTest, public ::testing::WithParamInterface<AcceptanceCase> {};

TEST_P(Acceptance, FlipsExactlyForTheListedDraws)
{
    const AcceptanceCase& c = GetParam();
    constexpr int n = 4, i = 1, j = 2; // i != j, so a swapped draw order aims at another site
    const std::uint32_t seed = seedForFirstAttempt(n, i, j, c.rDraw);
    seedRandom(seed);
    // The seed is checked against the real generator before it is used, so a fault in the
    // backwards search is not mistaken for a fault in the sweep.
    ASSERT_EQ(nextRandom() % n, i);
    ASSERT_EQ(nextRandom() % n, j);
    ASSERT_EQ(nextRandom(), c.rDraw);

    setUniformLattice(n, 1);
    const int neighbours[4][2] = {{0, 2}, {2, 2}, {1, 3}, {1, 1}};
    // Turning down the first few neighbours sets d. Later attempts may flip these neighbours, but
    // by then the site has been decided and it is not drawn again.
    for (int k = 0; k < c.opposingNeighbours; ++k)
        spins[neighbours[k][0]][neighbours[k][1]] = -1;
    // The three checks above used up the draws, so the sweep needs the seed set again.
    seedRandom(seed);
    metropolisSweep(c.temperature);
    EXPECT_EQ(spins[i][j], c.flips ? -1 : 1)
        << "T = " << c.temperature << ", d = " << 2 * (4 - 2 * c.opposingNeighbours) << ", r-draw "
        << c.rDraw;
}

// The pairs of neighbouring draws enclose the point where flipping ends, with r = draw / 32767. At
// T = 1 and d = 4, exp(-4) * 32767 is about 600.1, so 600 flips and 601 stays. At T = 300 and d =
// 8 the product is about 31904.8, so 31904 is the last to flip.
INSTANTIATE_TEST_SUITE_P(Draws, Acceptance,
                         ::testing::Values(AcceptanceCase{"MinusEightAtRandomMax", 1, 4, 32767, true},
                                           AcceptanceCase{"MinusFourAtRandomMax", 1, 3, 32767, true},
                                           AcceptanceCase{"ZeroAtRandomMax", 1, 2, 32767, true},
                                           AcceptanceCase{"ZeroAtRandomMaxHot", 300, 2, 32767, true},
                                           AcceptanceCase{"EightAtZeroDraw", 1, 0, 0, true},
                                           AcceptanceCase{"ColdFourLastFlip", 1, 1, 600, true},
                                           AcceptanceCase{"ColdFourFirstStay", 1, 1, 601, false},
                                           AcceptanceCase{"ColdEightLastFlip", 1, 0, 10, true},
                                           AcceptanceCase{"ColdEightFirstStay", 1, 0, 11, false},
                                           AcceptanceCase{"HotFourLastFlip", 300, 1, 32333, true},
                                           AcceptanceCase{"HotFourFirstStay", 300, 1, 32334, false},
                                           AcceptanceCase{"HotEightLastFlip", 300, 0, 31904, true},
                                           AcceptanceCase{"HotEightFirstStay", 300, 0, 31905, false},
                                           AcceptanceCase{"HotEightAtRandomMax", 300, 0, 32767, false}),
                         [](const ::testing::TestParamInfo<AcceptanceCase>& info) {
                             return std::string(info.param.name);
                         });

struct ThresholdCase {
    int temperature;
    int d;
    // Inclusive: a draw equal to this still flips, so 600 stands for the 601 draws 0..600.
    int lastFlippingDraw;
};

TEST(FlipThreshold, MatchesTheTableOfFlippingDraws)
{
    // At T = 1: d = 4 flips for 601 draws, d = 8 for 11. At T = 300: all but the top 434 and 863.
    const ThresholdCase cases[] = {{1, 4, 600},           {1, 8, 10},           {300, 4, 32767 - 434},
                                   {300, 8, 32767 - 863}, {1, 0, RANDOM_MAX},   {1, -4, RANDOM_MAX},
                                   {1, -8, RANDOM_MAX},   {300, 0, RANDOM_MAX}, {300, -8, RANDOM_MAX}};
    for (const ThresholdCase& c : cases)
        EXPECT_EQ(flipThreshold(c.d, c.temperature), c.lastFlippingDraw)
            << "T = " << c.temperature << ", d = " << c.d;
}

struct DrawCountCase {
    const char* name;
    int side;
    int temperature;
    int start; // 0: random fill, 1: all up, -1: all down
};
void PrintTo(const DrawCountCase& c, std::ostream* out) { *out << c.name; }

class DrawCount : public ModelTest, public ::testing::WithParamInterface<DrawCountCase> {};

TEST_P(DrawCount, IsThreePerAttemptWhateverIsAccepted)
{
    const DrawCountCase& c = GetParam();
    // Side 7 takes 147 draws and side 1 takes 3. The expected output is the one that follows this
    // many plain draws from seed 99.
    const int draws = 3 * c.side * c.side;
    seedRandom(99u);
    for (int k = 0; k < draws; ++k)
        nextRandom();
    const int expectedNext = nextRandom();

    latticeSize = c.side;
    // This seed only shapes the starting lattice. The fill draws from the same generator, so seed
    // 99 is set again just before the sweep to make the counts comparable.
    seedRandom(5u);
    if (c.start == 0)
        randomizeSpins();
    else
        setUniformLattice(c.side, c.start);
    seedRandom(99u);
    metropolisSweep(c.temperature);
    // A sweep that skipped the r-draw when d is zero or less, where the flip is certain, would
    // leave the generator short of this point.
    EXPECT_EQ(nextRandom(), expectedNext)
        << "a sweep of side " << c.side << " must take " << draws << " draws";
}

INSTANTIATE_TEST_SUITE_P(Lattices, DrawCount,
                         ::testing::Values(DrawCountCase{"ColdRandom", SPIN_ARRAY_SIZE, 1, 0},
                                           DrawCountCase{"HotRandom", SPIN_ARRAY_SIZE, 300, 0},
                                           DrawCountCase{"ColdAllUpRejectsAlmostAll", SPIN_ARRAY_SIZE, 1, 1},
                                           DrawCountCase{"ColdAllDown", SPIN_ARRAY_SIZE, 1, -1},
                                           DrawCountCase{"SmallSide", 7, 2, 0},
                                           DrawCountCase{"SideOne", 1, 1, 1}),
                         [](const ::testing::TestParamInfo<DrawCountCase>& info) {
                             return std::string(info.param.name);
                         });

using Sweep = ModelTest;

TEST_F(Sweep, SameSeedSameFillSameSweepsSameLattice)
{
    const Lattice first = latticeAfter(2026u, 2, 10);
    // Taken before the second run, which reseeds the generator. It records where the first run's
    // last sweep left it.
    const int firstNext = nextRandom();
    EXPECT_EQ(latticeAfter(2026u, 2, 10), first);
    EXPECT_EQ(nextRandom(), firstNext);
}

} // namespace
