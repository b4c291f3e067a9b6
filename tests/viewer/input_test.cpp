// Mouse input: a right press sweeps once and asks for a redraw; a left press registers an animation
// of ANIMATION_SWEEPS one-shot timers, each carrying the temperature; everything else does nothing.
// Every test follows the values the build gave.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "ising.h"
#include "test_seed.h"
#include "viewer.h"
#include "viewer_fixture.h"

namespace {

// The lattice and the next generator output after `sweeps` sweeps at `temperature` from TEST_SEED's fill.
struct ModelState {
    Lattice lattice;
    int nextOutput;
};

// This rebuilds the live lattice and generator to get its answer, so a test must store its own
// result with current() before calling it.
ModelState expectedAfter(int sweeps, int temperatureOfSweeps)
{
    Lattice lattice = latticeAfter(TEST_SEED, temperatureOfSweeps, sweeps);
    // latticeAfter() leaves the generator where the last sweep did, so the next draw belongs to
    // that state.
    return {lattice, nextRandom()};
}

// Reading the state takes one draw, so a second call would not give the same nextOutput. The rows
// are read first, as the order in the braces guarantees.
ModelState current() { return {latticeRows(), nextRandom()}; }

class Input : public ViewerTest {
  protected:
    void SetUp() override
    {
        // The base set-up runs first and the seeded fill last, so each test starts from the same
        // state that expectedAfter() counts its sweeps from.
        ViewerTest::SetUp();
        seedRandom(TEST_SEED);
        randomizeSpins();
    }
};

struct PressCase {
    const char* name;
    int button;
    int state;
    // Sweeps made during the press itself. With 0 the lattice must be unchanged and no random
    // number drawn.
    int sweeps;
    int redisplays;
    int timers;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class MousePress : public Input, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MousePress, DoesWhatTheButtonIsFor)
{
    const PressCase& c = GetParam();
    mouse(c.button, c.state, 120, 45);
    // The counts and the model's state are all taken before expectedAfter() replaces the lattice.
    const int timers = static_cast<int>(recording.timers.size());
    const int redisplays = recording.redisplayRequests;
    const ModelState got = current();
    const ModelState expected = expectedAfter(c.sweeps, temperature);
    EXPECT_EQ(got.lattice, expected.lattice) << c.name << ": expected " << c.sweeps << " sweeps";
    EXPECT_EQ(got.nextOutput, expected.nextOutput) << c.name << ": expected " << c.sweeps << " sweeps";
    EXPECT_EQ(redisplays, c.redisplays) << c.name;
    EXPECT_EQ(timers, c.timers) << c.name;
}

// A left press expects 0 sweeps because the recorder only stores timers and never fires them. Its
// work shows in the timer count alone.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MousePress,
    ::testing::Values(PressCase{"LeftPress", GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0, ANIMATION_SWEEPS},
                      PressCase{"RightPress", GLUT_RIGHT_BUTTON, GLUT_DOWN, 1, 1, 0},
                      PressCase{"MiddlePress", GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0, 0},
                      PressCase{"LeftRelease", GLUT_LEFT_BUTTON, GLUT_UP, 0, 0, 0},
                      PressCase{"RightRelease", GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0, 0},
                      PressCase{"MiddleRelease", GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0, 0},
                      PressCase{"WheelUp", 3, GLUT_DOWN, 0, 0, 0},
                      PressCase{"WheelDown", 4, GLUT_DOWN, 0, 0, 0},
                      PressCase{"ExtraButton", 7, GLUT_DOWN, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(Input, LeftPressRegistersTimersAtWholeSpacingsFromThePress)
{
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    ASSERT_EQ(recording.timers.size(), static_cast<std::size_t>(ANIMATION_SWEEPS));
    for (int k = 0; k < ANIMATION_SWEEPS; ++k) {
        const RecordedTimer& t = recording.timers[k];
        // Delays count from the press, not from the timer before, and the first is one full
        // spacing, not zero. With a spacing of 50 ms and 100 sweeps they run 50, 100, ... 5000.
        EXPECT_EQ(t.delayMs, static_cast<unsigned int>((k + 1) * SWEEP_SPACING_MS)) << "timer " << k;
        EXPECT_EQ(t.callback, &sweepTimer) << "timer " << k;
        EXPECT_EQ(t.value, temperature) << "timer " << k;
    }
}

TEST_F(Input, TheAnimationsTimersMakeOneSweepAndOneRedrawEach)
{
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // The second press comes before any timer has fired, so the two animations overlap and neither
    // may replace the other.
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    const std::size_t both = 2 * ANIMATION_SWEEPS;
    ASSERT_EQ(recording.timers.size(), both);
    // Fire them as the toolkit would: in order of due time, no timer registering another.
    const std::vector<RecordedTimer> due = recording.timers;
    // Timers of equal delay from both presses fire in turn: with 100 sweeps the indices go 0, 100,
    // 1, 101 and so on. The list is a copy, so a callback that registered a timer could not
    // disturb the loop and would be caught by the size check after it.
    for (int round = 0; round < ANIMATION_SWEEPS; ++round)
        for (int press = 0; press < 2; ++press)
            due[press * ANIMATION_SWEEPS + round].callback(due[press * ANIMATION_SWEEPS + round].value);
    EXPECT_EQ(recording.timers.size(), both) << "a timer must not register another";
    EXPECT_EQ(recording.redisplayRequests, 2 * ANIMATION_SWEEPS);
    const ModelState got = current();
    // Both animations act on the same lattice and generator, so together they must equal one
    // unbroken run of twice as many sweeps.
    const ModelState expected = expectedAfter(2 * ANIMATION_SWEEPS, temperature);
    EXPECT_EQ(got.lattice, expected.lattice);
    EXPECT_EQ(got.nextOutput, expected.nextOutput);
}

TEST_F(Input, ScheduleSweepsSpacesAnyCountFromNow)
{
    // Three sweeps at a spacing of 7 ms fall due at 7, 14 and 21 ms. No redraw is requested yet,
    // since that is left to each timer when it fires.
    scheduleSweeps(3, 7);
    ASSERT_EQ(recording.timers.size(), 3u);
    EXPECT_EQ(recording.timers[0].delayMs, 7u);
    EXPECT_EQ(recording.timers[1].delayMs, 14u);
    EXPECT_EQ(recording.timers[2].delayMs, 21u);
    for (const RecordedTimer& t : recording.timers)
        EXPECT_EQ(t.value, temperature);
    EXPECT_EQ(recording.redisplayRequests, 0);
}

TEST_F(Input, SweepTimerSweepsAtTheTemperatureItCarries)
{
    // Chosen to differ from the build's own temperature, so that a timer using the global value
    // and not its argument would be found out: a build at 1 carries 300, any other carries 1.
    const int carried = temperature == 1 ? 300 : 1;
    ASSERT_NE(expectedAfter(1, carried).lattice, expectedAfter(1, temperature).lattice)
        << "the two temperatures must give different lattices for this check to mean anything";
    // The check above ran expectedAfter() twice and left its lattice behind, so the starting fill
    // is made again.
    seedRandom(TEST_SEED);
    randomizeSpins();
    sweepTimer(carried);
    const ModelState got = current();
    const ModelState expected = expectedAfter(1, carried);
    EXPECT_EQ(got.lattice, expected.lattice);
    EXPECT_EQ(got.nextOutput, expected.nextOutput);
    EXPECT_EQ(recording.redisplayRequests, 1);
}

} // namespace
