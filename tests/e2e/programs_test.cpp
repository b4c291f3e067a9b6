// A real program in a real X server: its first picture, every picture after a button press, the
// animation's timing, the title, the toolkit's options, silence, idleness and how it ends. Built once
// per program, with that program's values (ISING_PROGRAM, ISING_PROGRAM_PATH and its settings).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <X11/Xlib.h>

#include <ctime>
#include <memory>
#include <thread>

#include "ising.h"
#include "test_seed.h"
#include "x_harness.h"

using namespace std::chrono_literals;

namespace {

struct Program {
    const char* name;
    const char* path;    // absolute, as the build made it
    int temperature;     // energy units
    int spacingMs;       // between animation sweeps
    int animationSweeps; // one left press plays them
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// The program under test, with the values its build target gave it.
const Program PROGRAMS[] = {
    {ISING_PROGRAM, ISING_PROGRAM_PATH, ISING_TEMPERATURE, ISING_SWEEP_SPACING_MS, ISING_ANIMATION_SWEEPS}};
constexpr auto START_TIMEOUT = 15s;

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class Programs : public ::testing::TestWithParam<Program> {
  protected:
    XServer server;
    std::unique_ptr<RunningProgram> program;
    Window window = 0;
    bool expectSilence = true;

    Display* connection() { return server.connection; } // to the test's own X server
    const Program& subject() { return GetParam(); }

    Launch pinnedLaunch(const std::string& fakeStart)
    {
        Launch launch;
        launch.path = subject().path;
        launch.fakeStart = fakeStart;
        return launch;
    }

    void start(Launch launch)
    {
        launch.display = server.display;
        program = std::make_unique<RunningProgram>(launch);
        window = waitForWindow(connection(), *program, START_TIMEOUT);
        if (program->exited)
            expectSilence = false;
        ASSERT_FALSE(program->exited) << subject().name << " ended before opening its window, with "
                                      << program->howItEnded() << "; stderr: " << program->errors();
        ASSERT_NE(window, 0u) << subject().name << " opened no window; stderr: " << program->errors();
    }

    // Waits until the window shows `expected` to the pixel; fails with the differences otherwise.
    bool expectPicture(const Lattice& expected, std::chrono::milliseconds timeout, const std::string& what)
    {
        std::string differences;
        if (waitForPicture(connection(), window, expected, timeout, differences))
            return true;
        ADD_FAILURE() << what << ": the window does not show the expected lattice: " << differences;
        return false;
    }

    // Starts the program with its calendar clock pinned at `fakeStart`, waits for the first picture
    // (the fill for that second) and gives the lattices after 0 … `sweeps` sweeps from it.
    void startPinned(const std::string& fakeStart, int sweeps, std::vector<Lattice>& states)
    {
        states = latticeHistory(epochOf(fakeStart), subject().temperature, sweeps);
        ASSERT_NO_FATAL_FAILURE(start(pinnedLaunch(fakeStart)));
        ASSERT_TRUE(expectPicture(states[0], START_TIMEOUT, "the first picture"));
    }

    // Watches the window for `duration` and fails at the first picture other than `expected`.
    void expectUnchanged(const Lattice& expected, std::chrono::milliseconds duration, const std::string& what)
    {
        const auto deadline = Clock::now() + duration;
        while (Clock::now() < deadline) {
            const std::string differences =
                comparePicture(grab(connection(), window), expected, SPIN_ARRAY_SIZE);
            ASSERT_EQ(differences, "") << what << " changed the picture";
            std::this_thread::sleep_for(10ms);
        }
    }

    // Watches an animation through the harness (see watchAnimation there) and fails at what it found
    // wrong. Returns the times of the first change and of reaching `sweeps`, in ms after `pressed`.
    AnimationWatch watchAnimation(const std::vector<Lattice>& states, int sweeps, Clock::time_point pressed,
                                  std::chrono::milliseconds timeout)
    {
        const AnimationWatch watch =
            ::watchAnimation(connection(), window, states, sweeps, pressed, timeout,
                             std::chrono::milliseconds(3 * subject().spacingMs + 400));
        EXPECT_EQ(watch.failure, "");
        return watch;
    }

    void TearDown() override
    {
        if (program == nullptr || !expectSilence)
            return;
        EXPECT_EQ(program->output(), "") << subject().name << " wrote to stdout";
        EXPECT_EQ(program->errors(), "") << subject().name << " wrote to stderr";
    }
};

TEST_P(Programs, FirstPictureIsTheFillForTheClocksSecond)
{
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    Launch launch;
    launch.path = subject().path;
    ASSERT_NO_FATAL_FAILURE(start(launch));
    // The program reads the clock before it creates its window.
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_EQ(windowTitle(connection(), window), launch.path);

    // Take the one second from the launch to the window's appearance whose fill the window shows.
    std::vector<Lattice> fills;
    for (std::uint32_t seed = before; seed <= after; ++seed)
        fills.push_back(latticeAfter(seed, subject().temperature, 0));
    const auto deadline = Clock::now() + START_TIMEOUT;
    std::string differences = "no picture";
    while (Clock::now() < deadline && !differences.empty()) {
        const Picture picture = grab(connection(), window);
        for (std::size_t k = 0; k < fills.size() && !differences.empty(); ++k)
            differences = comparePicture(picture, fills[k], SPIN_ARRAY_SIZE);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(differences, "") << "the first picture is not the fill for any second from " << before << " to "
                               << after;
}

TEST_P(Programs, TitleIsTheRelativeInvocationPathAndToolkitOptionsReachTheToolkit)
{
    Launch launch = pinnedLaunch(fakeStartAt(TEST_SEED));
    launch.path = std::string("./") + subject().name;
    launch.workingDirectory = folderOf(subject().path);
    launch.args = {"-geometry", "420x260"};
    ASSERT_NO_FATAL_FAILURE(start(launch));
    EXPECT_EQ(windowTitle(connection(), window), launch.path);
    const Picture picture = grab(connection(), window);
    EXPECT_EQ(picture.width, 420);
    EXPECT_EQ(picture.height, 260);
    // The lattice and its frame stretch with the window.
    expectPicture(latticeAfter(epochOf(launch.fakeStart), subject().temperature, 0), START_TIMEOUT,
                  "the first picture at 420x260");
}

TEST_P(Programs, RightPressSweepsOnceOtherButtonsAndReleasesNothing)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-03-14 15:09:26", 3, states));

    pressButton(connection(), window, Button2);
    releaseButton(connection(), window, Button2);
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[0], 400ms, "a middle press and release"));
    for (unsigned int wheel : {Button4, Button5}) {
        pressButton(connection(), window, wheel);
        releaseButton(connection(), window, wheel);
    }
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[0], 400ms, "the wheel"));

    pressButton(connection(), window, Button3);
    expectPicture(states[1], 3s, "one right press");
    releaseButton(connection(), window, Button3);
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[1], 400ms, "a right release"));

    // Idle between presses: no timer runs, so the program sleeps in the toolkit's loop.
    const long ticksBefore = program->cpuTicks();
    std::this_thread::sleep_for(1500ms);
    EXPECT_LE(program->cpuTicks() - ticksBefore, 2) << "CPU ticks used in 1.5 s with nothing to do";

    // Had anything above swept unseen, the generator would be off and this would not match.
    pressButton(connection(), window, Button3);
    releaseButton(connection(), window, Button3);
    expectPicture(states[2], 3s, "a second right press");
}

