// The program a test binary is built for, with the values its build target gave it: the test's
// compile definitions ISING_PROGRAM, ISING_PROGRAM_PATH and those of the program's settings.
#pragma once

#include "program_runner.h"

constexpr ProgramValues PROGRAM_UNDER_TEST = {ISING_PROGRAM, ISING_PROGRAM_PATH, ISING_TEMPERATURE,
                                              ISING_SWEEP_SPACING_MS, ISING_ANIMATION_SWEEPS};
