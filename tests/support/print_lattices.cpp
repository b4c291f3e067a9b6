// Prints the lattices the programs go through from a seed, for tests written in other languages:
//   print_lattices SEED TEMPERATURE SWEEPS
// Line k (k = 0 … SWEEPS) is the lattice after k sweeps: N × N characters '+' or '-' for the
// programs' side N, spin [i][j] at position i * N + j.
#include <cstdio>
#include <cstdlib>

#include "lattice_history.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED TEMPERATURE SWEEPS\n", argv[0]);
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    for (const Lattice& lattice : latticeHistory(seed, std::atoi(argv[2]), std::atoi(argv[3]))) {
        for (const std::string& row : lattice)
            std::fputs(row.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
