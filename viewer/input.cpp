// Mouse input and the timers of the sweep animation.
#include <GL/glut.h>

#include "ising.h"
#include "viewer.h"

static_assert(ISING_TEMPERATURE > 0, "the Metropolis rule needs a positive temperature");
const int temperature = ISING_TEMPERATURE;

void mouse(int button, int state, int /*x*/, int /*y*/)
{
    if (state != GLUT_DOWN)
        return;
    if (button == GLUT_LEFT_BUTTON) {
        // The first redraw comes with the first timer.
        scheduleSweeps(ANIMATION_SWEEPS, SWEEP_SPACING_MS);
    } else if (button == GLUT_RIGHT_BUTTON) {
        metropolisSweep(temperature);
        glutPostRedisplay();
    }
}

void scheduleSweeps(int count, int spacingMs)
{
    // All delays count from now, so slow sweeps or redraws never push later timers back.
    for (int k = 0; k < count; ++k)
        glutTimerFunc(static_cast<unsigned int>((k + 1) * spacingMs), sweepTimer, temperature);
}

void sweepTimer(int value)
{
    metropolisSweep(value);
    glutPostRedisplay();
}
