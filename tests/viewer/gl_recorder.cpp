// A stand-in for the GL and GLUT calls the viewer makes: each call is recorded, nothing is drawn.
// Defined here are the calls the viewer is meant to use, and glutSwapBuffers, which it must not call
// (its window is single-buffered), so that a test sees such a call instead of a link error; any other
// call fails to link.
#include "gl_recorder.h"

#include <GL/glut.h>

#include <cstring>

#include "ising.h"
#include "model_fixture.h"

Recording recording;

void resetRecording() { recording = Recording{}; }

std::vector<std::string> recordedNames()
{
    std::vector<std::string> names;
    for (const RecordedCall& call : recording.calls)
        names.push_back(call.name);
    return names;
}

namespace {
void record(const char* name, std::vector<double> numbers = {}, std::string text = {})
{
    recording.calls.push_back({name, std::move(numbers), std::move(text)});
}
} // namespace

void glClear(GLbitfield mask) { record("glClear", {static_cast<double>(mask)}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { record("glClearColor", {r, g, b, a}); }
void glBegin(GLenum mode) { record("glBegin", {static_cast<double>(mode)}); }
void glEnd() { record("glEnd"); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { record("glColor3d", {r, g, b}); }
void glVertex2d(GLdouble x, GLdouble y) { record("glVertex2d", {x, y}); }
void glFlush() { record("glFlush"); }

void glutInit(int* pargc, char** argv)
{
    record("glutInit");
    for (int k = 0; k < *pargc; ++k)
        recording.argsSeenByToolkit.push_back(argv[k]);
    recording.latticeAtToolkitInit = latticeRows();
    // Take out the toolkit's own options as freeglut does, leaving the rest in order.
    int kept = 1;
    for (int k = 1; k < *pargc; ++k) {
        if (std::strcmp(argv[k], "-geometry") == 0 || std::strcmp(argv[k], "-display") == 0) {
            ++k;
            continue;
        }
        argv[kept++] = argv[k];
    }
    *pargc = kept;
    argv[kept] = nullptr;
}

void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {static_cast<double>(mode)}); }

int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", {}, title);
    return 1;
}

void glutDisplayFunc(void (*callback)())
{
    record("glutDisplayFunc");
    recording.displayCallback = callback;
}

void glutMouseFunc(void (*callback)(int, int, int, int))
{
    record("glutMouseFunc");
    recording.mouseCallback = callback;
}

void glutTimerFunc(unsigned int delayMs, void (*callback)(int), int value)
{
    record("glutTimerFunc", {static_cast<double>(delayMs), static_cast<double>(value)});
    recording.timers.push_back({delayMs, callback, value});
}

void glutPostRedisplay()
{
    record("glutPostRedisplay");
    ++recording.redisplayRequests;
}

void glutSwapBuffers() { record("glutSwapBuffers"); }

void glutMainLoop() { record("glutMainLoop"); }
