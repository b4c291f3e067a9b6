#!/usr/bin/python3
"""Makes the build's texts from their Jinja templates: one of them at build time, or a release's
list of downloads.

    generate.py render TEMPLATE OUTPUT --programs programs.tsv --figures FOLDER
                       --languages languages.txt [--set NAME=VALUE ...]

The template sees:
  programs   every program of the programs' table (programs.tsv), in its order, each with the
             table's values (name, temperature, sweep_spacing_ms, animation_sweeps, lattice_size,
             phase, web_only: "TRUE" for a page of the web only, else "FALSE") and its caution
             about flashing light (caution.verdict, "beyond" or "within", caution.heading and
             caution.text), in English from the flashing rule's figures (FOLDER/figures-NAME.txt)
  languages  the pages' languages besides English (languages.txt), each with its tag and name
  values     each NAME given with --set
and the filters wrap(width), the text in lines of at most width characters broken between words,
and table, rows of cells laid out as a plain-text table under a rule below the first row (the heads),
for any fixed-width font (Notepad's). The output's words are written only when they change; else
the file is only touched, so that make sees it made.

    generate.py downloads HOME OUTPUT --dist FOLDER --source FILE --package FILE
                          --architecture ARCH --windows FILE --web FILE
                          [--language TAG --translated FOLDER --catalogue TAG.po]

writes OUTPUT, the home page HOME with its note about the downloads (between its "downloads:" and
"end of downloads" comments) replaced by their list (web/downloads.html.in, or its translation in
FOLDER/web/ for the language TAG): each file's size, in the language's words and plural (the
catalogue TAG.po) with its decimal mark (CLDR's), its SHA-256 sum, and what each zip holds; a
language's page links one folder up to the downloads.
    generate.py man TEMPLATE OUTPUT --program NAME --programs programs.tsv --figures FOLDER
                    --languages languages.txt [--language TAG --catalogue TAG.po]
                    [--set NAME=VALUE ...]

writes OUTPUT, the manual page of the program NAME from TEMPLATE (data/program.1.in, or po4a's
translation of it into TAG), its placeholders filled with the program's values (programs.tsv), its
phase's words (data/words.txt) and its caution about flashing light (flashing/caution.txt with the
flashing rule's figures, FOLDER/figures-NAME.txt), each in the language's words (the catalogue
TAG.po) and decimal mark, in lines of at most 78 characters; and each NAME=VALUE.
    generate.py flashing-paragraphs OUTPUT --programs programs.tsv --figures FOLDER
                                    --languages languages.txt --catalogues PO_FOLDER [--english-only]

writes OUTPUT, the software centres' paragraphs on flashing light: for each program, those beyond
the limit first, its caution (heading and text) as a paragraph in English, then one in each language
whose words differ from English's (xml:lang, the language's locale), its words escaped for XML.
    generate.py plot-words OUTPUT --languages languages.txt [--language TAG --catalogue TAG.po]

writes OUTPUT, the words of the guide's plots (web/guide/plots.txt) in the language TAG as gnuplot
reads them: its decimal mark, then words_KEY = "words" a line.

    generate.py guide TEMPLATE OUTPUT --data FOLDER --plots FOLDER --figures FOLDER
                      --languages languages.txt --catalogues PO_FOLDER --offers FILE
                      [--language TAG] --set NAME=VALUE ...

writes OUTPUT, the teacher's guide: TEMPLATE (web/guide/guide.html.in as po4a translated it into
TAG) filled with what guide_data wrote in FOLDER and gnuplot in the plots' FOLDER: the pictures and
plots as data: URLs, the tables (their words translated, from guide_data.cpp's messages), the
numbers the text quotes (values.txt, as GUIDE_NAME), each with the language's decimal mark; the two
programs' cautions about flashing light (LOW_PROGRAM's and HIGH_PROGRAM's, as GUIDE_LOW_CAUTION_HEADING,
_TEXT and the same for HIGH); its ties to the other versions and its lang and dir.
    generate.py offers OUTPUT --languages languages.txt --catalogues PO_FOLDER

writes OUTPUT, every language's words for the language chooser: a line a language, its tag, the
offer of a page in it and its name for the chooser; left as it is when they do not change.

    generate.py home OUTPUT --templates FOLDER --programs programs.tsv --figures FOLDER
                     --languages languages.txt --catalogues PO_FOLDER --offers FILE
                     [--language TAG] --set NAME=VALUE ...

writes OUTPUT, the home page in the language TAG: FOLDER's index.html.in (po4a's translation of
web/index.html.in into TAG) with, for each program of the table, its frame (home-frame.html.in),
its caution before the pictures when it flashes beyond the limit (home-caution.html.in), its line
among the files (home-file.html.in) and its speed, the accessibility statement's words on flashing
light, the ties to the other versions and its lang and dir; each NAME=VALUE.
    generate.py page TEMPLATE OUTPUT --program NAME --programs programs.tsv
                     --figures FOLDER --languages languages.txt --catalogues PO_FOLDER --icon PNG
                     --offers FILE [--language TAG --built PAGE --english SHELL] --set NAME=VALUE ...

writes OUTPUT, the shell of the program NAME's page (TEMPLATE: web/shell.html.in or po4a's
translation of it into TAG) with the program's values, what a visitor will see, its caution about
flashing light (the whole of it before the picture for a program beyond the limit, page-caution.html.in;
one line for one within it, page-within.html.in), the icon PNG, the ties to the other versions and,
in another language, its lang and dir; in another language with --built, the page itself: the
toolchain's script of the built English PAGE (what it set in place of "{{{ SCRIPT }}}" in the English
SHELL) inside the shell.
    generate.py figures FOLDER --programs programs.tsv --tool TOOL [--emulator COMMAND ...]

runs the flashing rule's tool (flashing/figures.cpp, under the toolchain's emulator COMMAND where
there is one) for each program of the table, with its temperature, sweep spacing and animation's
sweeps, and writes what it prints, its figures with their final decimals, to FOLDER/figures-NAME.txt,
the one file each text that speaks of flashing takes them from; and prints each verdict.

    generate.py plural-template OUTPUT FILE ...

writes OUTPUT, a template of the plural messages of each file of plural words FILE ("key = words
for one | words for many" lines, its path from the source tree's top), for po/template.sh.

    generate.py flashing-table OUTPUT --programs programs.tsv --figures FOLDER

writes OUTPUT, the rule's verdict for every program for the tests: a header, then a row per program
(tab-separated): its name, "beyond" or "within" the limit, the typical share of the picture a redraw
changes (%), the redraws a second, the most flashes in one second, and its caution's English
heading and text; and beside it caution-NAME.txt for each, "beyond" or "within", the heading and the
text, a line each.
"""

import argparse
import base64
import csv
import hashlib
import io
import os
import re
import subprocess
import sys
import time
import zipfile

# The source tree, whose paths from its top a template may include ("web/readme-flashing.txt.in").
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_table(table):
    """The programs' table as a list of dicts, in its order: name, temperature, sweep_spacing_ms,
    animation_sweeps, lattice_size and phase."""
    with open(table, encoding="utf-8", newline="") as file:
        rows = list(csv.DictReader(file, delimiter="\t"))
    programs = []
    for row in rows:
        program = {key.removeprefix("ISING_").lower(): value for key, value in row.items()}
        program["name"] = program.pop("program")
        programs.append(program)
    return programs


