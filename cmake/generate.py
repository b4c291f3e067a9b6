#!/usr/bin/python3
"""Makes the build's texts from their Jinja templates: one of them at build time, or a release's
list of downloads.

    generate.py render TEMPLATE OUTPUT --programs programs.tsv --cautions FOLDER
                       --languages languages.txt [--set NAME=VALUE ...]

The template sees:
  programs   every program of the programs' table (programs.tsv), in its order, each with the
             table's values (name, temperature, sweep_spacing_ms, animation_sweeps, lattice_size,
             phase) and its caution about flashing light (caution.verdict, "beyond" or "within",
             caution.heading and caution.text), read from FOLDER/caution-NAME.txt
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
"""

import argparse
import csv
import hashlib
import io
import os
import re
import subprocess
import sys
import zipfile

# The source tree, whose paths from its top a template may include ("web/readme-flashing.txt.in").
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_programs(table, cautions):
    """The programs' table as a list of dicts, each with its caution about flashing light."""
    with open(table, encoding="utf-8", newline="") as file:
        rows = list(csv.DictReader(file, delimiter="\t"))
    programs = []
    for row in rows:
        program = {key.removeprefix("ISING_").lower(): value for key, value in row.items()}
        program["name"] = program.pop("program")
        path = os.path.join(cautions, "caution-%s.txt" % program["name"])
        with open(path, encoding="utf-8") as file:
            verdict, heading, text = file.read().split("\n")[:3]
        if verdict not in ("beyond", "within"):
            sys.exit("%s: no verdict on its first line" % path)
        program["caution"] = {"verdict": verdict, "heading": heading, "text": text}
        programs.append(program)
    return programs


def read_languages(path):
    """The languages besides English: their tag (the first column) and own name (the last)."""
    languages = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            languages.append({"tag": fields[0], "name": fields[-1]})
    return languages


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


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8", newline="") as file:
            if file.read() == text:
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
    text = template.render(programs=read_programs(arguments.programs, arguments.cautions),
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
    write_if_changed(arguments.output, fill_placeholders(text, values, arguments.template))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("render", help="one template")
    one.add_argument("template")
    one.add_argument("output")
    one.add_argument("--programs", required=True)
    one.add_argument("--cautions", required=True)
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
    arguments = parser.parse_args()
    if arguments.command == "render":
        render(arguments, one)
    elif arguments.command == "catalogues":
        catalogues(arguments, folder)
    elif arguments.command == "msgfmt":
        translate(arguments, entry)
    else:
        if arguments.language and not (arguments.translated and arguments.catalogue):
            listing.error("--language needs --translated and --catalogue")
        downloads(arguments)


if __name__ == "__main__":
    main()
