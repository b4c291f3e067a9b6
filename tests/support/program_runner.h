// The end-to-end tests' fixture for one program in its own X server, however the test starts it
// (natively, under wine): the program's record, its start with the calendar clock pinned, the first
// picture found among the fills of the seconds its start took, button presses, and animations held to
// their timing. A test fixture derives from it and says only how its program is started.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "x_harness.h"

// A program under test, with the values its build target gave it.
struct ProgramValues {
    const char* name;
    const char* path;    // the program built for Linux, absolute, as the build made it
    int temperature;     // energy units
    int spacingMs;       // between animation sweeps
    int animationSweeps; // one left press plays them
};

// How long a program may take to start, the way a test starts it.
struct StartTimes {
    std::chrono::milliseconds window;       // from the launch to its window
    std::chrono::milliseconds firstPicture; // from its window to its first picture
    // Whether the pinned calendar clock may run on for seconds before the program reads it (wine's
    // start on a busy machine): then the first picture may be the fill for any second from the
    // pinned one to the one its window showed in, else only for the pinned second.
    bool clockRunsOnBeforeTheSeed;
};

class ProgramRunner : public ::testing::Test {
  protected:
    ProgramRunner(const ProgramValues& program, const StartTimes& times) : subject(program), startTimes(times)
    {
    }

    // How the test starts its program: the launch for a calendar clock pinned at `fakeStart` (the
    // real clock when it is empty). start() gives it the test's display.
    virtual Launch launchAt(const std::string& fakeStart) = 0;
    // The title the program's window is found by; empty: the first window that shows.
    virtual std::string titleToFind() { return ""; }

    const ProgramValues subject;
    const StartTimes startTimes;
    XServer server;
    std::unique_ptr<RunningProgram> program;
    Window window = 0;
    bool endedBeforeItsWindow = false;
    std::uint32_t shownSecond = 0; // the calendar second whose fill startPinned's first picture showed

    Display* connection() { return server.connection; } // to the test's own X server

    // Starts the program as `launch` says, on the test's display, and waits for its window; fails
    // (fatally) when it ends first or opens none in time.
    void start(Launch launch);

    // Starts the program with its calendar clock pinned at `fakeStart` and waits for its first picture,
    // the fill for the pinned second (or for a later one, see StartTimes). Sets shownSecond and gives
    // the lattices after 0 … `sweeps` sweeps from that fill.
    void startPinned(const std::string& fakeStart, int sweeps, std::vector<Lattice>& states);

    // Waits up to `timeout` for the window to show the programs' fill for one of the calendar seconds
    // `first` … `last` and returns that second; 0 after a failure saying that `what` showed none of
    // them and how it differed from the fill for `first`.
    std::uint32_t expectFillOfASecond(std::uint32_t first, std::uint32_t last,
                                      std::chrono::milliseconds timeout, const std::string& what);

    // Waits until the window shows `expected` to the pixel; fails with the differences otherwise.
    bool expectPicture(const Lattice& expected, std::chrono::milliseconds timeout, const std::string& what);

    // Watches the window for `duration` and fails (fatally) at the first picture other than `expected`.
    void expectUnchanged(const Lattice& expected, std::chrono::milliseconds duration,
                         const std::string& what);

    // Presses and releases `button` over the window.
    void click(unsigned int button);

    // Starts the program pinned at `fakeStart`, then: a middle click and the wheel change nothing, a
    // right press sweeps once and its release nothing, the program sleeps between presses, and a
    // second right press sweeps once more.
    void expectRightPressesAloneToSweep(const std::string& fakeStart);

    // Starts the program pinned at `fakeStart`, clicks the left button `presses` times half a spacing
    // apart and watches the animations they start run side by side through all their sweeps, one
    // sweep a spacing each, and stop (see watchAnimation): the first sweep waits one spacing, and the
    // last comes after one animation's time, later by at most a spacing for each click after the
    // first and two seconds.
    void expectAnimationsOnTime(int presses, const std::string& fakeStart);
};
