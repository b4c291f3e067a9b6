// Drawing: one GL_POLYGON per cell, red for +1 and black for -1, inside a white frame one cell wide,
// then a flush and no buffer swap.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "ising.h"
#include "test_seed.h"
#include "viewer.h"
#include "viewer_fixture.h"

namespace {

using Display = ViewerTest;

// Each string holds one value of the first index, so "+-" is the left column with red at the
// bottom and black above it. The expected list is one clear, four cells of seven calls each and
// one flush, 30 calls in all. The coordinates are multiples of 0.5, which doubles hold exactly, so
// they can be compared for equality.
TEST_F(Display, DrawsASmallLatticeWithExactlyTheseCalls)
{
    // Side 2: step = 2 / 4 = 0.5, so the cells span -0.5 … 0 and 0 … 0.5 on each axis; the first
    // index runs left to right, the second bottom to top.
    setLattice({"+-", "-+"});
    display();
    const std::vector<RecordedCall> expected = {
        {"glClear", {GL_COLOR_BUFFER_BIT}, ""},
        {"glBegin", {GL_POLYGON}, ""},
        {"glColor3d", {1, 0, 0}, ""},
        {"glVertex2d", {-0.5, -0.5}, ""},
        {"glVertex2d", {0, -0.5}, ""},
        {"glVertex2d", {0, 0}, ""},
        {"glVertex2d", {-0.5, 0}, ""},
        {"glEnd", {}, ""},
        {"glBegin", {GL_POLYGON}, ""},
        {"glColor3d", {0, 0, 0}, ""},
        {"glVertex2d", {-0.5, 0}, ""},
        {"glVertex2d", {0, 0}, ""},
        {"glVertex2d", {0, 0.5}, ""},
        {"glVertex2d", {-0.5, 0.5}, ""},
        {"glEnd", {}, ""},
        {"glBegin", {GL_POLYGON}, ""},
        {"glColor3d", {0, 0, 0}, ""},
        {"glVertex2d", {0, -0.5}, ""},
        {"glVertex2d", {0.5, -0.5}, ""},
        {"glVertex2d", {0.5, 0}, ""},
        {"glVertex2d", {0, 0}, ""},
        {"glEnd", {}, ""},
        {"glBegin", {GL_POLYGON}, ""},
        {"glColor3d", {1, 0, 0}, ""},
        {"glVertex2d", {0, 0}, ""},
        {"glVertex2d", {0.5, 0}, ""},
        {"glVertex2d", {0.5, 0.5}, ""},
        {"glVertex2d", {0, 0.5}, ""},
        {"glEnd", {}, ""},
        {"glFlush", {}, ""},
    };
    // The size has to match before the loop, which indexes the recorded calls by the expected
    // count.
    ASSERT_EQ(recording.calls.size(), expected.size()) << ::testing::PrintToString(recordedNames());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(recording.calls[k].name, expected[k].name) << "call " << k;
        EXPECT_EQ(recording.calls[k].numbers, expected[k].numbers) << "call " << k << " " << expected[k].name;
    }
}

// A cell's quad as read back from the calls: its colour and two opposite corners, (x0, y0) and (x1, y1).
struct Quad {
    double red, green, blue;
    double x0, y0, x1, y1;
};

// Reads each cell at fixed distances from its glBegin: the colour one call later, the first vertex
// two later and the third vertex, the opposite corner, four later. It relies on the seven-call
// pattern that the other tests check.
std::vector<Quad> quadsOf(const std::vector<RecordedCall>& calls)
{
    std::vector<Quad> quads;
    // The glEnd of a cell is six calls after its glBegin, so this bound keeps all reads inside the
    // list. Adding to k, not subtracting from the size, avoids unsigned wrap-around on a short
    // list.
    for (std::size_t k = 0; k + 6 < calls.size(); ++k) {
        if (calls[k].name != "glBegin")
            continue;
        const auto& c = calls[k + 1].numbers;
        const auto& v0 = calls[k + 2].numbers;
        const auto& v2 = calls[k + 4].numbers;
        // at() throws if a call has fewer numbers than expected, which GoogleTest reports as a
        // failure, where plain indexing would read past the end.
        quads.push_back({c.at(0), c.at(1), c.at(2), v0.at(0), v0.at(1), v2.at(0), v2.at(1)});
    }
    return quads;
}