def read_programs(table, figures):
    """The programs' table as a list of dicts, each with its caution about flashing light in English
    from its figures (FOLDER/figures-NAME.txt)."""
    programs = []
    for program in read_table(table):
        said = caution(program["name"], read_figures(os.path.join(figures, "figures-%s.txt" % program["name"])),
                       lambda message: message, ".")
        program["caution"] = {"verdict": "beyond" if said["beyond"] else "within", "heading": said["heading"],
                              "text": said["text"]}
        programs.append(program)
    return programs


def read_languages(path):
    """The languages besides English: their tag and own name."""
    return [{"tag": language["tag"], "name": language["name"]} for language in read_language_table(path)]


def wrap(text, width):
    """TEXT in lines of at most WIDTH characters, broken at its spaces (a longer word on its own)."""
    lines = []
    line = ""
    for word in text.split(" "):
        if not line:
            line = word
        elif len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line += " " + word
    lines.append(line)
    return "\n".join(lines)


def table(rows):
    """ROWS (lists of cells) as a plain-text table, two spaces in front and between the columns,
    each column as wide as its widest cell, a rule of dashes under the first row."""
    widths = [max(len(row[column]) for row in rows if column < len(row))
              for column in range(max(len(row) for row in rows))]
    lines = []
    for number, row in enumerate(rows):
        cells = [cell.ljust(widths[column]) for column, cell in enumerate(row)]
        lines.append(("  " + "  ".join(cells)).rstrip())
        if number == 0:
            lines.append("  " + "  ".join("-" * width for width in widths[:len(row)]))
    return "\n".join(lines) + "\n"


def write_if_changed(path, text, touch=True):
    """PATH written with TEXT when its words change; else touched (TOUCH), so that make sees it made,
    or left as it is, so that what is made from it is not made again."""
    try:
        with open(path, encoding="utf-8", newline="") as file:
            if file.read() == text:
                if touch:
                    os.utime(path)  # made again, and newer than what it is made from
                return
    except FileNotFoundError:
        pass
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write(text)


def render(arguments, parser):

    values = {}
    for setting in arguments.set:
        name, equals, value = setting.partition("=")
        if not equals:
            parser.error("--set %s: no NAME=VALUE" % setting)
        values[name] = value
    template = environment(os.path.dirname(os.path.abspath(arguments.template))).get_template(
        os.path.basename(arguments.template))
    text = template.render(programs=read_programs(arguments.programs, arguments.figures),
                           languages=read_languages(arguments.languages), values=values)
    write_if_changed(arguments.output, text)


def environment(folder, translations=None):
    """Jinja for our templates, from FOLDER and the source tree, with gettext's messages translated
    by TRANSLATIONS (English without)."""
    import gettext
    import jinja2

    made = jinja2.Environment(
        loader=jinja2.FileSystemLoader([folder, SOURCE]),
        extensions=["jinja2.ext.do", "jinja2.ext.i18n"],
        undefined=jinja2.StrictUndefined, keep_trailing_newline=True, trim_blocks=True,
        lstrip_blocks=True, autoescape=False)
    made.filters["wrap"] = wrap
    made.filters["table"] = table
    made.install_gettext_translations(translations or gettext.NullTranslations(), newstyle=False)
    return made


def translations_of(catalogue):
    """The messages of the PO file CATALOGUE, its plural rule with them, as gettext reads them."""
    import gettext

    from babel.messages.mofile import write_mo
    from babel.messages.pofile import read_po

    with open(catalogue, "rb") as file:
        read = read_po(file)
    compiled = io.BytesIO()
    write_mo(compiled, read)
    compiled.seek(0)
    return gettext.GNUTranslations(compiled)


