// The read-out beside the picture: the sweeps made since the start, and the energy and the
// magnetisation of the lattice shown, handed to the page at every redraw, with where the spins lie
// in memory (for the saved picture); and the start the page asks for.
//
// The program's sweeps are counted on their way to the model: the page's link sends every call of
// metropolisSweep here first (the linker's --wrap, which goes by the C++ name as linked:
// _Z15metropolisSweepi), so the viewer and the model stay as they are. Its seed goes the same way
// (seedRandom, _Z10seedRandomj): the page may put a second of its own in place of the clock's.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "ising.h"

extern "C" void __real__Z15metropolisSweepi(int temperature); // the model's metropolisSweep
extern "C" void __real__Z10seedRandomj(std::uint32_t seed);   // the model's seedRandom

// The second the page starts from: the page's Module.chooseStart, given the clock's, where it has
// one (the address's ?start= or the home page's), else the clock's. Seconds up to 2^32 - 1.
EM_JS(double, pageStart, (double clockSecond),
      { return Module['chooseStart'] ? Module['chooseStart'](clockSecond) : clockSecond; });

// The page's Module.showReadout, where it has one: the sweeps, the energy (-1 for each pair of equal
// neighbours, +1 for each unequal pair), the sum of the spins and the number of spins.
// The spins lie row-major from `spinsAt` (a byte address), `stride` ints a row.
EM_JS(void, handReadout, (int sweeps, int energy, int spinSum, int spinCount, int spinsAt, int stride), {
    if (Module['showReadout'])
        Module['showReadout'](sweeps, energy, spinSum, spinCount, spinsAt, stride);
});

namespace {
int sweepsMade = 0;
}

extern "C" void __wrap__Z15metropolisSweepi(int temperature)
{
    __real__Z15metropolisSweepi(temperature);
    ++sweepsMade;
}

extern "C" void __wrap__Z10seedRandomj(std::uint32_t seed)
{
    __real__Z10seedRandomj(static_cast<std::uint32_t>(pageStart(static_cast<double>(seed))));
}

// Called as each frame is finished.
void showReadout()
{
    handReadout(sweepsMade, latticeEnergy(), spinSum(), latticeSize * latticeSize,
                static_cast<int>(reinterpret_cast<std::uintptr_t>(&spins[0][0])), SPIN_ARRAY_SIZE);
}
