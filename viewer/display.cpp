// Drawing: the lattice as one red (+1) or black (-1) square per cell inside a white frame one cell wide.
#include <GL/glut.h>

#include "ising.h"
#include "viewer.h"

void display()
{
    const int n = latticeSize;
    // The window spans n + 2 cells of normalised device coordinates: the lattice and a cell each side.
    const double step = 2.0 / (n + 2);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Each edge comes from its own index, never from a neighbour's edge plus step, so
            // neighbouring cells share their edges exactly and tile without gaps.
            const double x0 = step * (i + 1) - 1;
            const double x1 = step * (i + 2) - 1;
            const double y0 = step * (j + 1) - 1;
            const double y1 = step * (j + 2) - 1;
            glBegin(GL_POLYGON);
            // Whole-number red: 1 for a +1 spin, 0 for a -1 spin.
            glColor3d((spins[i][j] + 1) / 2, 0.0, 0.0); // NOLINT(bugprone-integer-division)
            glVertex2d(x0, y0);
            glVertex2d(x1, y0);
            glVertex2d(x1, y1);
            glVertex2d(x0, y1);
            glEnd();
        }
    }
    // The window is single-buffered: flush, no buffer swap.
    glFlush();
}
