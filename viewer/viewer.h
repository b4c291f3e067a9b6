// The viewer's callbacks and built-in values, shared by the entry, the drawing and the input code.
#pragma once

// Each program is built with its own temperature and sweep spacing, and the sweeps of an animation;
// the build sets all three (ising_program() in viewer/CMakeLists.txt).
#if !defined(ISING_TEMPERATURE) || !defined(ISING_SWEEP_SPACING_MS) || !defined(ISING_ANIMATION_SWEEPS)
#error "build with ISING_TEMPERATURE, ISING_SWEEP_SPACING_MS and ISING_ANIMATION_SWEEPS defined"
#endif

// The program's temperature in energy units, set by the build (ISING_TEMPERATURE); defined in input.cpp.
extern const int temperature;

// The built-in constants. Milliseconds between the sweeps of one animation; positive.
constexpr int SWEEP_SPACING_MS = ISING_SWEEP_SPACING_MS;
// Sweeps one left-button press plays.
constexpr int ANIMATION_SWEEPS = ISING_ANIMATION_SWEEPS;

static_assert(SWEEP_SPACING_MS > 0, "animation timers need a positive spacing");
static_assert(ANIMATION_SWEEPS > 0, "an animation plays at least one sweep");
static_assert(static_cast<long long>(ANIMATION_SWEEPS) * SWEEP_SPACING_MS <= 2147483647LL,
              "the last timer's delay must fit in the toolkit's unsigned int milliseconds");

// Sets the GL state the program relies on: an opaque white clear colour. Needs a current context.
void initGraphics();

// Display callback: clears to white and draws every cell of the lattice as a red or black square.
void display();

// Mouse callback: left press plays an animation, right press performs one sweep, all else is ignored.
void mouse(int button, int state, int x, int y);

// Registers count one-shot timers, due spacingMs, 2 * spacingMs, … count * spacingMs from now,
// each carrying the program's temperature.
void scheduleSweeps(int count, int spacingMs);

// Timer callback: one sweep at the temperature the timer carries, then a redraw request.
void sweepTimer(int value);
