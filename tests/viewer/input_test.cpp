// Mouse input: a right press sweeps once and asks for a redraw; a left press registers an animation
// of 100 one-shot timers, each carrying the temperature; everything else does nothing.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "ising.h"
#include "program_values.h"
#include "viewer.h"
#include "viewer_fixture.h"

namespace {

constexpr std::uint32_t SEED = 1767225600u;

// The lattice and the next generator output after `sweeps` sweeps at `temperature` from SEED's fill.
struct ModelState {
    Lattice lattice;
    int nextOutput;
};

ModelState expectedAfter(int sweeps, int temperatureOfSweeps)
{
    Lattice lattice = latticeAfter(SEED, temperatureOfSweeps, sweeps);
    return {lattice, nextRandom()};
}

ModelState current() { return {latticeRows(), nextRandom()}; }

class Input : public ViewerTest {
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        values = documentedValues();
        ASSERT_GT(values.temperature, 0) << "no documented values for " << ISING_PROGRAM;
        seedRandom(SEED);
        randomizeSpins();
    }
    ProgramValues values;
};

TEST_F(Input, ProgramIsBuiltWithItsDocumentedValues)
{
    EXPECT_EQ(temperature, values.temperature);
    EXPECT_EQ(SWEEP_SPACING_MS, values.spacingMs);
    EXPECT_EQ(ANIMATION_SWEEPS, 100);
}

struct PressCase {
    const char* name;
    int button;
    int state;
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
    const int timers = static_cast<int>(recording.timers.size());
    const int redisplays = recording.redisplayRequests;
    const ModelState got = current();
    const ModelState expected = expectedAfter(c.sweeps, values.temperature);
    EXPECT_EQ(got.lattice, expected.lattice) << c.name << ": expected " << c.sweeps << " sweeps";
    EXPECT_EQ(got.nextOutput, expected.nextOutput) << c.name << ": expected " << c.sweeps << " sweeps";
    EXPECT_EQ(redisplays, c.redisplays) << c.name;
    EXPECT_EQ(timers, c.timers) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Buttons, MousePress,
                         ::testing::Values(PressCase{"LeftPress", GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0, 100},
                                           PressCase{"RightPress", GLUT_RIGHT_BUTTON, GLUT_DOWN, 1, 1, 0},
                                           PressCase{"MiddlePress", GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0, 0},
                                           PressCase{"LeftRelease", GLUT_LEFT_BUTTON, GLUT_UP, 0, 0, 0},
                                           PressCase{"RightRelease", GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0, 0},
                                           PressCase{"MiddleRelease", GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0, 0},
                                           PressCase{"WheelUp", 3, GLUT_DOWN, 0, 0, 0},
                                           PressCase{"WheelDown", 4, GLUT_DOWN, 0, 0, 0},
                                           PressCase{"ExtraButton", 7, GLUT_DOWN, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Input, LeftPressRegistersTimersAtWholeSpacingsFromThePress)
{
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    ASSERT_EQ(recording.timers.size(), 100u);
    for (int k = 0; k < 100; ++k) {
        const RecordedTimer& t = recording.timers[k];
        EXPECT_EQ(t.delayMs, static_cast<unsigned int>((k + 1) * values.spacingMs)) << "timer " << k;
        EXPECT_EQ(t.callback, &sweepTimer) << "timer " << k;
        EXPECT_EQ(t.value, values.temperature) << "timer " << k;
    }
}

TEST_F(Input, TheAnimationsTimersMakeOneSweepAndOneRedrawEach)
{
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    ASSERT_EQ(recording.timers.size(), 200u);
    // Fire them as the toolkit would: in order of due time, no timer registering another.
    const std::vector<RecordedTimer> due = recording.timers;
    for (int round = 0; round < 100; ++round)
        for (int press = 0; press < 2; ++press)
            due[press * 100 + round].callback(due[press * 100 + round].value);
    EXPECT_EQ(recording.timers.size(), 200u) << "a timer must not register another";
    EXPECT_EQ(recording.redisplayRequests, 200);
    const ModelState got = current();
    const ModelState expected = expectedAfter(200, values.temperature);
    EXPECT_EQ(got.lattice, expected.lattice);
    EXPECT_EQ(got.nextOutput, expected.nextOutput);
}

TEST_F(Input, ScheduleSweepsSpacesAnyCountFromNow)
{
    scheduleSweeps(3, 7);
    ASSERT_EQ(recording.timers.size(), 3u);
    EXPECT_EQ(recording.timers[0].delayMs, 7u);
    EXPECT_EQ(recording.timers[1].delayMs, 14u);
    EXPECT_EQ(recording.timers[2].delayMs, 21u);
    for (const RecordedTimer& t : recording.timers)
        EXPECT_EQ(t.value, values.temperature);
    EXPECT_EQ(recording.redisplayRequests, 0);
}

TEST_F(Input, SweepTimerSweepsAtTheTemperatureItCarries)
{
    const int carried = values.temperature == 1 ? 300 : 1;
    ASSERT_NE(expectedAfter(1, carried).lattice, expectedAfter(1, values.temperature).lattice)
        << "the two temperatures must give different lattices for this check to mean anything";
    seedRandom(SEED);
    randomizeSpins();
    sweepTimer(carried);
    const ModelState got = current();
    const ModelState expected = expectedAfter(1, carried);
    EXPECT_EQ(got.lattice, expected.lattice);
    EXPECT_EQ(got.nextOutput, expected.nextOutput);
    EXPECT_EQ(recording.redisplayRequests, 1);
}

} // namespace
