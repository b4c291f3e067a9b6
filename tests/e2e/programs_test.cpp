// A real program in a real X server: its first picture, every picture after a button press, the
// animation's timing, the title, the toolkit's options, silence, idleness and how it ends. Built once
// per program, with that program's values (ISING_PROGRAM, ISING_PROGRAM_PATH and its settings).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <X11/Xlib.h>

#include <ctime>

#include "program_runner.h"
#include "program_under_test.h"
#include "test_seed.h"

using namespace std::chrono_literals;

namespace {

// The program starts in well under a second, before the pinned clock has passed its first second.
constexpr StartTimes NATIVE_START = {15s, 15s, false};

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The program run as it is, with nothing written to stdout or stderr unless a test says otherwise.
class Programs : public ProgramRunner {
  protected:
    bool expectSilence = true;

    Programs() : ProgramRunner(PROGRAM_UNDER_TEST, NATIVE_START) {}

    Launch launchAt(const std::string& fakeStart) override
    {
        Launch launch;
        launch.path = subject.path;
        launch.fakeStart = fakeStart;
        return launch;
    }

    void TearDown() override
    {
        if (program == nullptr || !expectSilence || endedBeforeItsWindow)
            return;
        EXPECT_EQ(program->output(), "") << subject.name << " wrote to stdout";
        EXPECT_EQ(program->errors(), "") << subject.name << " wrote to stderr";
    }
};

TEST_F(Programs, FirstPictureIsTheFillForTheClocksSecond)
{
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    const Launch launch = launchAt("");
    ASSERT_NO_FATAL_FAILURE(start(launch));
    // The program reads the clock before it creates its window.
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_EQ(windowTitle(connection(), window), launch.path);
    expectFillOfASecond(before, after, NATIVE_START.firstPicture, "the first picture");
}

TEST_F(Programs, TitleIsTheRelativeInvocationPathAndToolkitOptionsReachTheToolkit)
{
    Launch launch = launchAt(fakeStartAt(TEST_SEED));
    launch.path = std::string("./") + subject.name;
    launch.workingDirectory = folderOf(subject.path);
    launch.args = {"-geometry", "420x260"};
    ASSERT_NO_FATAL_FAILURE(start(launch));
    EXPECT_EQ(windowTitle(connection(), window), launch.path);
    const Picture picture = grab(connection(), window);
    EXPECT_EQ(picture.width, 420);
    EXPECT_EQ(picture.height, 260);
    // The lattice and its frame stretch with the window.
    expectPicture(latticeAfter(TEST_SEED, subject.temperature, 0), NATIVE_START.firstPicture,
                  "the first picture at 420x260");
}

TEST_F(Programs, RightPressSweepsOnceOtherButtonsAndReleasesNothing)
{
    expectRightPressesAloneToSweep("@2026-03-14 15:09:26");
}

TEST_F(Programs, LeftPressPlaysTheAnimationsSweepsOnTimeThenStops)
{
    expectAnimationsOnTime(1, "@2026-06-21 12:00:00");
}

TEST_F(Programs, TwoLeftPressesInQuickSuccessionPlayBothAnimationsSideBySide)
{
    expectAnimationsOnTime(2, "@2026-09-01 08:30:00");
}

TEST_F(Programs, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-12-24 18:00:00", 0, states));
    requestClose(connection(), window);
    ASSERT_TRUE(program->waitForExit(5s)) << "still running 5 s after WM_DELETE_WINDOW";
    EXPECT_TRUE(WIFEXITED(program->status)) << "status " << program->status;
    EXPECT_EQ(WEXITSTATUS(program->status), 0);
}

TEST_F(Programs, WithoutAnXServerItEndsWithTheToolkitsMessage)
{
    expectSilence = false;
    for (const char* display : {"", ":4711"}) {
        Launch launch = launchAt("");
        launch.display = display;
        RunningProgram lonely(launch);
        ASSERT_TRUE(lonely.waitForExit(10s)) << "hangs with DISPLAY '" << display << "'";
        EXPECT_TRUE(WIFEXITED(lonely.status) && WEXITSTATUS(lonely.status) != 0)
            << "DISPLAY '" << display << "': status " << lonely.status;
        EXPECT_NE(lonely.errors().find("failed to open display"), std::string::npos)
            << "DISPLAY '" << display << "': stderr " << lonely.errors();
        EXPECT_EQ(lonely.output(), "");
    }
}

} // namespace