def human_size(count, mark):
    """COUNT bytes in kB, or in MB from a million on, to one decimal (rounded half up) with MARK."""
    if count < 1000000:
        tenths, unit = (count + 50) // 100, "kB"
    else:
        tenths, unit = (count + 50000) // 100000, "MB"
    return "%d%s%d %s" % (tenths // 10, mark, tenths % 10, unit)


def zip_names(path):
    """The names of the files a zip holds, without their folders, once each, sorted by name with
    no regard to case, as the list shows them."""
    names = []
    with zipfile.ZipFile(path) as archive:
        for name in archive.namelist():
            if not name.endswith("/") and os.path.basename(name) not in names:
                names.append(os.path.basename(name))
    return "<code>" + "</code>, <code>".join(sorted(names, key=str.lower)) + "</code>"


def downloads(arguments):
    from babel import Locale
    from babel.numbers import get_decimal_symbol

    tag = arguments.language or "en"
    mark = get_decimal_symbol(Locale.parse(tag.replace("-", "_")))
    translations = translations_of(arguments.catalogue) if arguments.language else None
    size = environment(os.path.join(SOURCE, "web"), translations).get_template("download-size.txt.in")
    values = {"ARCHITECTURE": arguments.architecture}
    for name in ("source", "package", "windows", "web"):
        file = getattr(arguments, name)
        path = os.path.join(arguments.dist, file)
        with open(path, "rb") as read:
            content = read.read()
        values[name.upper()] = file
        values[name.upper() + "_SIZE"] = size.render(size=human_size(len(content), mark),
                                                      bytes=len(content)).strip("\n")
        values[name.upper() + "_SHA256"] = hashlib.sha256(content).hexdigest()
        if name in ("windows", "web"):
            values[name.upper() + "_FILES"] = zip_names(path)
    template = os.path.join(SOURCE, "web", "downloads.html.in")
    if arguments.language:
        template = os.path.join(arguments.translated, "web", "downloads.html.in")
    with open(template, encoding="utf-8") as file:
        listed = re.sub(r"@([A-Z0-9_]+)@", lambda found: values.get(found.group(1), ""), file.read())
    if arguments.language:  # the downloads lie one folder up
        listed = re.sub(r'(href|src)="([^"/:#?]+\.(txt|png|gz|deb|zip))"', r'\1="../\2"', listed)
        listed = listed.replace('href="SHA256SUMS"', 'href="../SHA256SUMS"')
    with open(arguments.home, encoding="utf-8") as file:
        page = file.read()
    note = re.search(r"<!-- downloads:[^\n]*-->\n.*<!-- end of downloads -->\n", page, re.S)
    if not note:
        sys.exit("%s has no place for the downloads" % arguments.home)
    write_if_changed(arguments.output, page[:note.start()] + listed + page[note.end():])


def settings(pairs, parser, option="--set"):
    """The NAME=VALUE pairs of an option as a dict."""
    values = {}
    for setting in pairs:
        name, equals, value = setting.partition("=")
        if not equals:
            parser.error("%s %s: no NAME=VALUE" % (option, setting))
        values[name] = value
    return values


def read_language_table(path):
    """Each language of languages.txt: its tag, locale, direction, decimal mark and own name."""
    languages = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            tag, locale, direction, mark, name = line.rstrip("\n").split("\t")[:5]
            languages.append({"tag": tag, "locale": locale, "direction": direction, "mark": mark,
                              "name": name})
    return languages


def fill_translations(text, values):
    """A PO file's TEXT with each @NAME@ of VALUES filled into its translations (msgstr) alone."""
    lines = []
    translation = False
    for line in text.split("\n"):
        if line.startswith(("#", "msgid", "msgctxt")):
            translation = False
        elif line.startswith("msgstr"):
            translation = True
        if translation:
            for name, value in values.items():
                line = line.replace("@%s@" % name, value)
        lines.append(line)
    return "\n".join(lines)


def catalogues(arguments, parser):
    values = settings(arguments.set, parser)
    languages = read_language_table(arguments.languages)
    for language in languages:
        with open(os.path.join(arguments.catalogues, language["tag"] + ".po"), encoding="utf-8") as file:
            text = file.read()
        written = {name: value.replace(".", language["mark"]) for name, value in values.items()}
        write_if_changed(os.path.join(arguments.folder, language["locale"] + ".po"),
                         fill_translations(text, written))
    write_if_changed(os.path.join(arguments.folder, "LINGUAS"),
                     "".join(language["locale"] + "\n" for language in languages))


def english_words(path, key):
    """The words of KEY in the file PATH of "key = words" lines."""
    with open(path, encoding="utf-8") as file:
        for line in file:
            found = re.match(r"([A-Za-z0-9_.-]+) = (.*)$", line.rstrip("\n"))
            if found and found.group(1) == key:
                return found.group(2)
    sys.exit("%s has no words %s" % (path, key))


def fill_placeholders(text, values, what):
    """TEXT with each placeholder @NAME@ filled from VALUES; one VALUES lacks stops the build."""
    def value(found):
        if found.group(1) not in values:
            sys.exit("%s: no value for @%s@" % (what, found.group(1)))
        return values[found.group(1)]
    return re.sub(r"@([A-Za-z0-9_]+)@", value, text)


def translate(arguments, parser):
    words = {}
    for name, place in settings(arguments.word, parser, "--word").items():
        path, colon, key = place.rpartition(":")
        if not colon:
            parser.error("--word %s=%s: no FILE:KEY" % (name, place))
        words[name] = english_words(os.path.join(SOURCE, path), key)
    values = settings(arguments.set, parser)
    for name, value in values.items():
        if value.startswith("@"):
            with open(value[1:], encoding="utf-8") as file:
                values[name] = file.read()
    with open(arguments.template, encoding="utf-8") as file:
        text = file.read()
    for name, value in words.items():
        text = text.replace("@%s@" % name, value)
    if arguments.catalogues and os.path.getsize(os.path.join(arguments.catalogues, "LINGUAS")):
        # msgfmt reads the words from a file of the output's name, which tells the XML mode its rules
        # (.metainfo.xml), in a folder of its own beside it.
        words_file = os.path.join(os.path.dirname(arguments.output), "words",
                                  os.path.basename(arguments.output))
        write_if_changed(words_file, text)
        made = subprocess.run(["msgfmt", "--" + arguments.mode, "--template=" + words_file,
                               "-d", arguments.catalogues, "-o", "-"],
                              capture_output=True, check=False)
        if made.returncode:
            sys.exit("msgfmt --%s could not translate %s:\n%s" % (
                arguments.mode, arguments.template, made.stderr.decode("utf-8", "replace")))
        text = made.stdout.decode("utf-8")
        if arguments.mode == "xml":
            text = posix_languages(text, read_linguas(arguments.catalogues))
    write_if_changed(arguments.output, fill_placeholders(text, values, arguments.template))


def read_linguas(folder):
    """The locales of the catalogues' folder, as its LINGUAS lists them."""
    with open(os.path.join(folder, "LINGUAS"), encoding="utf-8") as file:
        return file.read().split()


def posix_languages(text, locales):
    """TEXT, msgfmt's XML, with each xml:lang the locale of its catalogue (pt_BR, zh_CN), the one
    form on every release: Debian 12's msgfmt writes the locale, Debian 13's a BCP 47 tag made from
    it (pt-BR, zh-Hans-CN), which would also set its paragraphs apart from the ones the build adds
    under the locale. Software centres read both forms; AppStream 0.16 matches only the locale."""
    known = {}
    for locale in locales:
        known[locale] = locale
        known[locale.replace("_", "-")] = locale

    def posix(found):
        tag = found.group(1)
        # A script subtag (Hans in zh-Hans-CN: four letters, after the language) is the locale's
        # default, not in its name.
        plain = "-".join(part for number, part in enumerate(tag.split("-"))
                         if number == 0 or not (len(part) == 4 and part.isalpha()))
        locale = known.get(tag) or known.get(plain)
        if locale is None:
            sys.exit("msgfmt wrote xml:lang=\"%s\", the language of no catalogue (%s)" % (tag, " ".join(locales)))
        return 'xml:lang="%s"' % locale
    return re.sub(r'xml:lang="([^"]*)"', posix, text)


def read_catalogue(path):
    """The translation of a message by the PO file PATH (None: English), as the catalogue says it:
    its msgid where the message is left empty or fuzzy; a message the catalogue lacks stops the build,
    since the template and the sources no longer agree."""
    if path is None:
        return lambda message: message
    from babel.messages.pofile import read_po

    with open(path, "rb") as file:
        catalogue = read_po(file)

    def translate(message):
        found = catalogue.get(message)
        if found is None:
            sys.exit("%s has no message %r: run po/update.sh" % (path, message))
        if not found.string or found.fuzzy:
            return message
        return found.string
    return translate


def words_of(path):
    """The messages of a file of "key = words" lines (its path from the source tree's top), by key."""
    words = {}
    with open(os.path.join(SOURCE, path), encoding="utf-8") as file:
        for line in file:
            found = re.match(r"([A-Za-z0-9_.-]+) = (.*)$", line.rstrip("\n"))
            if found:
                words[found.group(1)] = found.group(2)
    return words


def plurals_of(path):
    """The plural messages of a file of "key = words for one | words for many" lines (its path from
    the source tree's top), by key: (singular, plural)."""
    plurals = {}
    for key, words in words_of(path).items():
        singular, bar, plural = words.partition(" | ")
        if not bar or " | " in plural:
            sys.exit("%s: %s is not \"words for one | words for many\"" % (path, key))
        plurals[key] = (singular, plural)
    return plurals


def count_patterns():
    """The names of the placeholders that stand for a count (po/counts.txt), as fnmatch's patterns."""
    with open(os.path.join(SOURCE, "po", "counts.txt"), encoding="utf-8") as file:
        return [line.strip() for line in file if line.strip() and not line.startswith("#")]


def governing_count(message, patterns=None):
    """The name of the count that chooses MESSAGE's form: the first of its placeholders that is a
    count (None where it holds none)."""
    import fnmatch

    patterns = count_patterns() if patterns is None else patterns
    for name in re.findall(r"@([A-Za-z0-9_]+)@", message):
        if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
            return name
    return None


def plural_form(language, rule, count):
    """The number of the form (0 ...) that the catalogue's plural RULE (its Plural-Forms' plural=
    expression, gettext's C) gives COUNT, a count as the build writes it ("821", "10.5", "10,5").
    A whole count is the rule's to sort. A count with a fraction, which gettext's rules do not take,
    takes the form of the whole counts of its category in CLDR's rule for LANGUAGE (10.5 is "other",
    like 100, in English and Arabic, "one" in French, like 1); a category that no whole count has
    (Russian's, Ukrainian's and Polish's "other", for fractions alone) the form of 2, the genitive
    singular their grammars give a fraction ("10,5 секунды")."""
    import decimal
    import gettext

    form_of = gettext.c2py(rule)
    whole = re.fullmatch(r"[0-9]+", count)
    if whole:
        return form_of(int(count))
    parts = re.fullmatch(r"([0-9]+)[^0-9]([0-9]+)", count)
    if not parts:
        sys.exit("%r is no count" % count)
    from babel import Locale

    cldr = Locale.parse(language.replace("-", "_")).plural_form
    category = cldr(decimal.Decimal(parts.group(1) + "." + parts.group(2)))
    for number in range(0, 1001):
        if cldr(number) == category:
            return form_of(number)
    return form_of(2)


def read_plurals(path):
    """The translation of a plural message by the PO file PATH (None: English's rule, the singular
    for 1 alone), as a function of the singular, the plural and the count as written; the English
    where the catalogue leaves the message empty or fuzzy, and a message it lacks stops the build."""
    if path is None:
        return lambda singular, plural, count: singular if count == "1" else plural
    from babel.messages.pofile import read_po

    with open(path, "rb") as file:
        catalogue = read_po(file)
    language = dict(catalogue.mime_headers).get("Language", "")
    rule = catalogue.plural_expr

    def translate(singular, plural, count):
        found = catalogue.get(singular)
        if found is None or not found.pluralizable:
            sys.exit("%s has no plural message %r: run po/update.sh" % (path, singular))
        form = plural_form(language, rule, count)
        if found.fuzzy or not all(found.string) or form >= len(found.string):
            return singular if count == "1" else plural
        return found.string[form]
    return translate


def plural_words(path, translate):
    """The plural messages of the file PATH (a file of plural words, its path from the source tree's
    top), each as a function of VALUES: translated by TRANSLATE (read_plurals) in the form its count
    in VALUES chooses, its placeholders filled from VALUES; by key."""
    patterns = count_patterns()
    said = {}
    for key, (singular, plural) in plurals_of(path).items():
        count = governing_count(singular, patterns)
        if count is None:
            sys.exit("%s: %s has no count (po/counts.txt)" % (path, key))

        def words(values, key=key, singular=singular, plural=plural, count=count):
            if count not in values:
                sys.exit("%s: %s: no value for its count @%s@" % (path, key, count))
            return fill_placeholders(translate(singular, plural, values[count]), values, path + " " + key)
        said[key] = words
    return said


def joined(pieces):
    """PIECES of a text, a space between two but after a full-width mark (Chinese's, Japanese's：)."""
    text = ""
    for piece in pieces:
        if text and not re.search("[\u3000-\u303f\uff00-\uffef]$", text):
            text += " "
        text += piece
    return text


def read_figures(path):
    """The flashing rule's figures for a program ("name value" lines), by their placeholders' names
    in caution.txt; the verdicts (yes or no) as booleans."""
    figures = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            name, space, value = line.rstrip("\n").partition(" ")
            if space:
                figures[name.upper()] = value
    for verdict in ("BEYOND", "TWO_PRESSES_BEYOND"):
        if figures.get(verdict) not in ("yes", "no"):
            sys.exit("%s: no verdict %s" % (path, verdict.lower()))
        figures[verdict] = figures[verdict] == "yes"
    return figures


def caution(program, figures, translate, mark):
    """PROGRAM's caution about flashing light from its FIGURES, in the words of caution.txt as
    TRANSLATE gives them and with the decimal mark MARK: its verdict (True beyond the limit), the
    short line, the rest and the accessibility statement's sentence. Beyond the limit, the whole
    warning; within it, why: no redraw over a quarter of the picture, only the first one from the
    random start, or some but never enough within a second; and what two quick presses do."""
    words = words_of("flashing/caution.txt")
    values = {name: value.replace(".", mark) for name, value in figures.items()
              if not isinstance(value, bool)}
    values["ISING_PROGRAM"] = program

    def said(key):
        return fill_placeholders(translate(words[key]), values, "flashing/caution.txt " + key)
    if figures["BEYOND"]:
        kind, keys = "beyond", ["beyond.text", "beyond.repeated", "beyond.advice"]
    else:
        kind = "within"
        if int(figures["COUNTED_CHANGES"]) == 0:
            keys = ["within.none"]
        elif int(figures["COUNTED_CHANGES"]) == 1 and float(figures["FIRST_SHARE_PERCENT"]) >= 25:
            keys = ["within.first"]
        else:
            keys = ["within.some"]
        if figures["TWO_PRESSES_BEYOND"]:
            keys.append("within.repeated")
    return {"beyond": figures["BEYOND"], "heading": said(kind + ".heading"),
            "text": " ".join(said(key) for key in keys), "accessibility": said("accessibility." + kind)}


def chosen_language(arguments):
    """Every language, English first (languages.txt), and the one --language names (English
    without it); a language the table lacks stops the build."""
    languages = languages_with_english(arguments.languages)
    tag = arguments.language or "en"
    language = next((each for each in languages if each["tag"] == tag), None)
    if language is None:
        sys.exit("%s: no language %s" % (arguments.languages, tag))
    return languages, language


def language_of(arguments):
    """The language TAG of --language (English without) and its decimal mark (languages.txt)."""
    language = chosen_language(arguments)[1]
    return language["tag"], language["mark"]


def manual_page(arguments, parser):
    tag, mark = language_of(arguments)
    translate = read_catalogue(arguments.catalogue if arguments.language else None)
    programs = read_table(arguments.programs)
    program = next((row for row in programs if row["name"] == arguments.program), None)
    if program is None:
        sys.exit("%s: no program %s" % (arguments.programs, arguments.program))
    values = {"ISING_" + key.upper(): value for key, value in program.items() if key != "name"}
    values["ISING_PROGRAM"] = program["name"]
    values["ISING_PROGRAM_UPPER"] = program["name"].upper()
    side = int(program["lattice_size"])
    values["ISING_SWEEP_ATTEMPTS"] = str(side * side)
    values["ISING_SEE_ALSO"] = "\n".join(".BR %s (1)" % row["name"] for row in programs if row is not program)
    values.update(settings(arguments.set, parser))
    critical = values.get("ISING_CRITICAL_TEMPERATURE", "").replace(".", mark)
    phase = translate(words_of("data/words.txt")["phase." + program["phase"]])
    values["ISING_PHASE"] = wrap(fill_placeholders(phase, {"ISING_CRITICAL_TEMPERATURE": critical},
                                                   "data/words.txt"), 78)
    figures = read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program["name"]))
    values["ISING_ANIMATION_SECONDS"] = figures["ANIMATION_SECONDS"].replace(".", mark)
    said = caution(program["name"], figures, translate, mark)
    # An ellipsis as three dots, which every terminal shows (\\& keeps them from starting a request).
    # A line that ends in them takes \\& after them too, or roff reads the end of a sentence there
    # and puts two spaces after the dots.
    text = wrap(said["text"].replace("\u2026", "\\&..."), 78)
    values["ISING_FLASHING_TEXT"] = re.sub(r"\\&\.\.\.$", r"\\&...\\&", text, flags=re.M)
    values["ISING_FLASHING_HEADING"] = wrap(said["heading"], 78)
    with open(arguments.template, encoding="utf-8") as file:
        # po4a leaves blanks at the end of a request's line: none in the page.
        text = re.sub(r"[ \t]+$", "", file.read(), flags=re.M)
    write_if_changed(arguments.output, fill_placeholders(text, values, arguments.template))


