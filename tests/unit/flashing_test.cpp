// The flashing rule's judgement: changes over more than a quarter of the picture, counted in every
// one-second window of redraws; more than six of them (three flashes) in one window is beyond.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "flashing.h"

namespace {

struct Case {
    std::string name;
    std::vector<double> shares; // the part of the picture each redraw changes
    int spacingMs;
    int counted;          // changes over a quarter, worked out by hand
    int redrawsInASecond; // redraws in one window at the most
    int countedInASecond; // counted changes in one window at the most
    bool beyond;
};

// `count` redraws that each change `share`.
std::vector<double> repeated(int count, double share) { return std::vector<double>(count, share); }

// `count` redraws, those listed changing 0.4 of the picture and the others 0.1.
std::vector<double> largeAt(int count, std::vector<int> large)
{
    std::vector<double> shares(count, 0.1);
    for (int k : large)
        shares[k] = 0.4;
    return shares;
}

std::vector<double> join(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Case CASES[] = {
    {"small changes never count", repeated(40, 0.2), 50, 0, 20, 0, false},
    {"a change of exactly a quarter does not count", repeated(40, 0.25), 50, 0, 20, 0, false},
    {"six changes in a second are three flashes, at the limit", join(repeated(6, 0.4), repeated(20, 0.1)), 50,
     6, 20, 6, false},
    {"seven changes in a second are beyond", join(repeated(7, 0.4), repeated(20, 0.1)), 50, 7, 20, 7, true},
    {"seven changes over 1.2 s, five in any second", repeated(7, 0.4), 200, 7, 5, 5, false},
    {"a redraw a whole second after the first is in the next window", repeated(8, 0.4), 250, 8, 4, 4, false},
    {"redraws 300 ms apart: four in a second", repeated(9, 0.9), 300, 9, 4, 4, false},
    {"only the first redraw large",
     {0.31, 0.18, 0.13, 0.10, 0.09, 0.08, 0.06, 0.06, 0.05, 0.05, 0.04, 0.04},
     100,
     1,
     10,
     1,
     false},
    {"every redraw large, 20 a second", repeated(100, 0.43), 50, 100, 20, 20, true},
    {"every redraw large, two a second", repeated(100, 0.43), 500, 100, 2, 2, false},
    {"the window slides: seven across a whole second's boundary", largeAt(20, {6, 7, 8, 9, 10, 11, 12}), 100,
     7, 10, 7, true},
    {"eight large, but never more than four within ten redraws", largeAt(30, {0, 1, 2, 3, 14, 15, 16, 17}),
     100, 8, 10, 4, false},
    {"fewer redraws than a second holds", repeated(3, 1.0), 50, 3, 3, 3, false},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FlashingRule : public testing::TestWithParam<Case> {};

TEST_P(FlashingRule, JudgesTheRedraws)
{
    const Case& c = GetParam();
    const FlashJudgement got = judgeFlashing(c.shares.data(), static_cast<int>(c.shares.size()), c.spacingMs);
    EXPECT_EQ(got.countedChanges, c.counted) << "changes over a quarter";
    EXPECT_EQ(got.mostRedrawsInASecond, c.redrawsInASecond) << "redraws in one second at the most";
    EXPECT_EQ(got.mostCountedInASecond, c.countedInASecond) << "counted changes in one second at the most";
    EXPECT_EQ(got.beyond, c.beyond) << "beyond the limit";
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashingRule, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
