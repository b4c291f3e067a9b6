// Start-up: seed from the clock and fill before the toolkit starts, then a single-buffered RGB window
// titled with the invocation path, the two callbacks, a white clear colour and the event loop.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <ctime>

#include "ising.h"
#include "viewer.h"
#include "viewer_fixture.h"

int isingMain(int argc, char** argv); // the program's main, renamed for this test

namespace {

using Startup = ViewerTest;

TEST_F(Startup, PreparesTheModelThenTheWindowInOrder)
{
    char program[] = "./ising-t300";
    char geometry[] = "-geometry";
    char size[] = "420x260";
    char* argv[] = {program, geometry, size, nullptr};
    const std::time_t before = std::time(nullptr);
    const int status = isingMain(3, argv);
    const std::time_t after = std::time(nullptr);
    const int nextAfterStart = nextRandom();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(recordedNames(),
              (std::vector<std::string>{"glutInit", "glutInitDisplayMode", "glutCreateWindow",
                                        "glutDisplayFunc", "glutMouseFunc", "glClearColor", "glutMainLoop"}));
    EXPECT_EQ(recording.argsSeenByToolkit,
              (std::vector<std::string>{"./ising-t300", "-geometry", "420x260"}));
    EXPECT_EQ(recording.calls.at(1).numbers, std::vector<double>{0}) << "GLUT_RGB | GLUT_SINGLE is 0";
    EXPECT_EQ(recording.calls.at(2).text, "./ising-t300");
    EXPECT_EQ(recording.displayCallback, &display);
    EXPECT_EQ(recording.mouseCallback, &mouse);
    EXPECT_EQ(recording.calls.at(5).numbers, (std::vector<double>{1, 1, 1, 1}));
    EXPECT_TRUE(recording.timers.empty()) << "nothing may move before the first press";
    EXPECT_EQ(recording.redisplayRequests, 0);

    // The lattice the toolkit found at its start is the fill for the clock's seconds at start-up,
    // and the generator has drawn exactly one number per site since.
    bool matched = false;
    for (std::time_t t = before; t <= after && !matched; ++t) {
        if (latticeAfter(static_cast<std::uint32_t>(t), temperature, 0) != recording.latticeAtToolkitInit)
            continue;
        matched = true;
        EXPECT_EQ(nextAfterStart, nextRandom()) << "start-up drew other numbers than the fill";
    }
    EXPECT_TRUE(matched) << "the lattice at toolkit start is not the fill for any second from " << before
                         << " to " << after;
}

} // namespace
