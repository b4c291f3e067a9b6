// What each program is documented to run at (the README's table), to hold the values the build gave
// this copy of the viewer against. The one place besides viewer/CMakeLists.txt where they are written.
#pragma once

#include <cstring>

// What every program is documented to share.
constexpr int DOCUMENTED_LATTICE_SIZE = 50;      // spins along each side
constexpr int DOCUMENTED_ANIMATION_SWEEPS = 100; // one left press plays them

struct ProgramValues {
    const char* name;
    int temperature; // energy units
    int spacingMs;   // between animation sweeps
    int animationMs; // one animation lasts
};

// ISING_PROGRAM names the program whose values this test binary was built with; a program the table
// does not know gives zeros.
inline ProgramValues documentedValues()
{
    const ProgramValues programs[] = {{"ising-t300", 300, 50, 5000}, {"ising-t1", 1, 100, 10000}};
    for (const ProgramValues& p : programs)
        if (std::strcmp(p.name, ISING_PROGRAM) == 0)
            return p;
    return {ISING_PROGRAM, 0, 0, 0};
}
