#!/usr/bin/python3
"""The texts' generator (cmake/generate.py) on cases worked out by hand: wrap's lines at most as
wide as asked, broken between words; table's columns as wide as their widest cell, two spaces apart
and two in front, a rule under the heads; a download's size in kB or MB; and the size's words in
each language's plural, from the real catalogues, by the language's grammar as written out here.
    generate_test.py SOURCE_TREE"""

import importlib.util
import os
import sys
import unittest

SOURCE = sys.argv.pop(1)
# Loading the generator writes nothing into the source tree: no bytecode cache beside it.
sys.dont_write_bytecode = True
spec = importlib.util.spec_from_file_location("generate", os.path.join(SOURCE, "cmake", "generate.py"))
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


class HumanSize(unittest.TestCase):
    cases = [
        # name, bytes, decimal mark, as written
        ("a few bytes", 49, ".", "0.0 kB"),
        ("half a tenth of a kB, up", 50, ".", "0.1 kB"),
        ("a kB and a bit", 1234, ".", "1.2 kB"),
        ("the tenth rounded half up", 1250, ",", "1,3 kB"),
        ("just under a million", 999949, ".", "999.9 kB"),
        ("a million, in MB", 1000000, ",", "1,0 MB"),
        ("megabytes, rounded down", 1234567, ".", "1.2 MB"),
    ]

    def test_cases(self):
        for name, count, mark, expected in self.cases:
            with self.subTest(name):
                self.assertEqual(generate.human_size(count, mark), expected)


class SizeInEachLanguage(unittest.TestCase):
    """The size's words through the template and the catalogues, counts chosen for each form:
    Russian's 1, 21 (one), 2–4, 22 (few), 5–20, 25, 111 (many); Arabic's 0, 1, 2, 3–10 in each
    hundred, 11–99 in each hundred, the rest; German's, French's one and other."""
    cases = [
        ("en", 1, "1 kB (1 byte)"), ("en", 2, "1 kB (2 bytes)"),
        ("de", 1, "1 kB (1 Byte)"), ("de", 7, "1 kB (7 Bytes)"),
        ("fr", 0, "1 kB (0 octet)"), ("fr", 1, "1 kB (1 octet)"), ("fr", 2, "1 kB (2 octets)"),
        ("ru", 1, "1 kB (1 байт)"), ("ru", 21, "1 kB (21 байт)"), ("ru", 2, "1 kB (2 байта)"),
        ("ru", 24, "1 kB (24 байта)"), ("ru", 5, "1 kB (5 байт)"), ("ru", 12, "1 kB (12 байт)"),
        ("ru", 111, "1 kB (111 байт)"), ("ru", 16254, "1 kB (16254 байта)"),
        ("ar", 0, "1 kB (0 بايت)"), ("ar", 1, "1 kB (بايت واحد)"), ("ar", 2, "1 kB (بايتان)"),
        ("ar", 3, "1 kB (3 بايتات)"), ("ar", 110, "1 kB (110 بايتات)"), ("ar", 11, "1 kB (11 بايتًا)"),
        ("ar", 1234567, "1 kB (1234567 بايتًا)"), ("ar", 100, "1 kB (100 بايت)"),
        ("ar", 102, "1 kB (102 بايت)"),
    ]

    def test_cases(self):
        for language, count, expected in self.cases:
            with self.subTest("%s, %d bytes" % (language, count)):
                translations = None
                if language != "en":
                    translations = generate.translations_of(os.path.join(SOURCE, "po", language + ".po"))
                size = generate.environment(os.path.join(SOURCE, "web"), translations).get_template(
                    "download-size.txt.in")
                self.assertEqual(size.render(size="1 kB", bytes=count).strip("\n"), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
