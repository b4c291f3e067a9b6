// The read-out beside the picture: the sweeps made since the start, and the energy and the
// magnetisation of the lattice shown, handed to the page at every redraw.
//
// The program's sweeps are counted on their way to the model: the page's link sends every call of
// metropolisSweep here first (the linker's --wrap, which goes by the C++ name as linked:
// _Z15metropolisSweepi), so the viewer and the model stay as they are.
#include <emscripten/emscripten.h>

#include "ising.h"

extern "C" void __real__Z15metropolisSweepi(int temperature); // the model's metropolisSweep

// The page's Module.showReadout, where it has one: the sweeps, the energy (-1 for each pair of equal
// neighbours, +1 for each unequal pair), the sum of the spins and the number of spins.
EM_JS(void, handReadout, (int sweeps, int energy, int spinSum, int spinCount), {
    if (Module['showReadout'])
        Module['showReadout'](sweeps, energy, spinSum, spinCount);
});

namespace {
int sweepsMade = 0;
}

extern "C" void __wrap__Z15metropolisSweepi(int temperature)
{
    __real__Z15metropolisSweepi(temperature);
    ++sweepsMade;
}

// Called as each frame is finished.
void showReadout() { handReadout(sweepsMade, latticeEnergy(), spinSum(), latticeSize * latticeSize); }
