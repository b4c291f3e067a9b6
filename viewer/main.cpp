// Program entry: fills a random lattice, opens the window and hands control to the toolkit.
#include <GL/glut.h>

#include <ctime>

#include "ising.h"
#include "viewer.h"

int main(int argc, char** argv)
{
    // Whole seconds since 1970, cut to 32 bits: two starts within one second share a lattice.
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    randomizeSpins();

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutCreateWindow(argv[0]);
    glutDisplayFunc(display);
    glutMouseFunc(mouse);
    initGraphics();
    glutMainLoop();
    return 0;
}

void initGraphics() { glClearColor(1.0, 1.0, 1.0, 1.0); }