TEST_F(Display, TilesTheFullLatticeInsideAOneCellFrame)
{
    constexpr int N = SPIN_ARRAY_SIZE;
    constexpr std::size_t CELLS = N * N;
    seedRandom(TEST_SEED);
    randomizeSpins();
    display();
    // At side 50 this is 2 + 2500 * 7 = 17502 calls.
    ASSERT_EQ(recording.calls.size(), 2u + CELLS * 7u);
    EXPECT_EQ(recording.calls.front().name, "glClear");
    EXPECT_EQ(recording.calls.back().name, "glFlush");
    const std::vector<Quad> quads = quadsOf(recording.calls);
    ASSERT_EQ(quads.size(), CELLS);
    // N + 2 cells across the 2 units from -1 to 1: cell i spans 2 (i + 1) / (N + 2) - 1 … 2 (i + 2) / (N + 2)
    // - 1 (at side 50, (i + 1) / 26 - 1 … (i + 2) / 26 - 1).
    const auto edge = [](int k) { return 2.0 * k / (N + 2) - 1; };
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            // The cells must be drawn with the second index running fastest, which makes cell (i,
            // j) number i * N + j.
            const Quad& q = quads[i * N + j];
            const std::string where = "cell (" + std::to_string(i) + ", " + std::to_string(j) + ")";
            EXPECT_EQ(q.red, spins[i][j] == 1 ? 1.0 : 0.0) << where;
            EXPECT_EQ(q.green, 0.0) << where;
            EXPECT_EQ(q.blue, 0.0) << where;
            // A small tolerance allows the viewer to reach the same edge by different arithmetic,
            // such as repeated use of a rounded step.
            EXPECT_NEAR(q.x0, edge(i + 1), 1e-12) << where;
            EXPECT_NEAR(q.x1, edge(i + 2), 1e-12) << where;
            EXPECT_NEAR(q.y0, edge(j + 1), 1e-12) << where;
            EXPECT_NEAR(q.y1, edge(j + 2), 1e-12) << where;
            // Neighbouring cells share their edge to the last bit: no gap, no overlap.
            if (i + 1 < N) {
                // Here equality is exact: if a cell's far edge and its neighbour's near edge were
                // computed in ways that round differently, a thin gap or overlap could appear. The
                // last column has no neighbour to compare with.
                EXPECT_EQ(q.x1, quads[(i + 1) * N + j].x0) << where;
            }
            if (j + 1 < N) {
                EXPECT_EQ(q.y1, quads[i * N + j + 1].y0) << where;
            }
        }
    }
}

TEST_F(Display, EveryPolygonIsACounterClockwiseQuad)
{
    constexpr std::size_t CELLS = SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE;
    // With all spins down every cell has the same colour, black, so one expected value serves the
    // whole loop.
    setUniformLattice(SPIN_ARRAY_SIZE, -1);
    display();
    const auto& calls = recording.calls;
    ASSERT_EQ(calls.size(), 2u + CELLS * 7u) << "one clear, " << CELLS << " cells of 7 calls, one flush";
    // Starts after the clear, goes from one glBegin to the next, and stops before the final flush.
    for (std::size_t k = 1; k + 1 < calls.size(); k += 7) {
        ASSERT_EQ(calls[k].name, "glBegin") << "call " << k;
        ASSERT_EQ(calls[k].numbers, std::vector<double>{GL_POLYGON});
        ASSERT_EQ(calls[k + 1].name, "glColor3d");
        EXPECT_EQ(calls[k + 1].numbers, (std::vector<double>{0, 0, 0}));
        // The four corners in drawing order. Going right along the bottom edge and then up makes
        // the order counter-clockwise, as in (0, -0.5), (0.5, -0.5), (0.5, 0), (0, 0).
        const auto& a = calls[k + 2].numbers;
        const auto& b = calls[k + 3].numbers;
        const auto& c = calls[k + 4].numbers;
        const auto& d = calls[k + 5].numbers;
        ASSERT_EQ(calls[k + 6].name, "glEnd");
        // (x0, y0), (x1, y0), (x1, y1), (x0, y1)
        EXPECT_TRUE(a[1] == b[1] && b[0] == c[0] && c[1] == d[1] && d[0] == a[0] && b[0] > a[0] &&
                    c[1] > b[1])
            << "call " << k;
    }
}

TEST_F(Display, FlushesWithoutSwappingAndLeavesTheModelAlone)
{
    seedRandom(77u);
    randomizeSpins();
    const auto before = latticeRows();
    // Works out the output that follows the fill by dropping one draw per cell. This moves the
    // generator, so the seed and the fill are repeated below before anything is drawn.
    const int expectedNext = [] {
        seedRandom(77u);
        for (int k = 0; k < SPIN_ARRAY_SIZE * SPIN_ARRAY_SIZE; ++k) // the fill's draws
            nextRandom();
        return nextRandom();
    }();
    seedRandom(77u);
    randomizeSpins();
    display();
    // Drawing twice also shows that a second redraw of an unchanged lattice flushes once more and
    // still leaves the spins alone.
    display();
    EXPECT_EQ(latticeRows(), before);
    EXPECT_EQ(nextRandom(), expectedNext) << "drawing must not draw random numbers";
    int flushes = 0;
    for (const std::string& name : recordedNames()) {
        EXPECT_NE(name, "glutSwapBuffers");
        // A redraw request made while drawing would make the window redraw itself without end.
        EXPECT_NE(name, "glutPostRedisplay");
        flushes += name == "glFlush";
    }
    EXPECT_EQ(flushes, 2);
}

} // namespace
