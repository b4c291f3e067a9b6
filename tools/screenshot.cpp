// Takes a PNG screenshot of a program's window in its own Xvfb, after a number of right presses.
//   screenshot PROGRAM TEMPERATURE SWEEPS OUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "x_harness.h"

namespace {

const char* const FAKE_START = "@2026-01-01 00:00:00"; // the same picture every time
constexpr auto PICTURE_TIMEOUT = std::chrono::seconds(10);

bool writePng(const Picture& picture, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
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
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROGRAM TEMPERATURE SWEEPS OUT.png\n", argv[0]);
        return 2;
    }
    const int temperature = std::atoi(argv[2]);
    const int sweeps = std::atoi(argv[3]);
    XServer server;
    Launch launch;
    launch.path = argv[1];
    launch.args = {"-geometry", "300x300+0+0"};
    launch.display = server.display;
    launch.fakeStart = FAKE_START;
    RunningProgram program(launch);
    const Window window = waitForWindow(server.connection, std::chrono::seconds(15));
    const std::vector<Lattice> states = predictedLattices(epochOf(FAKE_START), temperature, sweeps);
    std::string differences;
    if (window == 0 || !waitForPicture(server.connection, window, states[0], PICTURE_TIMEOUT, differences)) {
        std::fprintf(stderr, "%s: no window showing the expected first picture\n%s\n", argv[1],
                     differences.c_str());
        return 1;
    }
    for (int k = 1; k <= sweeps; ++k) {
        pressButton(server.connection, window, Button3);
        releaseButton(server.connection, window, Button3);
        if (!waitForPicture(server.connection, window, states[k], PICTURE_TIMEOUT, differences)) {
            std::fprintf(stderr, "%s: the picture after %d sweeps is not the expected one\n%s\n", argv[1], k,
                         differences.c_str());
            return 1;
        }
    }
    if (!writePng(grab(server.connection, window), argv[4])) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