def escape_markup(text):
    """TEXT with the characters that HTML and XML mark up (& < >) written as entities."""
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def flashing_paragraphs(arguments):
    languages = [] if arguments.english_only else read_language_table(arguments.languages)
    beyond, within = "", ""
    for program in read_table(arguments.programs):
        figures = read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program["name"]))
        paragraphs = ""
        english = None
        for language in [{"tag": "en", "locale": "en", "mark": "."}] + languages:
            translate = read_catalogue(None if language["tag"] == "en" else
                                       os.path.join(arguments.catalogues, language["tag"] + ".po"))
            said = caution(program["name"], figures, translate, language["mark"])
            paragraph = escape_markup(said["heading"]) + " " + escape_markup(said["text"])
            if english is None:
                english = paragraph
                paragraphs += "\n    <p>%s</p>" % paragraph
            elif paragraph != english:
                paragraphs += '\n    <p xml:lang="%s">%s</p>' % (language["locale"], paragraph)
        if figures["BEYOND"]:
            beyond += paragraphs
        else:
            within += paragraphs
    write_if_changed(arguments.output, beyond + within)


def languages_with_english(path):
    """English, then each language of languages.txt."""
    return [{"tag": "en", "locale": "en", "direction": "ltr", "mark": ".", "name": "English"}] + \
        read_language_table(path)


