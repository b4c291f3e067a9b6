// The model tests' fixture, ModelTest, which puts the model back to a zero lattice at the programs'
// side around every test, and the helpers that set the lattice by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ising.h"
#include "lattice_history.h"

// Rows of '+' and '-', one string per first index i; character j is spin [i][j]. Sets latticeSize.
inline void setLattice(const std::vector<std::string>& rows)
{
    latticeSize = static_cast<int>(rows.size());
    for (int i = 0; i < latticeSize; ++i)
        for (int j = 0; j < latticeSize; ++j)
            spins[i][j] = rows[i].at(j) == '+' ? 1 : -1;
}

// Every spin of an n × n lattice set to value.
inline void setUniformLattice(int n, int value)
{
    latticeSize = n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            spins[i][j] = value;
}

// Restores the programs' side and a zero lattice around every test.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }

  private:
    static void restore()
    {
        setUniformLattice(SPIN_ARRAY_SIZE, 0);
        latticeSize = SPIN_ARRAY_SIZE;
    }
};
