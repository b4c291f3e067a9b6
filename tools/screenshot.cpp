// Takes pictures of a program's real window in its own Xvfb for the documentation: a PNG after a
// number of right presses, or an animated GIF of the window after each of them, one frame per
// spacing between the program's animation sweeps. The program's temperature and spacing come from
// the programs' table the build writes (TABLE), under the program's file name.
//   screenshot png|gif TABLE PROGRAM SWEEPS WIDTHxHEIGHT OUT
#include <fcntl.h>
#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "program_table.h"
#include "test_seed.h"
#include "x_harness.h"

namespace {

const std::string FAKE_START = fakeStartAt(TEST_SEED); // the same pictures every time
constexpr auto PICTURE_TIMEOUT = std::chrono::seconds(10);
constexpr int GIF_LAST_FRAME_CENTISECONDS = 300;

// Converts the picture one row at a time to 8-bit RGB. Returns false if the file can't be opened,
// if libpng reports an error or if the final close fails.
bool writePng(const Picture& picture, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back to this point, so a failure in the png_ calls
    // below ends in this branch, which frees the structures and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.visibleWidth),
                 static_cast<png_uint_32>(picture.visibleHeight), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.visibleWidth) * 3);
    for (int y = 0; y < picture.visibleHeight; ++y) {
        for (int x = 0; x < picture.visibleWidth; ++x) {
            // Pixels are stored row after row as 0xRRGGBB, and each cast keeps the low eight bits:
            // 0xFF0000 becomes the bytes 255, 0, 0.
            const std::uint32_t colour =
                picture.pixels[static_cast<std::size_t>(y) * picture.visibleWidth + x];
            row[x * 3] = static_cast<png_byte>(colour >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(colour >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(colour);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a write error such as a full disk may only show
    // here.
    return std::fclose(file) == 0;
}

// An animated GIF of the frames, looping, in the three colours the window shows.
bool writeGif(const std::vector<Picture>& frames, int frameCentiseconds, const char* path)
{
    // The order fixes the indices used for the pixels below: 0 white, 1 red, 2 black. Grey at 3
    // fills the table to a power of two, as GIF needs, and stands for any other colour.
    const std::uint32_t palette[] = {0xFFFFFF, 0xFF0000, 0x000000, 0x808080};
    GifColorType colours[4];
    for (int k = 0; k < 4; ++k)
        colours[k] = {static_cast<GifByteType>(palette[k] >> 16), static_cast<GifByteType>(palette[k] >> 8),
                      static_cast<GifByteType>(palette[k])};
    // Opened here rather than by giflib, which would make the file readable by its owner alone.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int error = 0;
    GifFileType* gif = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &error);
    if (gif == nullptr)
        return false;
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // The first frame sets the size for the whole file, so frames must not be empty and all must
    // share that size.
    const int width = frames.front().visibleWidth, height = frames.front().visibleHeight;
    EGifSetGifVersion(gif, true); // GIF89a: frame delays and looping
    // From here ok remembers the first failure: later writes are skipped, but the colour map and
    // the file are still released at the end.
    bool ok = EGifPutScreenDesc(gif, width, height, 2, 0, map) == GIF_OK;
    // NETSCAPE2.0 application extension: loop for ever.
    const GifByteType loopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block number 1, then the loop count as two bytes, low byte first; a count of 0 means
    // endless.
    const GifByteType loopForever[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loopName, loopName) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (std::size_t f = 0; ok && f < frames.size(); ++f) {
        GraphicsControlBlock control{};
        // Every frame covers the full screen area, so nothing has to be restored or cleared
        // between frames.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Delays are in hundredths of a second: the last frame stays for 300, three seconds,
        // before the loop starts again.
        control.DelayTime = f + 1 == frames.size() ? GIF_LAST_FRAME_CENTISECONDS : frameCentiseconds;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t colour = frames[f].pixels[static_cast<std::size_t>(y) * width + x];
                line[x] = colour == palette[0] ? 0 : colour == palette[1] ? 1 : colour == palette[2] ? 2 : 3;
            }
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // The close comes first in the condition so that it runs even when an earlier write failed.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace

// Exits with 2 for bad arguments or a program missing from the table, 1 when the run or the
// writing fails, and 0 on success.
int main(int argc, char** argv)
{
    int width = 0, height = 0;
    const bool gif = argc == 7 && std::strcmp(argv[1], "gif") == 0;
    if (argc != 7 || (!gif && std::strcmp(argv[1], "png") != 0) ||
        std::sscanf(argv[5], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s png|gif TABLE PROGRAM SWEEPS WIDTHxHEIGHT OUT\n", argv[0]);
        return 2;
    }
    const char* const program = argv[3];
    const int sweeps = std::atoi(argv[4]);
    const char* const out = argv[6];
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    const std::string name = std::string(program).substr(std::string(program).find_last_of('/') + 1);
    const std::vector<ProgramRow> table = readProgramTable(argv[2]);
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const ProgramRow& r) { return r.name == name; });
    if (row == table.end()) {
        std::fprintf(stderr, "%s: not in the programs' table %s\n", name.c_str(), argv[2]);
        return 2;
    }
    const int temperature = row->temperature;
    // Milliseconds to GIF's hundredths, rounded down: 125 ms gives 12.
    const int frameCentiseconds = row->sweepSpacingMs / 10;

    XServer server;
    Launch launch;
    launch.path = program;
    launch.args = {"-geometry", std::string(argv[5]) + "+0+0"};
    launch.display = server.display;
    launch.fakeStart = FAKE_START;
    RunningProgram running(launch);
    const Window window = waitForWindow(server.connection, running, std::chrono::seconds(15));
    // The expected lattices, computed here from the second the program's clock is pinned to:
    // states[0] is the first picture and states[k] the one after k sweeps.
    const std::vector<Lattice> states = latticeHistory(epochOf(FAKE_START), temperature, sweeps);
    std::string differences;
    if (window == 0 || !waitForPicture(server.connection, window, states[0], PICTURE_TIMEOUT, differences)) {
        std::fprintf(stderr, "%s: no window showing the expected first picture\n%s\n%s", program,
                     differences.c_str(), running.errors().c_str());
        return 1;
    }
    // Taken before any press, so the list is never empty; a GIF of 3 sweeps has 4 frames.
    std::vector<Picture> frames = {grab(server.connection, window)};
    for (int k = 1; k <= sweeps; ++k) {
        pressButton(server.connection, window, Button3);
        releaseButton(server.connection, window, Button3);
        // Waiting for each expected picture before the next press keeps a frame from showing a
        // stale or half-drawn lattice.
        if (!waitForPicture(server.connection, window, states[k], PICTURE_TIMEOUT, differences)) {
            std::fprintf(stderr, "%s: the picture after %d sweeps is not the expected one\n%s\n", program, k,
                         differences.c_str());
            return 1;
        }
        if (gif)
            frames.push_back(grab(server.connection, window));
    }
    // The size is checked before the output is opened, so a mismatch leaves an existing file
    // untouched.
    const Picture last = grab(server.connection, window);
    if (last.visibleWidth != width || last.visibleHeight != height) {
        std::fprintf(stderr, "%s: the window is %dx%d on the screen, not %dx%d\n", program, last.visibleWidth,
                     last.visibleHeight, width, height);
        return 1;
    }
    if (!(gif ? writeGif(frames, frameCentiseconds, out) : writePng(last, out))) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    return 0;
}