def catalogue_of(folder, tag):
    """The translation of the language TAG from FOLDER/TAG.po (English's: none)."""
    return read_catalogue(None if tag == "en" else os.path.join(folder, tag + ".po"))


def read_offers(path):
    """The chooser's words of every language, by tag (generate.py offers)."""
    offers = {}
    with open(path, encoding="utf-8") as file:
        for line in file.read().splitlines():
            tag, offer, named = line.split("\t")
            offers[tag] = {"offer": offer, "languages": named}
    return offers


def offers(arguments):
    """Writes each language's offer of a page in its words and its name for the chooser, a line each
    (tag, offer, chooser's name), left as it is when they do not change: every page's chooser holds
    them, and a change to one catalogue's other words makes no other language's pages again."""
    words = words_of("web/words.txt")
    lines = ""
    for language in languages_with_english(arguments.languages):
        translate = catalogue_of(arguments.catalogues, language["tag"])
        lines += "%s\t%s\t%s\n" % (language["tag"], translate(words["offer"]), translate(words["languages"]))
    write_if_changed(arguments.output, lines, touch=False)


def language_versions(page, tag, languages, offers):
    """What ties PAGE (index.html, guide.html, ...) in the language TAG to its versions in every
    language: the alternate links with the chooser's style, the chooser (each version named in its
    own language, the page's own marked as current) with its script, and the offer of the version in
    its own words (OFFERS) with its script."""
    up = "" if tag == "en" else "../"
    links, items = "", ""
    for version in languages:
        href = up + ("" if version["tag"] == "en" else version["tag"] + "/") + page
        if version["tag"] == tag:
            href = page
        offer = offers[version["tag"]]["offer"]
        # With its offer's words, for the offer's script near the top (language-offer.js).
        links += '<link rel="alternate" hreflang="%s" href="%s" data-offer="%s">\n' % (version["tag"], href, offer)
        current = ' aria-current="page"' if version["tag"] == tag else ""
        items += '<a href="%s" hreflang="%s" lang="%s"%s>%s</a>\n' % (
            href, version["tag"], version["tag"], current, version["name"])
    links += '<link rel="alternate" hreflang="x-default" href="%s%s">\n' % (up, page)
    with open(os.path.join(SOURCE, "web", "languages.css"), encoding="utf-8") as file:
        links += "<style>\n%s</style>\n" % file.read()
    named = offers[tag]["languages"]
    with open(os.path.join(SOURCE, "web", "languages.js"), encoding="utf-8") as file:
        chooser = '<nav class="languages" id="languages" aria-label="%s">\n%s</nav>\n<script>\n%s</script>\n' % (
            named, items, file.read())
    # The offer of the version a visitor's browser prefers, made where it stands by its script, so
    # that nothing painted before it moves.
    with open(os.path.join(SOURCE, "web", "language-offer.js"), encoding="utf-8") as file:
        offer = '<p class="language-offer" id="language-offer" hidden></p>\n<script>\n%s</script>\n' % file.read()
    return {"ISING_LANGUAGE_LINKS": links, "ISING_LANGUAGE_CHOOSER": chooser, "ISING_LANGUAGE_OFFER": offer}


def localize_page(text, language):
    """A page's TEXT (its <html> element "en") for LANGUAGE: its lang, for a right-to-left language
    its dir, for a decimal mark other than the point the mark (for the numbers its script writes);
    in a language's folder its links to the files only the site's root holds one folder up; in a
    right-to-left language a left-to-right mark before each minus sign of a number, which would
    take the text's direction and show after the figures ("0.026\u2212") without it (the marks a
    translator put there taken out first, so that each has one)."""
    attributes = 'lang="%s"' % language["tag"]
    if language["direction"] == "rtl":
        attributes += ' dir="rtl"'
    if language["mark"] != ".":
        attributes += ' data-decimal-mark="%s"' % language["mark"]
    text = text.replace('<html lang="en">', "<html %s>" % attributes)
    if language["direction"] == "rtl":
        text = text.replace("\u200e\u2212", "\u2212").replace("&lrm;\u2212", "\u2212")
        text = re.sub("\u2212([0-9])", "&lrm;\u2212\\1", text)
    if language["tag"] != "en":
        text = re.sub(r'(href|src)="([^"/:#?]+\.(txt|png|gz|deb|zip))"', r'\1="../\2"', text)
        text = text.replace('href="SHA256SUMS"', 'href="../SHA256SUMS"')
    return text


def data_url(path, media_type):
    """The file PATH as a data: URL of MEDIA_TYPE, its bytes in base64."""
    with open(path, "rb") as file:
        return "data:%s;base64,%s" % (media_type, base64.b64encode(file.read()).decode("ascii"))


def program_messages(path):
    """The messages a program's source PATH (its path from the source tree's top) marks with N_(),
    in its order, as xgettext finds them."""
    from babel.messages.pofile import read_po

    found = subprocess.run(["xgettext", "-L", "C++", "-k", "-kN_", "--from-code=UTF-8", "-o", "-",
                            os.path.join(SOURCE, path)], capture_output=True, check=True)
    # Its header as Babel reads one: no empty language, the charset its words are in.
    text = found.stdout.replace(b'"Language: \\n"\n', b"").replace(b"charset=CHARSET", b"charset=UTF-8")
    return [message.id for message in read_po(io.BytesIO(text)) if message.id]


