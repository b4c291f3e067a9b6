// A program built for Windows, run under wine in a real X server: its first picture for the pinned
// second, its title, a right press, the timed animation of a left press, the same lattice as the Linux
// program shows for the same second, and nothing written but freeglut's one notice under wine. Built
// once per program, with that program's values.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <sstream>
#include <thread>

#include "ising.h"
#include "x_harness.h"

using namespace std::chrono_literals;

namespace {

struct Program {
    const char* name;
    const char* windowsPath; // the .exe file, absolute
    const char* linuxPath;   // the same program built for Linux, absolute
    int temperature;         // energy units
    int spacingMs;           // between animation sweeps
    int animationSweeps;     // one left press plays them
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// The program under test, with the values its build target gave it.
const Program PROGRAMS[] = {{ISING_PROGRAM, ISING_WINDOWS_PROGRAM_PATH, ISING_PROGRAM_PATH, ISING_TEMPERATURE,
                             ISING_SWEEP_SPACING_MS, ISING_ANIMATION_SWEEPS}};
// A wine server's first start takes a second or so, more on a busy machine; the first picture follows
// the window at once.
constexpr auto START_TIMEOUT = 30s;
constexpr auto FIRST_PICTURE_TIMEOUT = 10s;

// The path wine hands a Windows program that it starts from a Linux path: drive Z: is the root.
std::string windowsFormOf(const std::string& path) { return replaceAll("Z:" + path, '/', '\\'); }

long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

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

class WindowsPrograms : public ::testing::TestWithParam<Program> {
  protected:
    XServer server;
    std::unique_ptr<RunningProgram> program;
    Window window = 0;
    std::uint32_t shownSecond = 0; // the calendar second whose fill the first picture showed

    Display* connection() { return server.connection; } // to the test's own X server
    const Program& subject() { return GetParam(); }
    std::string title() { return windowsFormOf(subject().windowsPath); }

    // Starts the .exe under wine with the calendar clock pinned at `fakeStart`. No wine server runs
    // before (each test ends its own), so the program starts one with its own environment, and the
    // server's clock, which wine programs may take the time of day from, is pinned with it.
    void start(const std::string& fakeStart)
    {
        // wine under its launcher, which lays the address space out as wine needs it.
        std::vector<std::string> command = wordsOf(WINE_LAUNCHER);
        command.push_back(WINE_PATH);
        command.push_back(subject().windowsPath);
        Launch launch;
        launch.path = command.front();
        launch.args.assign(command.begin() + 1, command.end());
        launch.display = server.display;
        launch.fakeStart = fakeStart;
        // File times are left alone by the pinned clock: wine compares them to tell whether the
        // prefix needs updating, which would take seconds and say so.
        launch.environment = wineEnvironment();
        launch.environment.push_back("NO_FAKE_STAT=1");
        program = std::make_unique<RunningProgram>(launch);
        window = waitForWindow(connection(), *program, START_TIMEOUT, title());
        ASSERT_FALSE(program->exited) << subject().name << " ended before opening its window, with "
                                      << program->howItEnded() << "; stderr: " << program->errors();
        ASSERT_NE(window, 0u) << subject().name << " opened no window titled " << title()
                              << "; stderr: " << program->errors();
    }

