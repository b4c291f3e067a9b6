// A stand-in for the GL and GLUT calls the viewer makes: each call is recorded, nothing is drawn.
#pragma once

#include <string>
#include <vector>

struct RecordedCall {
    std::string name;
    std::vector<double> numbers; // numeric arguments in order
    std::string text;            // the title of glutCreateWindow
};

struct RecordedTimer {
    unsigned int delayMs;
    void (*callback)(int);
    int value;
};

struct Recording {
    std::vector<RecordedCall> calls;
    std::vector<RecordedTimer> timers;
    int redisplayRequests = 0;
    void (*displayCallback)() = nullptr;
    void (*mouseCallback)(int, int, int, int) = nullptr;
    std::vector<std::string> argsSeenByToolkit;    // argv as glutInit received it
    std::vector<std::string> latticeAtToolkitInit; // rows of '+' and '-', as latticeRows() gives them
};

extern Recording recording;

// Forgets everything recorded so far.
void resetRecording();

// The names of the recorded calls, in order.
std::vector<std::string> recordedNames();