TEST_P(Programs, LeftPressPlaysOneHundredTimedSweepsThenStops)
{
    const int sweeps = subject().animationSweeps;
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-06-21 12:00:00", sweeps + 10, states));

    const int spacing = subject().spacingMs;
    const auto pressed = Clock::now();
    pressButton(connection(), window, Button1);
    releaseButton(connection(), window, Button1);
    const auto times =
        watchAnimation(states, sweeps, pressed, std::chrono::milliseconds(sweeps * spacing + 5000));
    ASSERT_GE(times.reached, 0) << sweeps << " sweeps never showed";
    EXPECT_GE(times.firstChange, spacing * 8 / 10) << "the first sweep must wait one spacing";
    EXPECT_GE(times.reached, sweeps * spacing - 20) << sweeps << " sweeps came too early";
    EXPECT_LE(times.reached, sweeps * spacing + 2000) << sweeps << " sweeps came too late";
}

TEST_P(Programs, TwoLeftPressesInQuickSuccessionPlayTwoHundredSweeps)
{
    const int sweeps = subject().animationSweeps;
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-09-01 08:30:00", 2 * sweeps + 10, states));

    const int spacing = subject().spacingMs;
    const auto pressed = Clock::now();
    for (int press = 0; press < 2; ++press) {
        pressButton(connection(), window, Button1);
        releaseButton(connection(), window, Button1);
        std::this_thread::sleep_for(std::chrono::milliseconds(spacing / 2));
    }
    const auto times =
        watchAnimation(states, 2 * sweeps, pressed, std::chrono::milliseconds(sweeps * spacing + 5000));
    ASSERT_GE(times.reached, 0) << 2 * sweeps << " sweeps never showed";
    EXPECT_LE(times.reached, sweeps * spacing + spacing + 2000) << "both animations run side by side";
}

TEST_P(Programs, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-12-24 18:00:00", 0, states));
    requestClose(connection(), window);
    ASSERT_TRUE(program->waitForExit(5s)) << "still running 5 s after WM_DELETE_WINDOW";
    EXPECT_TRUE(WIFEXITED(program->status)) << "status " << program->status;
    EXPECT_EQ(WEXITSTATUS(program->status), 0);
}

TEST_P(Programs, WithoutAnXServerItEndsWithTheToolkitsMessage)
{
    expectSilence = false;
    for (const char* display : {"", ":4711"}) {
        Launch launch;
        launch.path = subject().path;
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

INSTANTIATE_TEST_SUITE_P(Both, Programs, ::testing::ValuesIn(PROGRAMS),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return replaceAll(info.param.name, '-', '_');
                         });

} // namespace
