#!/usr/bin/python3
"""po/languages.txt against CLDR (Babel's copy): each language's writing direction and decimal mark
as CLDR gives them for its tag, and a locale of the same language; prints a line for each fault.
    cldr_languages.py po/languages.txt"""

import sys

from babel import Locale
from babel.numbers import get_decimal_symbol

faults = 0
with open(sys.argv[1], encoding="utf-8") as file:
    for number, line in enumerate(file, 1):
        if line.startswith("#") or not line.strip():
            continue
        tag, locale, direction, mark, _name = line.rstrip("\n").split("\t")
        cldr = Locale.parse(tag.replace("-", "_"))
        expected = (cldr.text_direction, get_decimal_symbol(cldr))
        if (direction, mark) != expected:
            print("%s:%d: %s writes %s with the decimal mark %r, CLDR says %s with %r"
                  % (sys.argv[1], number, tag, direction, mark, *expected))
            faults += 1
        if Locale.parse(locale).language != cldr.language:
            print("%s:%d: %s's locale %s is another language's" % (sys.argv[1], number, tag, locale))
            faults += 1
sys.exit(1 if faults else 0)