def translate_table(table, pairs):
    """A table's HTML with each cell's English words (a figure as %d) in PAIRS in their language,
    the figures kept in their places."""
    for english, translation in pairs:
        pattern = ">" + re.escape(english).replace("%d", "([0-9]+)") + "<"
        parts = translation.split("%d")

        def translated(found, parts=parts):
            return ">" + "".join(part + (found.group(number + 1) if number + 1 < len(parts) else "")
                                 for number, part in enumerate(parts)) + "<"
        table = re.sub(pattern, translated, table)
    return table


def plot_words(arguments):
    tag, mark = language_of(arguments)
    translate = read_catalogue(arguments.catalogue if arguments.language else None)
    text = "set decimalsign '%s'\n" % mark
    for key, words in words_of("web/guide/plots.txt").items():
        value = translate(words).replace("\\", "\\\\").replace('"', '\\"')
        text += 'words_%s = "%s"\n' % (re.sub(r"[.-]", "_", key.lower()), value)
    write_if_changed(arguments.output, text)


def picture_descriptions(translate, values):
    """The captions and descriptions of Figure 1's pictures (GUIDE_CAPTION_LOW_0 ...,
    GUIDE_ALT_LOW_0 ... GUIDE_ALT_HIGH_100), their counts from VALUES, each count's noun in the form it
    chooses (TRANSLATE: read_plurals), escaped for an attribute. A description is the program after
    its sweeps, then what the picture shows: each count's words a message of their own."""
    said = plural_words("web/guide/counts.txt", translate)
    descriptions = {}
    for which, sweeps in (("low", 0), ("low", 1), ("low", 10), ("low", 100), ("low", 1000),
                          ("high", 0), ("high", 100)):
        key = "%s-%d" % (which, sweeps)
        own = dict(values, GUIDE_SWEEPS=str(sweeps), GUIDE_PROGRAM=values[which.upper() + "_PROGRAM"])
        pieces = [said["after"](own)] + [said[each](own) for each in ("alt." + key, "alt.%s.lone" % key)
                                         if each in said]
        name = key.replace("-", "_").upper()
        descriptions["GUIDE_ALT_" + name] = escape_markup(joined(pieces)).replace('"', "&quot;")
        descriptions["GUIDE_CAPTION_" + name] = escape_markup(said["caption"](own))
    return descriptions


def guide(arguments, parser):
    languages, language = chosen_language(arguments)
    mark = language["mark"]
    translate = catalogue_of(arguments.catalogues, language["tag"])
    values = settings(arguments.set, parser)
    low, high = values["LOW"], values["HIGH"]
    for which, temperature, sweeps in (("LOW", low, (0, 1, 10, 100, 1000)), ("HIGH", high, (0, 100))):
        for count in sweeps:
            values["SNAPSHOT_%s_%d" % (which, count)] = data_url(
                os.path.join(arguments.data, "snapshot-%s-%d.svg" % (temperature, count)), "image/svg+xml")
    for plot in ("sweeps-energy", "sweeps-magnetisation", "temperature-energy", "temperature-magnetisation",
                 "temperature-heat"):
        values["PLOT_" + plot.replace("-", "_").upper()] = data_url(
            os.path.join(arguments.plots, plot + ".svg"), "image/svg+xml")
    pairs = []
    if language["tag"] != "en":
        for message in program_messages("web/guide/guide_data.cpp"):
            translation = translate(message)
            if translation != message:
                pairs.append((message, translation))
    for table in ("sweeps", "equilibrium", "heat"):
        with open(os.path.join(arguments.data, "table-%s.html" % table), encoding="utf-8") as file:
            text = translate_table(file.read(), pairs)
        values["TABLE_" + table.upper()] = re.sub(r"([0-9])\.([0-9])", r"\g<1>%s\2" % mark, text)
    with open(os.path.join(arguments.data, "values.txt"), encoding="utf-8") as file:
        for line in file.read().splitlines():
            found = re.match(r"([A-Z0-9_]+) (.+)$", line)
            if not found:
                sys.exit("values.txt: a line not NAME VALUE: %s" % line)
            value = found.group(2)
            decimal = re.match(r"([^.]*[0-9])\.([0-9]+)$", value)
            values["GUIDE_" + found.group(1)] = decimal.group(1) + mark + decimal.group(2) if decimal else value
    for which in ("LOW", "HIGH"):
        program = values[which + "_PROGRAM"]
        said = caution(program, read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program)),
                       translate, mark)
        values["GUIDE_%s_CAUTION_HEADING" % which] = said["heading"]
        values["GUIDE_%s_CAUTION_TEXT" % which] = said["text"]
    # The second whose clock reading the seed is, as the programs seed themselves.
    values["GUIDE_SEED_TIME"] = time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(int(values["GUIDE_SEED"])))
    side = int(values["ISING_LATTICE_SIZE"])
    values["ISING_SPINS"] = values["ISING_SWEEP_ATTEMPTS"] = str(side * side) # one attempt per spin
    for which in ("LOW", "HIGH"):
        values[which + "_ANIMATION_SECONDS"] = str(
            int(values["ISING_ANIMATION_SWEEPS"]) * int(values[which + "_SPACING_MS"]) // 1000)
    values.update(picture_descriptions(read_plurals(
        None if language["tag"] == "en" else os.path.join(arguments.catalogues, language["tag"] + ".po")), values))
    values.update(language_versions("guide.html", language["tag"], languages, read_offers(arguments.offers)))
    with open(arguments.template, encoding="utf-8") as file:
        page = fill_placeholders(file.read(), values, arguments.template)
    write_if_changed(arguments.output, localize_page(page, language))


def home_page(arguments, parser):
    languages, language = chosen_language(arguments)
    mark = language["mark"]
    translate = catalogue_of(arguments.catalogues, language["tag"])
    words = {key: translate(value) for key, value in words_of("web/words.txt").items()}
    values = settings(arguments.set, parser)
    critical = values["ISING_CRITICAL_TEMPERATURE"].replace(".", mark)
    values["ISING_CRITICAL_TEMPERATURE"] = critical
    side = int(values["ISING_LATTICE_SIZE"])
    values["ISING_SWEEP_ATTEMPTS"] = str(side * side)

    def template(name):
        with open(os.path.join(arguments.templates, name), encoding="utf-8") as file:
            return file.read()
    frames, cautions, items, speeds, beyond, within, nearer = "", "", "", [], "", "", []
    programs = read_table(arguments.programs)
    for program in programs:
        # A page of the web only gets a link after the pictures, which show the programs only; its
        # caution is on its own page.
        web_only = program["web_only"] == "TRUE"
        figures = read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program["name"]))
        said = caution(program["name"], figures, translate, mark)
        own = dict(values, ISING_PROGRAM=program["name"], ISING_TEMPERATURE=program["temperature"],
                   ISING_SWEEP_SPACING_MS=program["sweep_spacing_ms"],
                   ISING_ANIMATION_SWEEPS=program["animation_sweeps"],
                   ISING_ANIMATION_SECONDS=figures["ANIMATION_SECONDS"].replace(".", mark),
                   ISING_PHASE=fill_placeholders(words["phase." + program["phase"]],
                                                 {"ISING_CRITICAL_TEMPERATURE": critical}, "web/words.txt"),
                   ISING_CAUTION_HEADING=escape_markup(said["heading"]),
                   ISING_CAUTION_TEXT=escape_markup(said["text"]))
        items += fill_placeholders(template("home-file.html.in"), own, "home-file.html.in")
        if web_only:
            nearer.append('<a href="%s.html">%s: T = %s</a>' % (program["name"], program["name"],
                                                               program["temperature"]))
            continue
        # The caution about flashing light: before the pictures for each program beyond the limit.
        if said["beyond"]:
            cautions += fill_placeholders(template("home-caution.html.in"), own, "home-caution.html.in")
            beyond += " " + escape_markup(said["accessibility"])
        else:
            within += " " + escape_markup(said["accessibility"])
        frames += fill_placeholders(template("home-frame.html.in"), own, "home-frame.html.in")
        speeds.append(fill_placeholders(words["speed"], own, "web/words.txt speed"))
        values["ISING_ANIMATION_SWEEPS"] = program["animation_sweeps"]
    values["ISING_FIRST_TEMPERATURE"] = next(each for each in programs if each["web_only"] != "TRUE")["temperature"]
    values["ISING_NEARER_PAGES"] = " · ".join(nearer)
    values["ISING_TWO_ANIMATIONS"] = str(2 * int(values["ISING_ANIMATION_SWEEPS"]))
    values["ISING_SPEEDS"] = "; ".join(speeds)
    # What the accessibility statement says of flashing: each picture beyond the limit, then the
    # others; or that none flashes beyond it.
    values["ISING_FLASHING_ACCESSIBILITY"] = (beyond + within).strip() if beyond else \
        translate(words_of("flashing/caution.txt")["accessibility.none"])
    values.update(ISING_FRAMES=frames, ISING_CAUTIONS=cautions, ISING_PAGE_ITEMS=items)
    values.update(language_versions("index.html", language["tag"], languages, read_offers(arguments.offers)))
    page = fill_placeholders(template("index.html.in"), values, "index.html.in")
    write_if_changed(arguments.output, localize_page(page, language))


