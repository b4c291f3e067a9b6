// A program built for Windows, run under wine in a real X server: its first picture for the pinned
// second, its title, its buttons, the timed animation of a left press, the same lattice as the Linux
// program shows for the same second, and nothing written but freeglut's one notice under wine. Built
// once per program, with that program's values and the Linux program's path.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <sstream>

#include "ising.h"
#include "program_runner.h"
#include "program_under_test.h"

using namespace std::chrono_literals;

namespace {

// A wine server's first start takes a second or so, more on a busy machine, and the pinned clock runs
// on meanwhile; the first picture follows the window at once.
constexpr StartTimes WINE_START = {30s, 10s, true};

// The path wine hands a Windows program that it starts from a Linux path: drive Z: is the root.
std::string windowsFormOf(const std::string& path) { return replaceAll("Z:" + path, '/', '\\'); }

// The words of `text`, split at spaces.
std::vector<std::string> wordsOf(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The environment wine runs in for the tests (its prefix among it), as NAME=VALUE entries.
std::vector<std::string> wineEnvironment() { return wordsOf(WINE_ENVIRONMENT); }

// Runs wine's server tool on the tests' wine prefix (-k: end the server, -w: wait until it has ended).
void wineServer(const char* option)
{
    Launch launch;
    launch.path = WINESERVER_PATH;
    launch.args = {option};
    launch.environment = wineEnvironment();
    RunningProgram tool(launch);
    tool.waitForExit(30s);
}

// The program's .exe file under wine, its window found by its title, and nothing written but
// freeglut's notice.
class WindowsPrograms : public ProgramRunner {
  protected:
    const std::string windowsPath = ISING_WINDOWS_PROGRAM_PATH; // the .exe file, absolute

    WindowsPrograms() : ProgramRunner(PROGRAM_UNDER_TEST, WINE_START) {}

    std::string titleToFind() override { return windowsFormOf(windowsPath); }

    // The .exe under wine, under its launcher, which lays the address space out as wine needs it. No
    // wine server runs before (each test ends its own), so the program starts one with its own
    // environment, and the server's clock, which wine programs may take the time of day from, is
    // pinned with it.
    Launch launchAt(const std::string& fakeStart) override
    {
        std::vector<std::string> command = wordsOf(WINE_LAUNCHER);
        command.push_back(WINE_PATH);
        command.push_back(windowsPath);
        Launch launch;
        launch.path = command.front();
        launch.args.assign(command.begin() + 1, command.end());
        launch.fakeStart = fakeStart;
        // File times are left alone by the pinned clock: wine compares them to tell whether the
        // prefix needs updating, which would take seconds and say so.
        launch.environment = wineEnvironment();
        launch.environment.push_back("NO_FAKE_STAT=1");
        return launch;
    }

    // Nothing on stdout, and on stderr only the notice freeglut under wine (not on Windows itself)
    // writes, with Windows' line ends: it finds no display device for the screen's size.
    void expectOnlyFreeglutsNotice()
    {
        EXPECT_EQ(program->output(), "") << subject.name << " wrote to stdout";
        const std::string notice =
            "freeglut (" + titleToFind() +
            "): fgPlatformInitialize: CreateDC failed, Screen size info may be "
            "incorrect\r\nThis is quite likely caused by a bad '-display' parameter\r\n";
        std::string errors = program->errors();
        if (errors.rfind(notice, 0) == 0)
            errors.erase(0, notice.size());
        EXPECT_EQ(errors, "") << subject.name << " wrote to stderr besides freeglut's notice";
    }

    // Ends the program and the wine server it started, so that the next test starts its own.
    void TearDown() override
    {
        if (program != nullptr && !program->exited)
            expectOnlyFreeglutsNotice();
        program.reset();
        wineServer("-k");
        wineServer("-w");
    }
};

TEST_F(WindowsPrograms, FirstPictureIsTheFillForThePinnedClocksSecondInAWindowTitledWithItsPath)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-02-02 02:02:02", 0, states));
    // The window was found by this title: the path wine started the program by, in Windows' form.
    EXPECT_EQ(windowTitle(connection(), window), windowsFormOf(windowsPath));
}

TEST_F(WindowsPrograms, RightPressSweepsOnceOtherButtonsAndReleasesNothing)
{
    expectRightPressesAloneToSweep("@2026-03-14 15:09:26");
}

TEST_F(WindowsPrograms, LeftPressPlaysTheAnimationsSweepsOnTimeThenStops)
{
    expectAnimationsOnTime(1, "@2026-06-21 12:00:00");
}

TEST_F(WindowsPrograms, ShowsTheSameLatticeAsTheLinuxProgramForTheSameSecond)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-09-01 08:30:00", 1, states));
    Lattice windows[2];
    ASSERT_TRUE(readLattice(grab(connection(), window), SPIN_ARRAY_SIZE, windows[0]));
    click(Button3);
    ASSERT_TRUE(expectPicture(states[1], 3s, "a right press"));
    ASSERT_TRUE(readLattice(grab(connection(), window), SPIN_ARRAY_SIZE, windows[1]));
    expectOnlyFreeglutsNotice();
    program.reset();

    // The Linux program, pinned at the second the Windows one showed, in the same X server.
    Launch launch;
    launch.path = subject.path;
    launch.display = server.display;
    launch.fakeStart = fakeStartAt(shownSecond);
    RunningProgram native(launch);
    const Window linuxWindow = waitForWindow(connection(), native, WINE_START.window, subject.path);
    ASSERT_NE(linuxWindow, 0u) << "the Linux program opened no window; stderr: " << native.errors();
    std::string differences;
    ASSERT_TRUE(waitForPicture(connection(), linuxWindow, windows[0], 5s, differences))
        << "the Linux program's first picture differs from the Windows program's: " << differences;
    pressButton(connection(), linuxWindow, Button3);
    releaseButton(connection(), linuxWindow, Button3);
    EXPECT_TRUE(waitForPicture(connection(), linuxWindow, windows[1], 3s, differences))
        << "after a right press the Linux program's picture differs from the Windows program's: "
        << differences;
}

} // namespace
