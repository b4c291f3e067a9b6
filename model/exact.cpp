// The exact values of exact.h: Onsager's, Yang's and Kaufman's formulas.
#include "exact.h"

#include <cmath>

namespace exact {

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

double criticalTemperature() { return 2.0 / std::log(1.0 + std::sqrt(2.0)); }

// Onsager's energy per spin of the infinite lattice at temperature t; -sqrt 2 at the critical point,
// where the elliptic integral diverges but its factor vanishes.
double onsagerEnergy(double t)
{
    if (std::fabs(t - criticalTemperature()) < 1e-12)
        return -std::sqrt(2.0);
    const double twoBeta = 2.0 / t;
    const double k = 2.0 * std::sinh(twoBeta) / (std::cosh(twoBeta) * std::cosh(twoBeta));
    const double tanh2 = std::tanh(twoBeta) * std::tanh(twoBeta);
    return -(1.0 / std::tanh(twoBeta)) * (1.0 + (2.0 / PI) * (2.0 * tanh2 - 1.0) * ellipticK(k));
}

// Yang's spontaneous magnetisation per spin of the infinite lattice: (1 - sinh(2/t)^-4)^(1/8) below
// the critical temperature, 0 from it on.
double yangMagnetisation(double t)
{
    if (t >= criticalTemperature())
        return 0.0;
    return std::pow(1.0 - std::pow(std::sinh(2.0 / t), -4.0), 0.125);
}

namespace {

// log(2 cosh x) and log|2 sinh x|, without overflow for large x.
double logTwoCosh(double x) { return std::fabs(x) + std::log1p(std::exp(-2.0 * std::fabs(x))); }
double logTwoSinh(double x) { return std::fabs(x) + std::log1p(-std::exp(-2.0 * std::fabs(x))); }

} // namespace

// log Z of an m × n lattice with periodic edges at K = 1/T, after Kaufman:
//   Z = 1/2 (2 sinh 2K)^(mn/2) (Z1 + Z2 + Z3 + Z4),
//   Z1, Z2 = prod over r < n of 2 cosh, 2 sinh (m γ(2r+1) / 2),
//   Z3, Z4 = prod over r < n of 2 cosh, 2 sinh (m γ(2r) / 2),
// where cosh γ(l) = cosh 2K coth 2K - cos(π l / n) for l > 0 and γ(0) = 2K + log tanh K, which is
// negative below the critical temperature (Z4 then takes the sign of its one negative factor).
// The products are summed as logarithms, since they overflow a double on a 50 × 50 lattice.
double kaufmanLogZ(double coupling, int m, int n)
{
    const double twoK = 2.0 * coupling;
    const double base = std::cosh(twoK) / std::tanh(twoK);
    double logs[4] = {0.0, 0.0, 0.0, 0.0};
    int signs[4] = {1, 1, 1, 1};
    for (int r = 0; r < n; ++r) {
        const double odd = std::acosh(base - std::cos(PI * (2 * r + 1) / n));
        const double even =
            r == 0 ? twoK + std::log(std::tanh(coupling)) : std::acosh(base - std::cos(PI * (2 * r) / n));
        logs[0] += logTwoCosh(m * odd / 2.0);
        logs[1] += logTwoSinh(m * odd / 2.0);
        logs[2] += logTwoCosh(m * even / 2.0);
        logs[3] += logTwoSinh(m * even / 2.0);
        if (even < 0.0)
            signs[3] = -signs[3];
        if (even == 0.0)
            signs[3] = 0;
    }
    double largest = logs[0];
    for (const double value : logs)
        largest = value > largest ? value : largest;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += signs[i] * std::exp(logs[i] - largest);
    return std::log(0.5) + m * n / 2.0 * std::log(2.0 * std::sinh(twoK)) + largest + std::log(sum);
}

// Kaufman's energy per spin of an m × n periodic lattice at temperature t: -d(log Z)/dK / (m n),
// the derivative by central differences (log Z is smooth in K on a finite lattice).
double kaufmanEnergy(double t, int m, int n)
{
    const double coupling = 1.0 / t, h = 1e-5 * coupling;
    return -(kaufmanLogZ(coupling + h, m, n) - kaufmanLogZ(coupling - h, m, n)) / (2.0 * h) / (m * n);
}

double kaufmanHeatCapacity(double t, int m, int n)
{
    // By central differences of the energy, which is smooth in t on a finite lattice: the step is
    // large against the energy's own rounding and small against the width of the peak near T_c.
    const double h = 1e-4;
    return (kaufmanEnergy(t + h, m, n) - kaufmanEnergy(t - h, m, n)) / (2.0 * h);
}

} // namespace exact