def fill_properties(text, values):
    """TEXT with each of CMake's generator expressions $<TARGET_PROPERTY:NAME> (the program's) and
    $<TARGET_PROPERTY:ising_model,NAME> (the model's) filled from VALUES."""
    def value(found):
        if found.group(1) not in values:
            sys.exit("no value for the property %s" % found.group(1))
        return values[found.group(1)]
    return re.sub(r"\$<TARGET_PROPERTY:(?:ising_model,)?([A-Za-z_]+)>", value, text)


def program_page(arguments, parser):
    languages, language = chosen_language(arguments)
    mark = language["mark"]
    translate = catalogue_of(arguments.catalogues, language["tag"])
    programs = read_table(arguments.programs)
    program = next((row for row in programs if row["name"] == arguments.program), None)
    if program is None:
        sys.exit("%s: no program %s" % (arguments.programs, arguments.program))
    values = settings(arguments.set, parser)
    critical = values.pop("ISING_CRITICAL_TEMPERATURE").replace(".", mark)
    expect = translate(words_of("web/words.txt")["expect." + program["phase"]])
    values["ISING_PAGE_EXPECT"] = fill_placeholders(expect, {"ISING_CRITICAL_TEMPERATURE": critical}, "web/words.txt")
    # What a page without WebGL offers to try: a program's page its desktop program too.
    web_only = program["web_only"] == "TRUE"
    values["ISING_NO_WEBGL_TRY"] = fill_placeholders(
        translate(words_of("web/words.txt")["webgl.web" if web_only else "webgl.desktop"]),
        {"ISING_PROGRAM": program["name"]}, "web/words.txt")
    values["ISING_ICON_URL"] = data_url(arguments.icon, "image/png")
    side = int(program["lattice_size"])
    values["ISING_SWEEP_ATTEMPTS"] = str(side * side)
    said = caution(program["name"], read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program["name"])),
                   translate, mark)
    if arguments.named:
        program = dict(program, name=arguments.named)
    words = {"ISING_CAUTION_HEADING": escape_markup(said["heading"]), "ISING_CAUTION_TEXT": escape_markup(said["text"])}

    def template(name):  # the shell's words translated, the cautions' markup alone
        path = arguments.template if name == "shell.html.in" else os.path.join(SOURCE, "web", name)
        with open(path, encoding="utf-8") as file:
            return file.read()
    # The line before the picture: for a program beyond the limit its caution's short line, the rest
    # a tap away; else the program's name, and the line saying that its animation stays within the
    # limit comes with the words.
    if said["beyond"]:
        values["ISING_PAGE_BAR"] = fill_placeholders(template("page-caution.html.in"), words, "page-caution.html.in")
        values["ISING_PAGE_CAUTION"] = ""
    else:
        values["ISING_PAGE_CAUTION"] = fill_placeholders(template("page-within.html.in"), words, "page-within.html.in")
        values["ISING_PAGE_BAR"] = '<span class="name">%s: T = %s</span>\n' % (program["name"], program["temperature"])
    values.update(language_versions(program["name"] + ".html", language["tag"], languages,
                                    read_offers(arguments.offers)))
    properties = {"NAME": program["name"], "ISING_TEMPERATURE": program["temperature"],
                  "ISING_SWEEP_SPACING_MS": program["sweep_spacing_ms"],
                  "ISING_ANIMATION_SWEEPS": program["animation_sweeps"], "ISING_LATTICE_SIZE": program["lattice_size"],
                  "ISING_OTHER_PAGES": "".join('<a href="%s.html">%s: T = %s</a>\n' % (
                      other["name"], other["name"], other["temperature"]) for other in programs if other is not program)}
    shell = fill_placeholders(template("shell.html.in"), values, "shell.html.in")
    if language["tag"] != "en":
        shell = localize_page(shell, language)
    shell = fill_properties(shell, properties)
    if arguments.built:
        with open(arguments.built, encoding="utf-8") as file:
            page = file.read()
        with open(arguments.english, encoding="utf-8") as file:
            english = file.read()
        shell = inside_shell(shell, english, page, arguments.built)
    write_if_changed(arguments.output, shell)


def inside_shell(shell, english, page, what):
    """The built PAGE's script (what the toolchain set in place of "{{{ SCRIPT }}}" in the ENGLISH
    shell: what follows the shell's text before the marker, up to the page's last </body>) in place
    of the marker in another language's SHELL."""
    marker = "{{{ SCRIPT }}}"
    before = english.partition(marker)[0]
    end = page.rfind("</body>")
    if marker not in english or not page.startswith(before) or end < len(before) or marker not in shell:
        sys.exit("%s is not its English shell around a script" % what)
    return shell.replace(marker, page[len(before):end].strip())


