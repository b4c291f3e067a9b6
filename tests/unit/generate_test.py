#!/usr/bin/python3
"""The texts' generator's plain-text filters (cmake/generate.py), on cases worked out by hand:
wrap's lines at most as wide as asked, broken between words; table's columns as wide as their
widest cell, two spaces apart and two in front, a rule under the heads.
    generate_test.py SOURCE_TREE"""

import importlib.util
import os
import sys
import unittest

spec = importlib.util.spec_from_file_location(
    "generate", os.path.join(sys.argv.pop(1), "cmake", "generate.py"))
generate = importlib.util.module_from_spec(spec)
spec.loader.exec_module(generate)


class Wrap(unittest.TestCase):
    cases = [
        # name, text, width, the lines expected
        ("fits on one line", "one two three", 13, "one two three"),
        ("a word one over the width goes down", "one two three", 12, "one two\nthree"),
        ("a line exactly as wide", "aaaa bbbb cccc", 9, "aaaa bbbb\ncccc"),
        ("a word wider than the line alone", "a abcdefgh b", 4, "a\nabcdefgh\nb"),
        ("semicolons are words' letters", "x; y; z", 5, "x; y;\nz"),
    ]

    def test_cases(self):
        for name, text, width, expected in self.cases:
            with self.subTest(name):
                self.assertEqual(generate.wrap(text, width), expected)


class Table(unittest.TestCase):
    def test_columns_padded_to_the_widest(self):
        rows = [["File", "What"], ["a.exe", "a program"], ["README.txt", "this file"]]
        self.assertEqual(generate.table(rows),
                         "  File        What\n"
                         "  ----------  ---------\n"
                         "  a.exe       a program\n"
                         "  README.txt  this file\n")

    def test_a_short_last_cell_leaves_no_blanks_at_the_end(self):
        rows = [["Program", "T", "Phase"], ["x", "300", "hot"], ["longer", "1", "ordering"]]
        self.assertEqual(generate.table(rows),
                         "  Program  T    Phase\n"
                         "  -------  ---  --------\n"
                         "  x        300  hot\n"
                         "  longer   1    ordering\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
