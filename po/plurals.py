#!/usr/bin/python3
"""Checks the plural forms of catalogues, and prints a line for each fault:
- the header's Plural-Forms must sort the counts 0 to 1000 into the same groups as CLDR's plural
  rule for the catalogue's language (Babel's copy of CLDR), with as many forms as it has groups;
- a plural message must have a translation for each of those forms, none empty, each with the
  placeholders of its English plural (a form for one count alone may leave them out, saying it in
  words).
    plurals.py CATALOGUE.po ...
"""

import gettext
import re
import sys

from babel import Locale, UnknownLocaleError
from babel.messages.pofile import read_po

PLACEHOLDER = re.compile(r"@[A-Za-z0-9_]+@|\$\[[^]]*\]|%\([a-z_]+\)[ds]|%[-0-9.]*[dfs]")
COUNTS = range(0, 1001)


def groups(form_of):
    """The counts of COUNTS grouped by the form FORM_OF gives each: a set of frozensets."""
    by_form = {}
    for count in COUNTS:
        by_form.setdefault(form_of(count), set()).add(count)
    return {frozenset(counts) for counts in by_form.values()}


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def check(path):
    faults = []
    with open(path, "rb") as file:
        catalogue = read_po(file)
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
                          path, rule.strip(), COUNTS[-1], language, len(expected),
                          ", ".join(sorted(cldr.plural_form.tags | {"other"}))))
    counts_of = {}
    for count in COUNTS:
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
    return faults


def main():
    faults = []
    for path in sys.argv[1:]:
        faults += check(path)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
