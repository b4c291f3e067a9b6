// Two faults planted on purpose, one a run, for the sanitized build to report: reading one past the
// end of a static array ("address") and overflowing a signed int ("undefined"). The index and the
// addend come from the command line, so that the compiler cannot see the fault coming and fold it
// away. Built without the sanitizers, each run ends normally, its fault unseen.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int cells[4] = {1, 2, 3, 4};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sanitizer_fault address|undefined N\n");
        return 2;
    }
    const int n = std::atoi(argv[2]);
    if (std::strcmp(argv[1], "address") == 0) {
        // Through a pointer, whose bounds only AddressSanitizer knows.
        const int* const volatile first = cells;
        std::printf("%d\n", first[n]); // n = 4: one past the end
        return 0;
    }
    if (std::strcmp(argv[1], "undefined") == 0) {
        std::printf("%d\n", INT_MAX + n); // n = 1: one past the largest int
        return 0;
    }
    std::fprintf(stderr, "sanitizer_fault: no fault \"%s\"\n", argv[1]);
    return 2;
}
