// The end-to-end tests' fixture for one program in its own X server, however the test starts it.
#include "program_runner.h"

#include <thread>

#include "ising.h"

using namespace std::chrono_literals;

// Launches a program on the fixture's own X server, finds its window, and holds what the window
// shows against lattices computed with the model. A start pinned to a known second gives the seed,
// the seed gives the list of expected lattices, and the two scenario methods then click and
// compare pictures with that list. start must have set the window before the methods that grab or
// click are used. Those that use ASSERT merely return on failure, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ProgramRunner::start(Launch launch)
{
    launch.display = server.display;
    program = std::make_unique<RunningProgram>(launch);
    const std::string title = titleToFind();
    window = waitForWindow(connection(), *program, startTimes.window, title);
    // Recorded before the assertions, which leave this method on failure, so that a fixture's
    // TearDown can still tell an early end from a later one.
    endedBeforeItsWindow = program->exited;
    ASSERT_FALSE(program->exited) << subject.name << " ended before opening its window, with "
                                  << program->howItEnded() << "; stderr: " << program->errors();
    ASSERT_NE(window, 0u) << subject.name << " opened no window" << (title.empty() ? "" : " titled " + title)
                          << "; stderr: " << program->errors();
}

void ProgramRunner::startPinned(const std::string& fakeStart, int sweeps, std::vector<Lattice>& states)
{
    const auto launched = Clock::now();
    ASSERT_NO_FATAL_FAILURE(start(launchAt(fakeStart)));
    const std::uint32_t pinned = epochOf(fakeStart);
    // The range is a single second unless the clock runs on. With a pin at second 1000 and a
    // window after 3.4 s, the cast drops the fraction and the range is 1000 to 1003.
    std::uint32_t last = pinned;
    if (startTimes.clockRunsOnBeforeTheSeed)
        last += static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - launched).count());
    shownSecond = expectFillOfASecond(pinned, last, startTimes.firstPicture, "the first picture");
    // expectFillOfASecond reports a miss without a fatal failure and returns 0; this stops the
    // test before a history is built from a seed that was never shown.
    ASSERT_NE(shownSecond, 0u);
    states = latticeHistory(shownSecond, subject.temperature, sweeps);
}

std::uint32_t ProgramRunner::expectFillOfASecond(std::uint32_t first, std::uint32_t last,
                                                 std::chrono::milliseconds timeout, const std::string& what)
{
    std::vector<Lattice> fills;
    // Each fill is computed once, before the polling starts, so the loop below has just pictures
    // to compare.
    for (std::uint32_t second = first; second <= last; ++second)
        fills.push_back(latticeAfter(second, subject.temperature, 0));
    std::string differences = "no picture"; // from the fill for `first`
    const auto deadline = Clock::now() + timeout;
    // The check comes after the first pass, so even a timeout of zero looks at the window once.
    do {
        const Picture picture = grab(connection(), window);
        for (std::uint32_t k = 0; k < fills.size(); ++k) {
            const std::string found = comparePicture(picture, fills[k], SPIN_ARRAY_SIZE);
            if (found.empty())
                return first + k;
            // One set of differences is kept, that for the first second, since a list for each
            // candidate would swamp the message.
            if (k == 0)
                differences = found;
        }
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < deadline);
    ADD_FAILURE() << what << " is not the fill for "
                  << (first == last
                          ? "the second " + std::to_string(first)
                          : "any second from " + std::to_string(first) + " to " + std::to_string(last))
                  << "; it differs from the fill for " << first << ": " << differences;
    return 0;
}

bool ProgramRunner::expectPicture(const Lattice& expected, std::chrono::milliseconds timeout,
                                  const std::string& what)
{
    std::string differences;
    if (waitForPicture(connection(), window, expected, timeout, differences))
        return true;
    ADD_FAILURE() << what << ": the window does not show the expected lattice: " << differences;
    return false;
}

void ProgramRunner::expectUnchanged(const Lattice& expected, std::chrono::milliseconds duration,
                                    const std::string& what)
{
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) {
        const std::string differences = comparePicture(grab(connection(), window), expected, SPIN_ARRAY_SIZE);
        ASSERT_EQ(differences, "") << what << " changed the picture";
        std::this_thread::sleep_for(10ms);
    }
}

void ProgramRunner::click(unsigned int button)
{
    pressButton(connection(), window, button);
    releaseButton(connection(), window, button);
}

void ProgramRunner::expectRightPressesAloneToSweep(const std::string& fakeStart)
{
    std::vector<Lattice> states;
    // Two sweeps give states[0] to states[2]: the fill and the lattice after each of the two right
    // presses.
    ASSERT_NO_FATAL_FAILURE(startPinned(fakeStart, 2, states));

    click(Button2);
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[0], 400ms, "a middle press and release"));
    click(Button4);
    click(Button5);
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[0], 400ms, "the wheel"));

    // Press and release are sent apart here, so a sweep caused by the release would show as a
    // change from states[1] instead of blending into the click.
    pressButton(connection(), window, Button3);
    expectPicture(states[1], 3s, "one right press");
    releaseButton(connection(), window, Button3);
    ASSERT_NO_FATAL_FAILURE(expectUnchanged(states[1], 400ms, "a right release"));

    // Idle between presses: no timer runs, so the program sleeps in the toolkit's loop.
    const long ticksBefore = program->cpuTicks();
    std::this_thread::sleep_for(1500ms);
    EXPECT_LE(program->cpuTicks() - ticksBefore, 2) << "CPU ticks used in 1.5 s with nothing to do";

    // Had anything above swept unseen, the generator would be off and this would not match.
    click(Button3);
    expectPicture(states[2], 3s, "a second right press");
}

void ProgramRunner::expectAnimationsOnTime(int presses, const std::string& fakeStart)
{
    const int sweeps = presses * subject.animationSweeps;
    const int spacing = subject.spacingMs;
    const int animationMs = subject.animationSweeps * spacing; // one animation's sweeps take this long
    std::vector<Lattice> states;
    // The ten lattices past the last expected one let watchAnimation name an animation that runs
    // on, instead of finding a lattice it does not know.
    ASSERT_NO_FATAL_FAILURE(startPinned(fakeStart, sweeps + 10, states));

    const auto pressed = Clock::now();
    for (int press = 0; press < presses; ++press) {
        // Half a spacing puts the second click before the first animation's first sweep is due, so
        // the two overlap from the start.
        if (press > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(spacing / 2));
        click(Button1);
    }
    // The watch goes on for three spacings and 400 ms after the last sweep, long enough for a
    // further timer tick to show itself.
    const AnimationWatch watch = watchAnimation(connection(), window, states, sweeps, pressed,
                                                std::chrono::milliseconds(animationMs + 5000),
                                                std::chrono::milliseconds(3 * spacing + 400));
    EXPECT_EQ(watch.failure, "");
    ASSERT_GE(watch.reached, 0) << sweeps << " sweeps never showed";
    EXPECT_GE(watch.firstChange, spacing * 8 / 10) << "the first sweep must wait one spacing";
    EXPECT_GE(watch.reached, animationMs - 20) << sweeps << " sweeps came too early";
    // With 30 sweeps 100 ms apart and two presses, the 60th sweep must show between 2980 and 5100
    // ms. Animations played one after the other would need about 6000 ms and fail.
    EXPECT_LE(watch.reached, animationMs + (presses - 1) * spacing + 2000)
        << sweeps << " sweeps came too late" << (presses > 1 ? ": the animations must run side by side" : "");
}
