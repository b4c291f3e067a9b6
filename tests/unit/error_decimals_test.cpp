// The guide's rule for writing a measured average with its error: the error to two significant
// figures when it begins with 1, to one otherwise, the average to the same decimal place. The
// expected texts are the rule applied by hand to each error (none of them lies on a tie).
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "error_decimals.h"

namespace {

struct Case {
    const char* name;
    double mean, error;
    const char* written; // "mean ± error" as the rule writes them
};

const Case CASES[] = {
    {"begins with 1, four zeros", 0.015883, 0.0001449, "0.01588 ± 0.00014"},
    {"begins with 1, three zeros", 0.055509, 0.001549, "0.0555 ± 0.0015"},
    {"begins with 1, five zeros", 0.999278, 0.000011, "0.999278 ± 0.000011"},
    {"begins with 1, rounds to 2.0", -1.744035, 0.0196, "-1.744 ± 0.020"},
    {"exactly a power of ten", 0.5, 0.001, "0.5000 ± 0.0010"},
    {"begins with 4", 0.032953, 0.0004, "0.0330 ± 0.0004"},
    {"begins with 2", -0.816278, 0.0023, "-0.816 ± 0.002"},
    {"begins with 6", 0.9103, 0.000642, "0.9103 ± 0.0006"},
    {"begins with 4, five zeros", -1.997167, 0.000042, "-1.99717 ± 0.00004"},
    {"rounds up to 0.0010", -1.744035, 0.00096, "-1.7440 ± 0.0010"},
    {"rounds up to 0.10", 3.14159, 0.0995, "3.14 ± 0.10"},
    {"begins with 3, one decimal", 1.26, 0.3, "1.3 ± 0.3"},
    {"larger than 1, still one decimal", 12.34, 2.3, "12.3 ± 2.3"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ErrorDecimals : public testing::TestWithParam<Case> {};

TEST_P(ErrorDecimals, WritesTheErrorAndTheMeanToTheRulesDecimals)
{
    const Case& c = GetParam();
    const int decimals = errorDecimals(c.error);
    char written[64];
    std::snprintf(written, sizeof written, "%.*f ± %.*f", decimals, c.mean, decimals, c.error);
    EXPECT_EQ(std::string(written), c.written) << c.name << ": error " << c.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorDecimals, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return name;
});

} // namespace
