// What each program is documented to run at, to check the values the build gave this copy of the viewer.
#pragma once

#include <cstring>

struct ProgramValues {
    const char* name;
    int temperature; // energy units
    int spacingMs;   // between animation sweeps
};

// ISING_PROGRAM names the program whose values this test binary was built with.
inline ProgramValues documentedValues()
{
    const ProgramValues programs[] = {{"ising-t300", 300, 50}, {"ising-t1", 1, 100}};
    for (const ProgramValues& p : programs)
        if (std::strcmp(p.name, ISING_PROGRAM) == 0)
            return p;
    return {ISING_PROGRAM, 0, 0};
}
