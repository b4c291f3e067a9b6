// Runs a program in its own Xvfb server and looks at it as a person would.
#include "x_harness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ising.h"

// Runs an Xvfb server and a program under test as child processes, and works the program through X
// requests and simulated input. XServer comes first, because its display name goes into the launch
// and its connection serves the window functions. waitForWindow finds the window, the button
// functions act on it, and grab turns what is on screen into a Picture. comparePicture checks
// every visible pixel it can place in a cell, while readLattice samples one pixel per cell so that
// watchAnimation can follow a running animation. Waiting is done by polling against a deadline.
extern char** environ;

namespace {

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// listed and being queried, so errors are dropped here and the callers go by the return values.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Runs in a forked child. _exit skips the exit handlers and stdio buffers copied from the test
// process, which would otherwise run or be flushed twice.
[[noreturn]] void childFailed(const char* what)
{
    const std::string message = std::string("e2e harness: ") + what + ": " + std::strerror(errno) + "\n";
    (void)!write(2, message.data(), message.size());
    _exit(127);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string temporaryFile(const char* what)
{
    // mkstemp writes the final name over the X's in place, so it needs a writable buffer, and it
    // creates the file. The caller has to unlink it.
    std::string name = std::string("/tmp/ising-e2e-") + what + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    close(fd);
    return name;
}

} // namespace

// Xvfb picks a free display itself and reports the number through a pipe, so tests running at the
// same time need not agree on numbers.
XServer::XServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
        close(pipeFds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // A descriptor from pipe() stays open across exec, so the server can be given its number
        // as text.
        const std::string fd = std::to_string(pipeFds[1]);
        execl(XVFB_PATH, "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
              "-noreset", static_cast<char*>(nullptr));
        childFailed("exec Xvfb");
    }
    // The parent's copy of the write end must go, or read would never report end of file when Xvfb
    // dies early.
    close(pipeFds[1]);
    std::string number;
    pollfd reader{pipeFds[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // The number may arrive in pieces, and the newline marks it as complete: a lone "1" could be
    // the start of "12".
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
        // The short poll brings the loop back to its deadline even while the server writes
        // nothing.
        if (poll(&reader, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    if (number.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb did not report its display number");
    // The text "7\n" becomes the display name ":7".
    display = ":" + number.substr(0, number.find('\n'));
    // Xlib keeps one handler for the whole process, so this covers each connection the test opens.
    XSetErrorHandler(ignoreXErrors);
    connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        throw std::runtime_error("cannot connect to Xvfb on " + display);
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(connection, &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("Xvfb has no XTest extension");
}

XServer::~XServer()
{
    // The connection is closed while the server still runs; Xlib treats a lost server as a fatal
    // input/output error and ends the process.
    if (connection != nullptr)
        XCloseDisplay(connection);
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Waiting after the signal reaps the child, so no zombie is left for each test.
        waitpid(pid, nullptr, 0);
    }
}

// Environment and argument lists are built in full before the fork, which leaves the child just
// the directory, the redirections and the exec.
RunningProgram::RunningProgram(const Launch& launch)
{
    outputPath = temporaryFile("stdout");
    errorPath = temporaryFile("stderr");

    // The test's own environment, less what this launch decides for itself.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        bool decidedHere = false;
        // "FAKETIME" stands without an equals sign so that it also matches longer names such as
        // FAKETIME_DONT_FAKE_MONOTONIC.
        for (const char* prefix : {"DISPLAY=", "LD_PRELOAD=", "FAKETIME", "TZ="})
            decidedHere = decidedHere || entry.rfind(prefix, 0) == 0;
        // The prefix runs up to and including the equals sign: a given "A=1" removes an inherited
        // "A=2" but leaves "AB=3". Each given entry therefore needs an equals sign.
        for (const std::string& given : launch.environment)
            decidedHere = decidedHere || entry.rfind(given.substr(0, given.find('=') + 1), 0) == 0;
        if (!decidedHere)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
    // With an empty display the variable is absent altogether, as the inherited one was dropped
    // above.
    if (!launch.display.empty())
        environment.push_back("DISPLAY=" + launch.display);
    if (!launch.fakeStart.empty()) {
        // Start-at form: the calendar clock starts there and runs on; the monotonic clock is left alone.
        environment.push_back(std::string("LD_PRELOAD=") + FAKETIME_LIBRARY);
        environment.push_back("FAKETIME=" + launch.fakeStart);
        environment.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
        environment.push_back("TZ=UTC");
    }
    // These pointers lead into the strings of environment, which must not grow or change from here
    // until the exec.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {launch.path};
    arguments.insert(arguments.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The directory is changed before the exec, so a relative path such as ./name is resolved
        // there; execve does not search PATH. The output files have absolute names and are not
        // affected.
        if (!launch.workingDirectory.empty() && chdir(launch.workingDirectory.c_str()) != 0)
            childFailed("chdir");
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errorPath.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0)
            childFailed("open");
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. Descriptor 2 is the error file by now, so errors()
        // returns the message.
        childFailed("exec");
    }
}

RunningProgram::~RunningProgram()
{
    // Once exited is set the process has been reaped and its number may belong to another one, so
    // it must not be signalled.
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    unlink(outputPath.c_str());
    unlink(errorPath.c_str());
}

// Polls without blocking and tests for the exit before the deadline, so a timeout of 0 checks
// once. After the exit has been seen, waitpid is not called again and status keeps its value.
bool RunningProgram::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!exited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exited;
}

std::string RunningProgram::output() const { return readFile(outputPath); }
std::string RunningProgram::errors() const { return readFile(errorPath); }

std::string RunningProgram::howItEnded() const
{
    if (!exited)
        return "still running";
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Sums the user and system time from /proc. The process must not have been reaped, since its entry
// disappears then.
long RunningProgram::cpuTicks() const
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in field 2 may itself hold spaces or parentheses, so counting starts behind
    // the last ")". Skipping that and a space makes the next word field 3; fields 14 and 15 are
    // the two times.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14)
            user = std::stol(field);
        if (k == 15)
            system = std::stol(field);
    }
    return user + system;
}

std::string replaceAll(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

// Reads the date as UTC, which matches the TZ=UTC a pinned launch sets. Text that does not yield
// all six numbers throws.
std::uint32_t epochOf(const std::string& fakeStart)
{
    std::tm parts{};
    if (std::sscanf(fakeStart.c_str(), "@%d-%d-%d %d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6)
        throw std::runtime_error("not a start-at time: " + fakeStart);
    // tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return static_cast<std::uint32_t>(timegm(&parts));
}

// The inverse of epochOf: second 0 gives "@1970-01-01 00:00:00".
std::string fakeStartAt(std::uint32_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "@%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

Window waitForWindow(Display* display, RunningProgram& program, std::chrono::milliseconds timeout,
                     const std::string& title)
{
    const auto deadline = Clock::now() + timeout;
    // The zero timeout makes this a mere look at whether the program has ended, and it also sets
    // exited. Both an early end and a timeout return 0, and the caller tells them apart by that
    // flag.
    while (Clock::now() < deadline && !program.waitForExit(std::chrono::milliseconds(0))) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        // Just the root's direct children are listed, so a window nested inside another one is not
        // found.
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int k = 0; k < count && found == 0; ++k) {
                XWindowAttributes attributes;
                // A window exists before it is mapped, so one that is not yet viewable is passed
                // over and looked at again in the next round.
                if (XGetWindowAttributes(display, children[k], &attributes) &&
                    attributes.map_state == IsViewable &&
                    (title.empty() || windowTitle(display, children[k]) == title))
                    found = children[k];
            }
            // Xlib allocates the list, and it is null when the root has no children.
            if (children != nullptr)
                XFree(children);
        }
        if (found != 0)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// A window without a name, or one that is gone, gives an empty title.
std::string windowTitle(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// When nothing can be read the picture comes back with no pixels, which comparePicture and
// readLattice both test first. Its width and height are those of the whole window, while the
// pixels cover just the part on the screen.
Picture grab(Display* display, Window window)
{
    Picture picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return picture;
    int rootX = 0, rootY = 0;
    Window child;
    const Window root = DefaultRootWindow(display);
    XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child);
    picture.width = attributes.width;
    picture.height = attributes.height;
    // freeglut may place the window partly off the screen; read the part that is on it, from the root.
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int x0 = std::max(rootX, 0), y0 = std::max(rootY, 0);
    const int x1 = std::min(rootX + attributes.width, screenWidth);
    const int y1 = std::min(rootY + attributes.height, screenHeight);
    if (x1 <= x0 || y1 <= y0)
        return picture;
    XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0),
                              static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (image == nullptr)
        return picture;
    // left and top are the window coordinates of the first pixel read. A window 300 wide placed at
    // -10 has x0 = 0 and x1 = 290, hence left = 10 and a visible width of 290.
    picture.left = x0 - rootX;
    picture.top = y0 - rootY;
    picture.visibleWidth = x1 - x0;
    picture.visibleHeight = y1 - y0;
    picture.pixels.resize(static_cast<std::size_t>(picture.visibleWidth) * picture.visibleHeight);
    // Moves a colour mask down to bit 0 and scales the value to 0 … 255. For the mask 0xF800 the
    // shift is 11 and the mask becomes 31, so a full 31 gives 255. An empty mask gives 0 without
    // dividing by zero.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<std::uint32_t>(((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
    };
    for (int y = 0; y < picture.visibleHeight; ++y)
        for (int x = 0; x < picture.visibleWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels[static_cast<std::size_t>(y) * picture.visibleWidth + x] =
                channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return picture;
}

namespace {
// The X server delivers a simulated button event to the window under the pointer, so the pointer
// has to be over the window before each press and release.
void movePointerToMiddle(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
                          attributes.height / 2, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}
} // namespace

void pressButton(Display* display, Window window, unsigned int button)
{
    movePointerToMiddle(display, window);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    // XSync returns once the server has processed the event; the program may still have to react,
    // which is why callers poll the picture.
    XSync(display, False);
}

void releaseButton(Display* display, Window window, unsigned int button)
{
    movePointerToMiddle(display, window);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

// Sends the message by which a window manager asks a window to close, so the program gets to end
// by itself. With no event mask the server passes it to the client that created the window.
void requestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

namespace {

// Written as 0xRRGGBB, the form in which grab stores pixels, so that plain equality decides.
constexpr std::uint32_t RED = 0xFF0000, BLACK = 0x000000, WHITE = 0xFFFFFF;

// The cell a pixel centre falls in along one axis (-1 and side for the frame), or -2 when the centre lies
// within a hundredth of a pixel of an edge, where rounding may put it on either side.
int cellAlong(int pixel, int extent, int side)
{
    // The side is extended by one frame cell at each end. At 520 pixels and side 50 a cell is 10
    // pixels: pixel 0 gives -1, pixel 10 gives 0 and pixel 519 gives 50, the far frame.
    const double cells = side + 2;
    const double centre = pixel + 0.5;
    const double inCells = centre * cells / extent;
    // At 130 pixels a cell is 2.5 wide, so the centre of pixel 2 lies exactly on an edge and the
    // pixel is left undecided.
    const double nearestEdge = std::round(inCells) * extent / cells;
    if (std::fabs(centre - nearestEdge) < 0.01)
        return -2;
    return static_cast<int>(std::floor(inCells)) - 1;
}

std::string hex(std::uint32_t colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

} // namespace

// Returns an empty string for a match and otherwise a report. Just the visible part of the window
// is judged, so cells off the screen cannot count as wrong.
std::string comparePicture(const Picture& picture, const Lattice& lattice, int side)
{
    if (picture.pixels.empty())
        return "no picture could be read";
    std::map<std::pair<int, int>, std::string> wrongCells; // cell (or frame position) → first difference
    int wrongFrame = 0, wrongPixels = 0;
    std::string firstFrame;
    for (int y = picture.top; y < picture.top + picture.visibleHeight; ++y) {
        // Picture rows run from the top down while j grows upwards, so y is flipped: in a window
        // 520 high, row 519 becomes pixel 0 of the axis, the lower frame.
        const int j = cellAlong(picture.height - 1 - y, picture.height, side);
        for (int x = picture.left; x < picture.left + picture.visibleWidth; ++x) {
            const int i = cellAlong(x, picture.width, side);
            if (i == -2 || j == -2)
                continue;
            const bool inLattice = i >= 0 && i < side && j >= 0 && j < side;
            const std::uint32_t expected = !inLattice ? WHITE : lattice[i][j] == '+' ? RED : BLACK;
            const std::uint32_t got = picture.at(x, y);
            if (got == expected)
                continue;
            ++wrongPixels;
            const std::string what = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                     hex(got) + ", expected " + hex(expected);
            // emplace leaves an existing entry alone, so a cell that is wrong all over is reported
            // by its first pixel. Frame pixels are counted, and one is described.
            if (inLattice)
                wrongCells.emplace(std::make_pair(i, j), what);
            else if (wrongFrame++ == 0)
                firstFrame = what;
        }
    }
    if (wrongPixels == 0)
        return "";
    std::ostringstream report;
    report << wrongPixels << " pixels differ; " << wrongCells.size() << " cells";
    int listed = 0;
    for (const auto& [cell, what] : wrongCells) {
        // Twelve cells are written out at most; the count at the head of the report still covers
        // them all.
        if (listed++ == 12) {
            report << " …";
            break;
        }
        report << "\n  cell (" << cell.first << ", " << cell.second << "): " << what;
    }
    if (wrongFrame > 0)
        report << "\n  " << wrongFrame << " frame pixels, first " << firstFrame;
    return report.str();
}

// Returns false when there is no picture, a cell's middle is off the screen or its colour is
// neither red nor black. The lattice may then be partly filled, with '?' in the cells not reached.
bool readLattice(const Picture& picture, int side, Lattice& lattice)
{
    if (picture.pixels.empty())
        return false;
    lattice.assign(side, std::string(side, '?'));
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            // The 1.5 skips the frame cell and goes to the middle of cell i: at width 520 and side
            // 50, cell 0 is sampled at pixel 15 of its 10 … 19.
            const int x = static_cast<int>((i + 1.5) * picture.width / (side + 2));
            const int y = picture.height - 1 - static_cast<int>((j + 1.5) * picture.height / (side + 2));
            if (x < picture.left || x >= picture.left + picture.visibleWidth || y < picture.top ||
                y >= picture.top + picture.visibleHeight)
                return false;
            const std::uint32_t colour = picture.at(x, y);
            if (colour != RED && colour != BLACK)
                return false;
            lattice[i][j] = colour == RED ? '+' : '-';
        }
    }
    return true;
}

bool waitForPicture(Display* display, Window window, const Lattice& expected,
                    std::chrono::milliseconds timeout, std::string& differences)
{
    const auto deadline = Clock::now() + timeout;
    // The window is looked at once even with a timeout of zero, and differences describes the last
    // picture taken.
    do {
        differences = comparePicture(grab(display, window), expected, SPIN_ARRAY_SIZE);
        if (differences.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < deadline);
    return false;
}

// Follows the animation by looking up each picture's sweep count, and returns at the first picture
// that breaks the order. states must reach at least to index sweeps, and further if an overrun is
// to be recognised.
AnimationWatch watchAnimation(Display* display, Window window, const std::vector<Lattice>& states, int sweeps,
                              Clock::time_point pressed, std::chrono::milliseconds timeout,
                              std::chrono::milliseconds settle)
{
    std::map<Lattice, int> sweepsOf;
    // emplace keeps the first entry, so if two sweep counts have the same lattice, the lower one
    // is reported.
    for (int k = 0; k < static_cast<int>(states.size()); ++k)
        sweepsOf.emplace(states[k], k);
    const auto since = [pressed] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count();
    };
    AnimationWatch watch;
    int shown = 0;
    while (Clock::now() < pressed + timeout) {
        // After the last expected sweep the loop keeps looking for the settle time, so a sweep too
        // many is still noticed.
        if (watch.reached >= 0 && since() > watch.reached + settle.count())
            break;
        Lattice lattice;
        if (!readLattice(grab(display, window), SPIN_ARRAY_SIZE, lattice)) {
            watch.failure = "a picture during the animation shows a cell neither red nor black";
            return watch;
        }
        const auto found = sweepsOf.find(lattice);
        if (found == sweepsOf.end()) {
            watch.failure = "after " + std::to_string(shown) +
                            " sweeps the window shows a lattice that no number of sweeps up to " +
                            std::to_string(states.size() - 1) + " gives";
            return watch;
        }
        // Counts may jump ahead, since a sweep can come and go between two looks, but they must
        // not fall.
        if (found->second < shown) {
            watch.failure = "the picture went back from " + std::to_string(shown) + " to " +
                            std::to_string(found->second) + " sweeps";
            return watch;
        }
        if (found->second > sweeps) {
            watch.failure = "the animation went on to " + std::to_string(found->second) + " sweeps";
            return watch;
        }
        // A negative time means not seen yet, so each of the two times is set once, at the first
        // picture that qualifies.
        if (found->second > 0 && watch.firstChange < 0)
            watch.firstChange = since();
        if (found->second == sweeps && watch.reached < 0)
            watch.reached = since();
        shown = found->second;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop can also end by timeout before the last sweep. If the count is right, one full
    // comparison follows, because readLattice saw a single pixel of each cell and nothing of the
    // frame.
    if (shown != sweeps)
        watch.failure = "the animation stopped short at " + std::to_string(shown) + " sweeps";
    else if (const std::string differences =
                 comparePicture(grab(display, window), states[sweeps], SPIN_ARRAY_SIZE);
             !differences.empty())
        watch.failure =
            "the last picture is not the lattice after " + std::to_string(sweeps) + " sweeps: " + differences;
    return watch;
}
