// Runs a program in its own Xvfb server and looks at it as a person would: the window's pixels,
// its title, real button presses through the XTest extension, its output and its exit.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "lattice_history.h"

using Clock = std::chrono::steady_clock;

// An Xvfb server on a display number of its own, stopped when this goes out of scope.
struct XServer {
    pid_t pid = -1;
    std::string display; // ":N"
    Display* connection = nullptr;

    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
};

// How to start the program under test.
struct Launch {
    std::string path;              // as given to exec, and so the program's argv[0]
    std::vector<std::string> args; // after argv[0]
    std::string workingDirectory;  // empty: the test's own
    std::string display;           // the DISPLAY it sees; empty: no DISPLAY at all
    std::string fakeStart; // "@YYYY-MM-DD hh:mm:ss" to start its calendar clock there; empty: real clock
    std::vector<std::string> environment; // NAME=VALUE on top of the test's own, replacing the same names
};

// A started program, killed if still running when this goes out of scope.
struct RunningProgram {
    pid_t pid = -1;
    std::string outputPath; // its stdout
    std::string errorPath;  // its stderr
    bool exited = false;
    int status = 0; // from waitpid, once exited

    explicit RunningProgram(const Launch& launch);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits up to `timeout` for the program to end; true if it has.
    bool waitForExit(std::chrono::milliseconds timeout);
    std::string output() const;
    std::string errors() const;
    // CPU time the program has used so far, in clock ticks.
    long cpuTicks() const;
    // How it ended, in words: "exit status N" or "killed by signal N".
    std::string howItEnded() const;
};

// `text` with every `from` made `to`: a program's name as part of a test's name, a path in Windows' form.
std::string replaceAll(std::string text, char from, char to);

// The calendar second that `fakeStart` names, in seconds since 1970 UTC.
std::uint32_t epochOf(const std::string& fakeStart);
// The other way round: the fakeStart ("@YYYY-MM-DD hh:mm:ss", UTC) of a second since 1970.
std::string fakeStartAt(std::uint32_t seconds);

// The program's top-level window once it is mapped (the one titled `title`, if a title is given: a
// program under wine is not the only one with windows); 0 if none came within the timeout, or at once
// if the program ended first (then program.exited is set).
Window waitForWindow(Display* display, RunningProgram& program, std::chrono::milliseconds timeout,
                     const std::string& title = "");
std::string windowTitle(Display* display, Window window);

// What the window shows: its size and the part of it that is on the screen, as 0xRRGGBB values.
struct Picture {
    int width = 0, height = 0; // of the whole window
    int left = 0, top = 0;     // window coordinates of the first visible pixel
    int visibleWidth = 0, visibleHeight = 0;
    std::vector<std::uint32_t> pixels; // visibleWidth × visibleHeight, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[(y - top) * visibleWidth + (x - left)]; }
};
Picture grab(Display* display, Window window);

// Presses (and releases) a button through XTest with the pointer over the window's middle.
void pressButton(Display* display, Window window, unsigned int button);
void releaseButton(Display* display, Window window, unsigned int button);

// Asks the window to close as a window manager does: WM_PROTOCOLS / WM_DELETE_WINDOW.
void requestClose(Display* display, Window window);

// Compares every visible pixel with what a lattice drawn in a white frame one cell wide must look
// like: pure red for +1, pure black for -1, pure white outside the lattice. Pixels whose centre lies
// within a hundredth of a pixel of a cell edge are left out. Returns "" when all agree, else a report
// of the cells and frame pixels that differ.
std::string comparePicture(const Picture& picture, const Lattice& lattice, int side);

// Waits up to `timeout` for the window to show `expected` to the pixel (see comparePicture); on a
// timeout returns false with the last differences found.
bool waitForPicture(Display* display, Window window, const Lattice& expected,
                    std::chrono::milliseconds timeout, std::string& differences);

// What watching an animation found: the times, in ms after the press, of the first picture past the
// start and of the first picture after all the sweeps (-1 for none), and what went wrong ("" for
// nothing).
struct AnimationWatch {
    long long firstChange = -1;
    long long reached = -1;
    std::string failure;
};

// Watches the window from a press at `pressed` until `timeout` after it: every picture must be one of
// `states` (states[k]: the lattice after k sweeps), never going back and never beyond `sweeps`, until
// states[sweeps] shows and stays so for `settle`.
AnimationWatch watchAnimation(Display* display, Window window, const std::vector<Lattice>& states, int sweeps,
                              Clock::time_point pressed, std::chrono::milliseconds timeout,
                              std::chrono::milliseconds settle);

// Reads the lattice off the picture from the centre pixel of each cell; false if one is neither red nor
// black.
bool readLattice(const Picture& picture, int side, Lattice& lattice);
