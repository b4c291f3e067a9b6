// Times one display() of the lattice in the browser: a page that draws the programs' lattice again
// and again on its WebGL canvas and reports the mean time per frame on the console.
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>

#include "ising.h"
#include "test_seed.h"
#include "viewer.h"

namespace {

constexpr int FRAMES = 500;

void timeFrames(int)
{
    unsigned char pixel[4];
    display(); // once untimed, so that the layer's first-use set-up is not counted
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const double start = emscripten_get_now();
    for (int k = 0; k < FRAMES; ++k)
        display();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel); // waits until the drawing is done
    const double elapsed = emscripten_get_now() - start;
    std::printf("display %.4f ms per frame over %d frames\n", elapsed / FRAMES, FRAMES);
}

} // namespace

int main(int argc, char** argv)
{
    seedRandom(TEST_SEED);
    randomizeSpins();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutCreateWindow(argv[0]);
    glutDisplayFunc(display);
    glClearColor(1.0, 1.0, 1.0, 1.0); // as the programs set it
    glutTimerFunc(500, timeFrames, 0);
    glutMainLoop();
    return 0;
}
