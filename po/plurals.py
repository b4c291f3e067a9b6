#!/usr/bin/python3
"""Checks the plural forms of catalogues, and prints a line for each fault:
- the header's Plural-Forms must sort the counts 0 to 1000 into the same groups as CLDR's plural
  rule for the catalogue's language (Babel's copy of CLDR), with as many forms as it has groups;
- a plural message must have a translation for each of those forms, none empty, each with the
  placeholders of its English plural (a form for one count alone may leave them out, saying it in
  words);
- a message that holds a count (a placeholder po/counts.txt names) must be a plural message, but for
  those po/count-exceptions.txt accepts, each with its reason.
    plurals.py CATALOGUE.po|TEMPLATE.pot ...
"""

import fnmatch
import gettext
import io
import os
import re
import sys

from babel import Locale, UnknownLocaleError
from babel.messages.pofile import read_po

PLACEHOLDER = re.compile(r"@[A-Za-z0-9_]+@|\$\[[^]]*\]|%\([a-z_]+\)[ds]|%[-0-9.]*[dfs]")
NUMBERS = range(0, 1001)


PO = os.path.dirname(os.path.abspath(__file__))


def listed(name):
    """The lines of the file NAME beside this script, without its comments and blank lines."""
    with open(os.path.join(PO, name), encoding="utf-8") as file:
        return [line.rstrip("\n") for line in file if line.strip() and not line.startswith("#")]


COUNTS = [line.strip() for line in listed("counts.txt")]
# Each accepted message: the start of its English, tab, why.
ACCEPTED = [line.split("\t")[0] for line in listed("count-exceptions.txt")]


def counts_in(english):
    """The placeholders of ENGLISH that stand for a count."""
    return [name for name in re.findall(r"@([A-Za-z0-9_]+)@", english)
            if any(fnmatch.fnmatchcase(name, pattern) for pattern in COUNTS)]


def count_faults(path, catalogue):
    """A fault for each message, not plural, that holds a count, but for the accepted."""
    faults = []
    for message in catalogue:
        if not message.id or message.pluralizable:
            continue
        counts = counts_in(message.id)
        if counts and not any(message.id.startswith(start) for start in ACCEPTED):
            faults.append("%s: \"%s\": holds a count (@%s@) but is not a plural message" % (
                path, message.id[:80], "@, @".join(counts)))
    return faults


def groups(form_of):
    """The counts of COUNTS grouped by the form FORM_OF gives each: a set of frozensets."""
    by_form = {}
    for count in NUMBERS:
        by_form.setdefault(form_of(count), set()).add(count)
    return {frozenset(counts) for counts in by_form.values()}


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def check(path):
    faults = []
    with open(path, "rb") as file:
        text = file.read()
    if path.endswith(".pot"):  # without its header, which leaves the language and plural rule open
        return count_faults(path, read_po(io.BytesIO(text.partition(b"\n\n")[2])))
    catalogue = read_po(io.BytesIO(text))
    header = catalogue.mime_headers
    language = dict(header).get("Language", "")
    rule = dict(header).get("Plural-Forms", "")
    match = re.fullmatch(r"\s*nplurals=(\d+);\s*plural=(.*?);?\s*", rule)
    if not match:
        return ["%s: the header has no Plural-Forms of the form \"nplurals=N; plural=EXPR;\"" % path]
    forms = int(match.group(1))
    try:
        form_of = gettext.c2py(match.group(2))
    except ValueError as error:
        return ["%s: the header's plural expression does not read: %s" % (path, error)]
    try:
        cldr = Locale.parse(language.replace("-", "_"))
    except (ValueError, UnknownLocaleError):
        return ["%s: CLDR knows no language %r (the header's Language)" % (path, language)]
    expected = groups(cldr.plural_form)
    if groups(form_of) != expected or forms != len(expected):
        faults.append("%s: the header's plural rule (%s) does not sort the counts 0 to %d as CLDR's "
                      "rule for %s does (%d forms: %s)" % (
                          path, rule.strip(), NUMBERS[-1], language, len(expected),
                          ", ".join(sorted(cldr.plural_form.tags | {"other"}))))
    counts_of = {}
    for count in NUMBERS:
        counts_of.setdefault(form_of(count), set()).add(count)
    for message in catalogue:
        if not message.id or not message.pluralizable:
            continue
        english = message.id[1]
        translations = message.string if isinstance(message.string, tuple) else (message.string,)
        if len(translations) != forms:
            faults.append("%s: \"%s\": %d forms, the header says %d" % (path, message.id[0][:80],
                                                                        len(translations), forms))
        for number, translation in enumerate(translations):
            given = placeholders(translation)
            if not translation:
                faults.append("%s: \"%s\": form %d untranslated" % (path, message.id[0][:80], number))
            elif given != placeholders(english) and not (
                    len(counts_of.get(number, ())) == 1 and set(given) < set(placeholders(english))):
                # A form for one count alone ("one", "two") may say it in words.
                faults.append("%s: \"%s\": form %d has the placeholders %s, its English %s" % (
                    path, message.id[0][:80], number, placeholders(translation), placeholders(english)))
    return faults + count_faults(path, catalogue)


def main():
    faults = []
    for path in sys.argv[1:]:
        faults += check(path)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
