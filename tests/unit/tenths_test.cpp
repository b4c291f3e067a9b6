// writeTenths, the one way the flashing figures' rates and lengths are written to one decimal, on
// quotients worked out by hand: whole ones without a decimal, the tenth rounded half up, below one
// and far above it, a carry into the whole number.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "flashing.h"

namespace {

struct Case {
    std::string name;
    int numerator;
    int denominator;
    std::string written; // as worked out by hand
};

const Case CASES[] = {
    {"a whole quotient", 1000, 50, "20"},
    {"the animation's seconds", 5000, 1000, "5"},
    {"a half", 1, 2, "0.5"},
    {"twelve and a half", 1000, 80, "12.5"},
    {"a third, rounded down", 1, 3, "0.3"},
    {"two thirds, rounded up", 2, 3, "0.7"},
    {"a twentieth, half up to a tenth", 1, 20, "0.1"},
    {"a fortieth, down to nothing", 1, 40, "0"},
    {"just under a whole, up to it", 99, 100, "1"},
    {"a carry into the whole number", 1999, 1000, "2"},
    {"nothing", 0, 7, "0"},
    {"a recurring decimal", 1000, 30, "33.3"},
    {"a flash is two changes: seven of them", 7, 2, "3.5"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Tenths : public testing::TestWithParam<Case> {};

TEST_P(Tenths, WritesTheQuotientToOneDecimal)
{
    const Case& c = GetParam();
    char text[TENTHS_TEXT_SIZE];
    writeTenths(c.numerator, c.denominator, text);
    EXPECT_EQ(std::string(text), c.written) << c.numerator << " / " << c.denominator;
}

INSTANTIATE_TEST_SUITE_P(Cases, Tenths, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
