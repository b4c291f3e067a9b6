// The energy change of one flip: twice the spin times the sum of its four periodic neighbours.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ising.h"
#include "model_fixture.h"

namespace {

using DeltaEnergy = ModelTest;

struct NeighbourCase {
    const char* name;
    int i, j;
    std::set<std::pair<int, int>> neighbours; // listed by hand for a 4 × 4 lattice
};
void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.name; }

class Neighbours : public ModelTest, public ::testing::WithParamInterface<NeighbourCase> {};

// On an all-up 4 × 4 lattice, turning one other site down changes the site's energy change from
// 8 to 4 exactly when that site is one of its four neighbours.
TEST_P(Neighbours, AreTheFourPeriodicNearestSites)
{
    const NeighbourCase& c = GetParam();
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            if (a == c.i && b == c.j)
                continue;
            setUniformLattice(4, 1);
            spins[a][b] = -1;
            const int expected = c.neighbours.count({a, b}) ? 4 : 8;
            EXPECT_EQ(deltaEnergy(c.i, c.j), expected)
                << "site (" << c.i << ", " << c.j << ") with (" << a << ", " << b << ") turned down";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, Neighbours,
    ::testing::Values(NeighbourCase{"LowerCorner", 0, 0, {{3, 0}, {1, 0}, {0, 1}, {0, 3}}},
                      NeighbourCase{"UpperCorner", 3, 3, {{2, 3}, {0, 3}, {3, 0}, {3, 2}}},
                      NeighbourCase{"FirstIndexZero", 0, 2, {{3, 2}, {1, 2}, {0, 3}, {0, 1}}},
                      NeighbourCase{"FirstIndexLast", 3, 1, {{2, 1}, {0, 1}, {3, 2}, {3, 0}}},
                      NeighbourCase{"SecondIndexZero", 2, 0, {{1, 0}, {3, 0}, {2, 1}, {2, 3}}},
                      NeighbourCase{"SecondIndexLast", 1, 3, {{0, 3}, {2, 3}, {1, 0}, {1, 2}}},
                      NeighbourCase{"Interior", 1, 2, {{0, 2}, {2, 2}, {1, 3}, {1, 1}}},
                      NeighbourCase{"OtherCorner", 3, 0, {{2, 0}, {0, 0}, {3, 1}, {3, 3}}}),
    [](const ::testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

TEST_F(DeltaEnergy, IsEightEverywhereOnAnAllUpLattice)
{
    setUniformLattice(SPIN_ARRAY_SIZE, 1);
    for (int i = 0; i < SPIN_ARRAY_SIZE; ++i)
        for (int j = 0; j < SPIN_ARRAY_SIZE; ++j)
            ASSERT_EQ(deltaEnergy(i, j), 8) << "(" << i << ", " << j << ")";
}

struct ValueCase {
    const char* name;
    std::vector<std::string> rows;
    int i, j;
    int expected;
};
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class DeltaEnergyValue : public ModelTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DeltaEnergyValue, MatchesTheHandCount)
{
    const ValueCase& c = GetParam();
    setLattice(c.rows);
    EXPECT_EQ(deltaEnergy(c.i, c.j), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lattices, DeltaEnergyValue,
                         ::testing::Values(
                             // The centre of a 3 × 3 lattice has neighbours (0,1), (2,1), (1,0), (1,2).
                             ValueCase{"AllNeighboursOppose", {"+-+", "-+-", "+-+"}, 1, 1, -8},
                             ValueCase{"DownSpinAmongUps", {"+++", "+-+", "+++"}, 1, 1, -8},
                             ValueCase{"ThreeOppose", {"+++", "-+-", "+-+"}, 1, 1, -4},
                             ValueCase{"TwoOfEach", {"+++", "-+-", "+++"}, 1, 1, 0},
                             ValueCase{"OneOpposes", {"+++", "++-", "+++"}, 1, 1, 4},
                             ValueCase{"DownSpinAmongDowns", {"---", "---", "---"}, 1, 1, 8},
                             // The wrap: (0,0) of a 3 × 3 lattice has neighbours (2,0), (1,0), (0,1), (0,2).
                             ValueCase{"CornerWithWrappedOpponents", {"+-+", "+++", "-++"}, 0, 0, 0},
                             ValueCase{"CornerAllWrappedOppose", {"+--", "-++", "-++"}, 0, 0, -8},
                             // Side 2: each neighbour is counted twice, once from each direction.
                             ValueCase{"SideTwo", {"+-", "++"}, 0, 0, 0},
                             // Side 1: the site is its own neighbour four times over.
                             ValueCase{"SideOne", {"-"}, 0, 0, 8}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
