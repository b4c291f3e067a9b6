// The exact equilibrium values a page's plot draws as its lines, worked out at build time by the
// model's own code: the energy per spin of the programs' lattice (Kaufman's, periodic, the model's
// side) and the |magnetisation| per spin of an infinite lattice (Yang's, 0 from the critical
// temperature on), at a program's temperature, written as a script the page's link puts before it.
//   exact_values TEMPERATURE OUTPUT.js
#include <cstdio>
#include <cstdlib>

#include "exact.h"
#include "ising.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: exact_values TEMPERATURE OUTPUT.js\n");
        return 2;
    }
    const double t = std::atof(argv[1]);
    std::FILE* out = std::fopen(argv[2], "w");
    if (t <= 0 || !out) {
        std::fprintf(stderr, "exact_values: no positive temperature in \"%s\", or %s cannot be written\n",
                     argv[1], argv[2]);
        return 1;
    }
    std::fprintf(out, "// The exact values at T = %s, from web/exact_values.cpp.\n", argv[1]);
    std::fprintf(out, "Module['plotExact'] = { energy: %.17g, magnetisation: %.17g };\n",
                 exact::kaufmanEnergy(t, SPIN_ARRAY_SIZE, SPIN_ARRAY_SIZE), exact::yangMagnetisation(t));
    return std::fclose(out) == 0 ? 0 : 1;
}
