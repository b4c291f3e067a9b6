#!/usr/bin/python3
"""Holds catalogues to the checkers translators use, and prints a line for each fault that
po/field-exceptions.txt does not accept:
- i18nspector on the catalogue (its header, its plural rule, its messages' formats);
- translate-toolkit's pofilter with the tests that fit these files (TESTS below);
- hunspell, where Debian has a dictionary that works (DICTIONARIES), on the translations' words but
  for the names a message keeps from its English (programs, files, commands) and the words of
  po/spelling/LANG.txt.
    field.py CATALOGUE.po|TEMPLATE.pot ...     (LANG.po: the file's name is its language's tag)
"""

import os
import re
import subprocess
import sys
import tempfile

from babel.messages.pofile import read_po, write_po

PO = os.path.dirname(os.path.abspath(__file__))
# pofilter's tests that fit these files. Left out, each for its reason: acronyms, emails, filepaths,
# functions, options, urls (they take the placeholders' @NAME@ and the file names for English words to
# keep, which check.awk already holds to the English); brackets, doublequoting, singlequoting,
# puncspacing, startpunc, startcaps, simplecaps, sentencecount, long, short (the scripts' own
# punctuation, quotation marks and sentence lengths differ by right: 「」, „…“, « … », ।, full-width
# marks); accelerators, kdecomments, credits, simpleplurals (no such thing here); spellcheck
# (hunspell runs below, with the words a message keeps from its English left out).
TESTS = ["variables", "printf", "pythonbraceformat", "xmltags", "numbers", "untranslated", "blank",
         "unchanged", "doublewords", "doublespacing", "endpunc", "endwhitespace", "startwhitespace",
         "newlines", "tabs", "escapes", "nplurals", "purepunc", "isfuzzy"]
# hunspell's dictionary for each language that has one in Debian that works (Hindi's does not, nor
# Persian's, myspell-fa, which lacks the commonest words, یک and سه, and splits words at the ZWNJ;
# nor Bengali's, which cuts words at their vowel signs, nor Thai's, which needs the words of a text
# written without spaces told apart first, nor Korean's, which takes ordinary endings for faults).
DICTIONARIES = {"ar": "ar", "de": "de_DE", "es": "es_ES", "fr": "fr_FR", "id": "id_ID",
                "el": "el_GR", "it": "it_IT", "nl": "nl", "pl": "pl_PL", "pt-BR": "pt_BR",
                "ru": "ru_RU", "sw": "sw_TZ", "tr": "tr_TR", "uk": "uk_UA", "vi": "vi_VN"}
MARKUP = re.compile(r"<[^>]*>|@[A-Za-z0-9_]+@|\$\[[^]]*\]|\{\{\{ [A-Z]+ \}\}\}|&[a-z]+;|"
                    r"%\([a-z_]+\)[ds]|%[-0-9.]*[dfs]|\\f[BIRP]")


