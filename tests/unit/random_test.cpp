// The random source: a fixed linear congruential sequence of 15-bit outputs from a 32-bit seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ising.h"
#include "test_seed.h"

namespace {

// One seed with the first outputs it must give. The row's own length sets how many draws are
// checked, so rows can differ in length. Seed 1, for example, steps to 214013 + 2531011 = 2745024,
// whose bits 16..30 are 41.
struct SequenceCase {
    const char* name;
    std::uint32_t seed;
    std::vector<int> outputs; // worked out by hand from state * 214013 + 2531011 mod 2^32, bits 16..30
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class RandomSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequence, GivesTheKnownOutputs)
{
    const SequenceCase& c = GetParam();
    // Seeding comes first because the generator keeps its state between calls and between tests.
    seedRandom(c.seed);
    std::vector<int> got;
    for (std::size_t k = 0; k < c.outputs.size(); ++k)
        got.push_back(nextRandom());
    EXPECT_EQ(got, c.outputs) << "seed " << c.seed;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomSequence,
    ::testing::Values(SequenceCase{"Zero", 0u, {38, 7719, 21238, 2437, 8855, 11797}},
                      SequenceCase{
                          "One", 1u, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
                      SequenceCase{"AllBitsSet", 0xFFFFFFFFu, {35, 29739, 3374, 11141}},
                      SequenceCase{"NewYear2026", TEST_SEED, {13385, 16723, 31415, 28276, 12076}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(RandomSource, ReseedingRestartsTheSequence)
{
    seedRandom(12345u);
    const int first = nextRandom();
    // This extra draw moves the generator further on, so the match below can only come from the
    // reseeding.
    nextRandom();
    seedRandom(12345u);
    EXPECT_EQ(nextRandom(), first);
}

TEST(RandomSource, ReachesBothEndsOfItsRangeAndNothingBeyond)
{
    seedRandom(7u);
    bool sawZero = false;
    bool sawMax = false;
    // 2^20 draws over 32768 possible outputs average 32 per value, and the fixed seed makes the
    // result the same on each run.
    for (int k = 0; k < 1 << 20; ++k) {
        const int r = nextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RANDOM_MAX);
        sawZero = sawZero || r == 0;
        sawMax = sawMax || r == RANDOM_MAX;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawMax);
}

} // namespace
