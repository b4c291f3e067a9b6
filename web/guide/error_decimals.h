// The decimals a measured average and its statistical error are written to: the error to two
// significant figures when it begins with 1, to one otherwise, and the average to the same decimal
// place; at least one decimal.
#pragma once

#include <cmath>

inline int errorDecimals(double error)
{
    // The decimal place of the error's first significant figure: 1 ≤ leading < 10.
    int decimals = static_cast<int>(std::ceil(-std::log10(error)));
    double leading = error * std::pow(10.0, decimals);
    if (leading < 1.0) { // log10 rounded across a power of ten
        ++decimals;
        leading *= 10.0;
    } else if (leading >= 10.0) {
        --decimals;
        leading /= 10.0;
    }
    // Begins with 1: a second figure. An error that rounds up to the next power of ten (0.00096)
    // begins with 1 once rounded and already has its second figure at this place (0.0010).
    if (leading < 2.0)
        ++decimals;
    return decimals < 1 ? 1 : decimals;
}