def run_flashing_tool(arguments):
    for program in read_table(arguments.programs):
        made = subprocess.run(arguments.emulator + [arguments.tool, program["temperature"],
                                                    program["sweep_spacing_ms"], program["animation_sweeps"]],
                              capture_output=True, check=False)
        if made.returncode:
            sys.exit("the flashing rule's tool failed for %s: %d\n%s" % (
                program["name"], made.returncode, made.stderr.decode("utf-8", "replace")))
        path = os.path.join(arguments.folder, "figures-%s.txt" % program["name"])
        write_if_changed(path, made.stdout.decode("utf-8"))
        given = read_figures(path)
        print("Flashing: %s: %s the limit, %s flashes a second at the most (%s of %s redraws change more "
              "than a quarter of the cells; the first %s %%, typically %s %%; %s redraws a second)" % (
                  program["name"], "beyond" if given["BEYOND"] else "within", given["FLASHES_IN_A_SECOND"],
                  given["COUNTED_CHANGES"], program["animation_sweeps"], given["FIRST_SHARE_PERCENT"],
                  given["TYPICAL_SHARE_PERCENT"], given["REDRAWS_A_SECOND"]))


def flashing_table(arguments):
    rows = "ISING_PROGRAM\tVERDICT\tTYPICAL_SHARE_PERCENT\tREDRAWS_A_SECOND\tFLASHES_IN_A_SECOND\t" \
           "CAUTION_HEADING\tCAUTION_TEXT\n"
    for program in read_programs(arguments.programs, arguments.figures):
        given = read_figures(os.path.join(arguments.figures, "figures-%s.txt" % program["name"]))
        said = program["caution"]
        rows += "\t".join([program["name"], said["verdict"], given["TYPICAL_SHARE_PERCENT"],
                           given["REDRAWS_A_SECOND"], given["FLASHES_IN_A_SECOND"], said["heading"],
                           said["text"]]) + "\n"
        write_if_changed(os.path.join(os.path.dirname(arguments.output), "caution-%s.txt" % program["name"]),
                         "%s\n%s\n%s\n" % (said["verdict"], said["heading"], said["text"]))
    write_if_changed(arguments.output, rows)


def plural_template(arguments):
    """Writes a template (.pot) of the plural messages of each file of plural words given."""
    from babel.messages.catalog import Catalog
    from babel.messages.pofile import write_po

    template = Catalog(charset="UTF-8")
    for path in arguments.files:
        for key, message in plurals_of(path).items():
            template.add(message, locations=[(path, None)], auto_comments=["key: " + key])
    with open(arguments.output, "wb") as file:
        write_po(file, template, include_lineno=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("render", help="one template")
    one.add_argument("template")
    one.add_argument("output")
    one.add_argument("--programs", required=True)
    one.add_argument("--figures", required=True)
    one.add_argument("--languages", required=True)
    one.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    listing = commands.add_parser("downloads", help="a release's home page with its downloads")
    listing.add_argument("home")
    listing.add_argument("output")
    for name in ("dist", "source", "package", "architecture", "windows", "web"):
        listing.add_argument("--" + name, required=True)
    listing.add_argument("--language")
    listing.add_argument("--translated")
    listing.add_argument("--catalogue")
    folder = commands.add_parser("catalogues", help="the catalogues as msgfmt reads a folder of them")
    folder.add_argument("folder")
    folder.add_argument("--languages", required=True)
    folder.add_argument("--catalogues", required=True)
    folder.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    entry = commands.add_parser("msgfmt", help="a menu entry or the metadata in every language")
    entry.add_argument("mode", choices=("desktop", "xml"))
    entry.add_argument("template")
    entry.add_argument("output")
    entry.add_argument("--catalogues")
    entry.add_argument("--word", action="append", default=[], metavar="NAME=FILE:KEY")
    entry.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    page = commands.add_parser("man", help="a program's manual page in one language")
    page.add_argument("template")
    page.add_argument("output")
    for name in ("program", "programs", "figures", "languages"):
        page.add_argument("--" + name, required=True)
    page.add_argument("--language")
    page.add_argument("--catalogue")
    page.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    paragraphs = commands.add_parser("flashing-paragraphs", help="the metadata's words on flashing light")
    paragraphs.add_argument("output")
    for name in ("programs", "figures", "languages", "catalogues"):
        paragraphs.add_argument("--" + name, required=True)
    paragraphs.add_argument("--english-only", action="store_true")
    plots = commands.add_parser("plot-words", help="the guide's plots' words for gnuplot")
    plots.add_argument("output")
    plots.add_argument("--languages", required=True)
    plots.add_argument("--language")
    plots.add_argument("--catalogue")
    teachers = commands.add_parser("guide", help="the teacher's guide in one language")
    teachers.add_argument("template")
    teachers.add_argument("output")
    for name in ("data", "plots", "figures", "languages", "catalogues", "offers"):
        teachers.add_argument("--" + name, required=True)
    teachers.add_argument("--language")
    teachers.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    home = commands.add_parser("home", help="the home page in one language")
    home.add_argument("output")
    for name in ("templates", "programs", "figures", "languages", "catalogues", "offers"):
        home.add_argument("--" + name, required=True)
    home.add_argument("--language")
    home.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    shell = commands.add_parser("page", help="a program's page (or its shell) in one language")
    shell.add_argument("template")
    shell.add_argument("output")
    for name in ("program", "programs", "figures", "languages", "catalogues", "icon", "offers"):
        shell.add_argument("--" + name, required=True)
    for name in ("language", "built", "english"):
        shell.add_argument("--" + name)
    shell.add_argument("--named", help="the page's own name, where it shows the program's values (a benchmark's page)")
    shell.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    chooser = commands.add_parser("offers", help="the language chooser's words in every language")
    chooser.add_argument("output")
    chooser.add_argument("--languages", required=True)
    chooser.add_argument("--catalogues", required=True)
    tool = commands.add_parser("figures", help="the flashing rule's figures for every program")
    tool.add_argument("folder")
    tool.add_argument("--programs", required=True)
    tool.add_argument("--tool", required=True)
    tool.add_argument("--emulator", nargs="*", default=[])
    verdicts = commands.add_parser("flashing-table", help="the flashing rule's verdicts for the tests")
    verdicts.add_argument("output")
    verdicts.add_argument("--programs", required=True)
    verdicts.add_argument("--figures", required=True)
    plurals = commands.add_parser("plural-template", help="the template of files of plural words")
    plurals.add_argument("output")
    plurals.add_argument("files", nargs="+")
    arguments = parser.parse_args()
    if arguments.command == "plural-template":
        plural_template(arguments)
    elif arguments.command == "render":
        render(arguments, one)
    elif arguments.command == "catalogues":
        catalogues(arguments, folder)
    elif arguments.command == "msgfmt":
        translate(arguments, entry)
    elif arguments.command == "flashing-paragraphs":
        flashing_paragraphs(arguments)
    elif arguments.command == "plot-words":
        plot_words(arguments)
    elif arguments.command == "guide":
        guide(arguments, teachers)
    elif arguments.command == "figures":
        run_flashing_tool(arguments)
    elif arguments.command == "flashing-table":
        flashing_table(arguments)
    elif arguments.command == "offers":
        offers(arguments)
    elif arguments.command == "home":
        home_page(arguments, home)
    elif arguments.command == "page":
        if arguments.built and not arguments.english:
            shell.error("--built needs --english")
        program_page(arguments, shell)
    elif arguments.command == "man":
        if arguments.language and not arguments.catalogue:
            page.error("--language needs --catalogue")
        manual_page(arguments, page)
    else:
        if arguments.language and not (arguments.translated and arguments.catalogue):
            listing.error("--language needs --translated and --catalogue")
        downloads(arguments)


if __name__ == "__main__":
    main()