def exceptions():
    """The accepted faults: (checker, language, check, message start) -> why."""
    accepted = {}
    with open(os.path.join(PO, "field-exceptions.txt"), encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                checker, language, check, start, why = line.rstrip("\n").split("\t")
                accepted[(checker, language, check, start)] = why
    return accepted


def accepted_by(accepted, checker, language, check, message):
    for (c, lang, name, start), _ in accepted.items():
        if c == checker and lang in (language, "*") and name == check and (
                start == "*" or message.startswith(start)):
            return True
    return False


def decimal_mark(language):
    with open(os.path.join(PO, "languages.txt"), encoding="utf-8") as languages:
        for line in languages:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == language and len(fields) > 3:
                return fields[3]
    return "."


def plain(text):
    """A message's words: without its markup, placeholders and a manual page's B<…>, I<…>."""
    text = re.sub(r"\b[BIR]<([^<>]*)>", r"\1", text)
    return MARKUP.sub(" ", text)


def prepared(path, directory, decimal):
    """A copy of the catalogue for pofilter: its English's figures with the language's decimal mark
    (2.269 is 2,269 in German), and no two spaces after a sentence in either text (the sources type
    them, HTML collapses them: doublespacing then holds only two spaces inside a sentence)."""
    with open(path, "rb") as file:
        catalogue = read_po(file)

    def english(text):
        return re.sub(r"(?<=[.:!?])  (?=\S)", " ", re.sub(r"(?<=\d)\.(?=\d)", decimal, text))

    def translation(text):
        return re.sub(r"(?<=[.:!?。।])  (?=\S)", " ", text)

    for message in catalogue:
        if message.id:
            message.id = (tuple(english(part) for part in message.id) if isinstance(message.id, tuple)
                          else english(message.id))
            message.string = (tuple(translation(part) for part in message.string)
                              if isinstance(message.string, tuple) else translation(message.string))
    copy = os.path.join(directory, os.path.basename(path))
    with open(copy, "wb") as file:
        write_po(file, catalogue, width=0)
    return copy


def check(path, accepted):
    language = os.path.splitext(os.path.basename(path))[0]
    faults = []
    output = subprocess.run(["i18nspector", path], capture_output=True,
                            text=True, check=False).stdout
    for line in output.splitlines():
        match = re.match(r"[A-Z]: [^:]+: (\S+) ?(.*)", line)
        if not match:
            faults.append("%s: i18nspector: %s" % (path, line))
            continue
        message = re.sub(r"^msgid '(.*?)'(: .*)?$", r"\1", match.group(2))
        if not accepted_by(accepted, "i18nspector", language, match.group(1), message):
            faults.append("%s: i18nspector: %s" % (path, line))
    if path.endswith(".pot"):
        # The template: its header and its English only.
        return faults
    with tempfile.TemporaryDirectory() as directory:
        report = os.path.join(directory, "report.po")
        command = ["pofilter", "--progress=none",
                   "--language=" + language.replace("-", "_")]
        for test in TESTS:
            command += ["-t", test]
        subprocess.run(command + [prepared(path, directory, decimal_mark(language)), report], check=True, capture_output=True)
        found = []
        if os.path.exists(report):  # pofilter writes none when no message fails
            with open(report, "rb") as file:
                found = read_po(file)
    for message in found:
        english = message.id[0] if isinstance(message.id, tuple) else message.id
        for comment in message.user_comments:
            match = re.match(r"\(pofilter\) (\w+): (.*)", comment)
            if match and not accepted_by(accepted, "pofilter", language, match.group(1), english):
                faults.append("%s: pofilter %s: \"%s\": %s" % (path, match.group(1), english[:80],
                                                             match.group(2)))
    if decimal_mark(language) != ".":
        faults += decimal_points(path, language, accepted)
    if language in DICTIONARIES:
        faults += spelling(path, language, accepted)
    return faults


def decimal_points(path, language, accepted):
    """pofilter's numbers compares the digits alone: a figure of the English written with its
    decimal point in a language whose mark is the comma is held here."""
    with open(path, "rb") as file:
        catalogue = read_po(file)
    faults = []
    for message in catalogue:
        if not message.id or not message.string:
            continue
        english = message.id[0] if isinstance(message.id, tuple) else message.id
        translations = message.string if isinstance(message.string, tuple) else (message.string,)
        figures = set(re.findall(r"(?<![\w.])\d+\.\d+(?![\w.])", plain(english)))
        for translation in translations:
            for figure in sorted(figures & set(re.findall(r"\d+\.\d+", plain(translation)))):
                if not accepted_by(accepted, "decimal", language, figure, english):
                    faults.append("%s: decimal point: \"%s\": %s, in this language %s" % (
                        path, english[:80], figure, figure.replace(".", decimal_mark(language))))
    return faults


def spelling(path, language, accepted):
    with open(path, "rb") as file:
        catalogue = read_po(file)
    messages = []
    for message in catalogue:
        if message.id and message.string:
            english = " ".join(message.id) if isinstance(message.id, tuple) else message.id
            translation = (" ".join(message.string) if isinstance(message.string, tuple)
                           else message.string)
            messages.append((plain(english), plain(translation)))
    words_file = os.path.join(PO, "spelling", language + ".txt")
    known = set()
    if os.path.exists(words_file):
        with open(words_file, encoding="utf-8") as words:
            known = {line.strip() for line in words if line.strip() and not line.startswith("#")}
    output = subprocess.run(["hunspell", "-d", DICTIONARIES[language], "-i", "UTF-8", "-l"],
                            input="\n".join(text for _, text in messages), capture_output=True,
                            text=True, check=True).stdout
    faults = []
    for word in sorted({word.strip("-.,:;") for word in output.split()} - {""}):
        if word in known:
            continue
        holding = [(english, text) for english, text in messages
                   if re.search(r"(?<!\w)%s(?!\w)" % re.escape(word), text)]
        # A name the message keeps from its English: a program, a file, a command, a person.
        if all(word in english for english, _ in holding):
            continue
        faults.append("%s: hunspell %s: \"%s\" (in \"%s\")" % (
            path, DICTIONARIES[language], word, holding[0][1][:60] if holding else ""))
    return faults


def main():
    accepted = exceptions()
    faults = []
    for path in sys.argv[1:]:
        faults += check(path, accepted)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