    // Starts the program pinned at `fakeStart` and waits for its first picture: the fill for the
    // pinned second or, as wine's start can take more than a second on a busy machine, for one of the
    // seconds that passed on the pinned clock until the window showed. Sets shownSecond and gives the
    // lattices after 0 … `sweeps` sweeps from that fill.
    void startPinned(const std::string& fakeStart, int sweeps, std::vector<Lattice>& states)
    {
        const auto launched = Clock::now();
        ASSERT_NO_FATAL_FAILURE(start(fakeStart));
        const std::uint32_t pinned = epochOf(fakeStart);
        const auto last = pinned + static_cast<std::uint32_t>(millisecondsSince(launched) / 1000);
        std::vector<Lattice> fills;
        for (std::uint32_t second = pinned; second <= last; ++second)
            fills.push_back(latticeAfter(second, subject().temperature, 0));
        const auto deadline = Clock::now() + FIRST_PICTURE_TIMEOUT;
        std::string differences = "no picture";
        while (!differences.empty() && Clock::now() < deadline) {
            const Picture picture = grab(connection(), window);
            for (std::uint32_t k = 0; k < fills.size() && !differences.empty(); ++k) {
                differences = comparePicture(picture, fills[k], SPIN_ARRAY_SIZE);
                shownSecond = pinned + k;
            }
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(differences, "") << "the first picture is not the fill for any second from the pinned "
                                   << pinned << " to " << last;
        states = latticeHistory(shownSecond, subject().temperature, sweeps);
    }

    // Nothing on stdout, and on stderr only the notice freeglut under wine (not on Windows itself)
    // writes, with Windows' line ends: it finds no display device for the screen's size.
    void expectOnlyFreeglutsNotice()
    {
        EXPECT_EQ(program->output(), "") << subject().name << " wrote to stdout";
        const std::string notice =
            "freeglut (" + title() +
            "): fgPlatformInitialize: CreateDC failed, Screen size info may be "
            "incorrect\r\nThis is quite likely caused by a bad '-display' parameter\r\n";
        std::string errors = program->errors();
        if (errors.rfind(notice, 0) == 0)
            errors.erase(0, notice.size());
        EXPECT_EQ(errors, "") << subject().name << " wrote to stderr besides freeglut's notice";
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

TEST_P(WindowsPrograms, FirstPictureIsTheFillForThePinnedClocksSecondInAWindowTitledWithItsPath)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-02-02 02:02:02", 0, states));
    // The window was found by this title: the path wine started the program by, in Windows' form.
    EXPECT_EQ(windowTitle(connection(), window), title());
}

TEST_P(WindowsPrograms, RightPressSweepsOnce)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-03-14 15:09:26", 2, states));
    pressButton(connection(), window, Button3);
    std::string differences;
    EXPECT_TRUE(waitForPicture(connection(), window, states[1], 3s, differences))
        << "one right press: " << differences;
    releaseButton(connection(), window, Button3);
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(comparePicture(grab(connection(), window), states[1], SPIN_ARRAY_SIZE), "")
        << "a right release";
    // Had anything above swept unseen, the generator would be off and this would not match.
    pressButton(connection(), window, Button3);
    releaseButton(connection(), window, Button3);
    EXPECT_TRUE(waitForPicture(connection(), window, states[2], 3s, differences))
        << "a second right press: " << differences;
}

TEST_P(WindowsPrograms, LeftPressPlaysTheAnimationsSweepsOnTimeThenStops)
{
    const int sweeps = subject().animationSweeps;
    const int spacing = subject().spacingMs;
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-06-21 12:00:00", sweeps + 10, states));
    const auto pressed = Clock::now();
    pressButton(connection(), window, Button1);
    releaseButton(connection(), window, Button1);
    const AnimationWatch watch = watchAnimation(connection(), window, states, sweeps, pressed,
                                                std::chrono::milliseconds(sweeps * spacing + 5000),
                                                std::chrono::milliseconds(3 * spacing + 400));
    ASSERT_EQ(watch.failure, "");
    ASSERT_GE(watch.reached, 0) << sweeps << " sweeps never showed";
    EXPECT_GE(watch.firstChange, spacing * 8 / 10) << "the first sweep must wait one spacing";
    EXPECT_GE(watch.reached, sweeps * spacing - 20) << sweeps << " sweeps came too early";
    EXPECT_LE(watch.reached, sweeps * spacing + 2000) << sweeps << " sweeps came too late";
}

TEST_P(WindowsPrograms, ShowsTheSameLatticeAsTheLinuxProgramForTheSameSecond)
{
    std::vector<Lattice> states;
    ASSERT_NO_FATAL_FAILURE(startPinned("@2026-09-01 08:30:00", 1, states));
    Lattice windows[2];
    ASSERT_TRUE(readLattice(grab(connection(), window), SPIN_ARRAY_SIZE, windows[0]));
    pressButton(connection(), window, Button3);
    releaseButton(connection(), window, Button3);
    std::string differences;
    ASSERT_TRUE(waitForPicture(connection(), window, states[1], 3s, differences))
        << "a right press: " << differences;
    ASSERT_TRUE(readLattice(grab(connection(), window), SPIN_ARRAY_SIZE, windows[1]));
    expectOnlyFreeglutsNotice();
    program.reset();

    // The Linux program, pinned at the second the Windows one showed, in the same X server.
    Launch launch;
    launch.path = subject().linuxPath;
    launch.display = server.display;
    launch.fakeStart = fakeStartAt(shownSecond);
    RunningProgram native(launch);
    const Window linuxWindow = waitForWindow(connection(), native, START_TIMEOUT, subject().linuxPath);
    ASSERT_NE(linuxWindow, 0u) << "the Linux program opened no window; stderr: " << native.errors();
    ASSERT_TRUE(waitForPicture(connection(), linuxWindow, windows[0], 5s, differences))
        << "the Linux program's first picture differs from the Windows program's: " << differences;
    pressButton(connection(), linuxWindow, Button3);
    releaseButton(connection(), linuxWindow, Button3);
    EXPECT_TRUE(waitForPicture(connection(), linuxWindow, windows[1], 3s, differences))
        << "after a right press the Linux program's picture differs from the Windows program's: "
        << differences;
}

INSTANTIATE_TEST_SUITE_P(Program, WindowsPrograms, ::testing::ValuesIn(PROGRAMS),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return replaceAll(info.param.name, '-', '_');
                         });

} // namespace
