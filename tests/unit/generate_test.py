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


class PluralForm(unittest.TestCase):
    """The form a count chooses by a catalogue's plural rule (gettext's, as each catalogue's header
    has it), worked out from each grammar: Russian's one (1, 21, 821: ends in 1 but not 11), few
    (2, 22: ends in 2-4 but not 12-14), many (the rest: 5, 11, 25); Arabic's zero, one, two, few
    (3-10 in each hundred), many (11-99 in each hundred), other (100-102 ...). A count with a
    fraction by CLDR's category: Arabic's and German's "other" (the form of 100, of 2), French's
    "one" for 1.5 (the form of 1), Russian's "other", which no whole count has, the genitive
    singular of 2."""
    RU = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)"
    AR = "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)"
    cases = [
        # language, rule, count as written, the form
        ("ru", RU, "1", 0), ("ru", RU, "2", 1), ("ru", RU, "5", 2), ("ru", RU, "11", 2),
        ("ru", RU, "21", 0), ("ru", RU, "22", 1), ("ru", RU, "25", 2), ("ru", RU, "821", 0),
        ("ar", AR, "0", 0), ("ar", AR, "1", 1), ("ar", AR, "2", 2), ("ar", AR, "3", 3),
        ("ar", AR, "11", 4), ("ar", AR, "100", 5), ("ar", AR, "821", 4),
        ("ru", RU, "10,5", 1), ("ar", AR, "10.5", 5), ("de", "(n != 1)", "1,5", 1),
        ("fr", "(n > 1)", "1,5", 0), ("fr", "(n > 1)", "0", 0),
    ]

    def test_cases(self):
        for language, rule, count, expected in self.cases:
            with self.subTest("%s %s" % (language, count)):
                self.assertEqual(generate.plural_form(language, rule, count), expected)


class PictureDescriptions(unittest.TestCase):
    """The guide's descriptions of its pictures from the real catalogues, each noun agreeing with
    its count as the grammars have it, worked out here: Russian красная клетка (1, 21, 821),
    красные клетки (2-4, 22-24 ...), красных клеток (the rest), после 1 прохода, после 10 проходов;
    Arabic خلية حمراء واحدة (1), خليتان حمراوان (2), خلايا (3-10), خلية (0, 11 on), بعد مسحة واحدة;
    a description with three counts agreeing with each; no space after a full-width colon."""
    values = {"LOW_PROGRAM": "ising-t1", "HIGH_PROGRAM": "ising-t300", "ISING_SPINS": "2500",
              "GUIDE_RED_LOW_0": "1253", "GUIDE_LONE_0": "44", "GUIDE_RED_LOW_1": "1", "GUIDE_LONE_1": "11",
              "GUIDE_RED_LOW_10": "821", "GUIDE_RED_LOW_100": "1202", "GUIDE_RED_LOW_1000": "2",
              "GUIDE_RED_HIGH_0": "1253", "GUIDE_RED_HIGH_100": "1225"}
    cases = [
        ("en", "GUIDE_ALT_LOW_1", "ising-t1 after 1 sweep: 1 red cell; small patches, and 11 lone cells."),
        ("ru", "GUIDE_ALT_LOW_0", "ising-t1 после 0 проходов: случайное начало, 1253 красные клетки из 2500; "
                                  "44 одиночные клетки, все четыре соседа которых другого цвета."),
        ("ru", "GUIDE_ALT_LOW_1", "ising-t1 после 1 прохода: 1 красная клетка; небольшие пятна и 11 одиночных клеток."),
        ("ru", "GUIDE_ALT_LOW_10", "ising-t1 после 10 проходов: 821 красная клетка в нескольких неправильных доменах."),
        ("ru", "GUIDE_ALT_LOW_1000", "ising-t1 после 1000 проходов: 2 красные клетки, в основном в одной полосе "
                                     "с прямыми границами, замкнутой вокруг квадрата."),
        ("ru", "GUIDE_ALT_HIGH_100", "ising-t300 после 100 проходов: всё ещё случайно, 1225 красных клеток."),
        ("ar", "GUIDE_ALT_LOW_1", "ising-t1 بعد مسحة واحدة: خلية حمراء واحدة؛ بقع صغيرة، و11 خلية منفردة."),
        ("ar", "GUIDE_ALT_LOW_10", "ising-t1 بعد 10 مسحات: 821 خلية حمراء في بضعة نطاقات غير منتظمة."),
        ("ar", "GUIDE_ALT_LOW_1000", "ising-t1 بعد 1000 مسحة: خليتان حمراوان، معظمها في شريط واحد ذي حواف "
                                     "مستقيمة يلتف حول المربع."),
        ("ar", "GUIDE_ALT_LOW_0", "ising-t1 بعد 0 مسحة: البداية العشوائية، 1253 خلية حمراء من 2500؛ "
                                  "44 خلية منفردة، جيرانها الأربعة من اللون الآخر."),
        ("ja", "GUIDE_ALT_LOW_1", "1 回スイープした後の ising-t1：赤は 1 マス。小さなまとまりと、11 個の孤立したマス。"),
        # The captions: the sweeps' noun in the nominative, in its form for the count.
        ("en", "GUIDE_CAPTION_LOW_1", "1 sweep"), ("en", "GUIDE_CAPTION_HIGH_0", "0 sweeps"),
        ("ru", "GUIDE_CAPTION_LOW_1", "1 проход"), ("ru", "GUIDE_CAPTION_LOW_10", "10 проходов"),
        ("ar", "GUIDE_CAPTION_LOW_1", "مسحة واحدة"), ("ar", "GUIDE_CAPTION_LOW_10", "10 مسحات"),
        ("ar", "GUIDE_CAPTION_LOW_100", "100 مسحة"), ("fr", "GUIDE_CAPTION_LOW_0", "0 balayage"),
        ("fr", "GUIDE_CAPTION_LOW_10", "10 balayages"),
    ]

    def test_cases(self):
        for language, key, expected in self.cases:
            with self.subTest("%s %s" % (language, key)):
                catalogue = None if language == "en" else os.path.join(SOURCE, "po", language + ".po")
                described = generate.picture_descriptions(generate.read_plurals(catalogue), self.values)
                self.assertEqual(described[key], expected)

    def test_a_few_in_arabic(self):
        values = dict(self.values, GUIDE_RED_LOW_1000="7")
        described = generate.picture_descriptions(
            generate.read_plurals(os.path.join(SOURCE, "po", "ar.po")), values)
        self.assertIn(": 7 خلايا حمراء،", described["GUIDE_ALT_LOW_1000"])


class FillTranslations(unittest.TestCase):
    """A figure filled into a catalogue's translations alone: msgstr and its continued lines and
    plural forms, never msgid, msgctxt or a comment."""

    def test_cases(self):
        catalogue = ('#: at @X@\n'
                     'msgctxt "about @X@"\n'
                     'msgid "T = @X@"\n'
                     'msgstr ""\n'
                     '"T = @X@ "\n'
                     '"und @X@"\n'
                     '\n'
                     'msgid "@X@ one"\n'
                     'msgid_plural "@X@ many"\n'
                     'msgstr[0] "@X@ eins"\n'
                     'msgstr[1] "@X@ viele"\n')
        expected = ('#: at @X@\n'
                    'msgctxt "about @X@"\n'
                    'msgid "T = @X@"\n'
                    'msgstr ""\n'
                    '"T = 2,27 "\n'
                    '"und 2,27"\n'
                    '\n'
                    'msgid "@X@ one"\n'
                    'msgid_plural "@X@ many"\n'
                    'msgstr[0] "2,27 eins"\n'
                    'msgstr[1] "2,27 viele"\n')
        self.assertEqual(generate.fill_translations(catalogue, {"X": "2,27"}), expected)


class FillPlaceholders(unittest.TestCase):
    cases = [
        # name, text, values, the text filled
        ("each placeholder, as often as it comes", "@A@-@B@-@A@", {"A": "1", "B": "x y"}, "1-x y-1"),
        ("an address's one @ is no placeholder", "ising@example.org @A@", {"A": "2"}, "ising@example.org 2"),
        ("a value of many lines", "<p>@A@</p>", {"A": "one\ntwo\n"}, "<p>one\ntwo\n</p>"),
    ]

    def test_cases(self):
        for name, text, values, expected in self.cases:
            with self.subTest(name):
                self.assertEqual(generate.fill_placeholders(text, values, "test"), expected)

    def test_a_placeholder_without_a_value_stops(self):
        with self.assertRaises(SystemExit) as stopped:
            generate.fill_placeholders("@A@ @MISSING@", {"A": "1"}, "the template")
        self.assertIn("@MISSING@", str(stopped.exception))


class MenuEntryInEachLanguage(unittest.TestCase):
    """A menu entry through the generator's msgfmt step, with a catalogue written here: the words
    taken from a file of words, translated by msgfmt into the one language, the figures filled in
    after (in the translation too), a value read from a file; the entry written out by hand."""

    def test_a_menu_entry(self):
        import subprocess
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            catalogues = os.path.join(work, "po")
            os.makedirs(catalogues)
            with open(os.path.join(work, "languages.txt"), "w", encoding="utf-8") as file:
                file.write("# tag locale direction mark name\nde\tde\tltr\t,\tDeutsch\n")
            with open(os.path.join(work, "de.po"), "w", encoding="utf-8") as file:
                file.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                           'msgid "Model at T = @T@"\nmsgstr "Modell bei T = @T@"\n\n'
                           'msgid "Watch spins stay disordered above the critical temperature"\n'
                           'msgstr "Spins bleiben oberhalb von @C@ ungeordnet"\n')
            with open(os.path.join(work, "entry.desktop.in"), "w", encoding="utf-8") as file:
                file.write("[Desktop Entry]\nType=Application\nName=Model at T = @T@\n"
                           "Comment=@COMMENT@\nExec=@PROGRAM@\n")
            with open(os.path.join(work, "program.txt"), "w", encoding="utf-8") as file:
                file.write("ising-t300")
            generator = os.path.join(SOURCE, "cmake", "generate.py")
            subprocess.run([sys.executable, generator, "catalogues", catalogues,
                            "--languages", os.path.join(work, "languages.txt"), "--catalogues", work,
                            "--set", "C=2.269"], check=True)
            with open(os.path.join(catalogues, "LINGUAS"), encoding="utf-8") as file:
                self.assertEqual(file.read(), "de\n")
            output = os.path.join(work, "entry.desktop")
            subprocess.run([sys.executable, generator, "msgfmt", "desktop",
                            os.path.join(work, "entry.desktop.in"), output, "--catalogues", catalogues,
                            "--word", "COMMENT=data/words.txt:comment.disordered", "--set", "T=300",
                            "--set", "PROGRAM=@" + os.path.join(work, "program.txt")], check=True)
            with open(output, encoding="utf-8") as file:
                self.assertEqual(file.read(), "[Desktop Entry]\nType=Application\n"
                                 "Name[de]=Modell bei T = 300\nName=Model at T = 300\n"
                                 "Comment[de]=Spins bleiben oberhalb von 2,269 ungeordnet\n"
                                 "Comment=Watch spins stay disordered above the critical temperature\n"
                                 "Exec=ising-t300\n")


def figures(**given):
    """A program's flashing figures as the tool writes them, the verdicts as booleans."""
    return {name.upper(): value if isinstance(value, bool) else str(value) for name, value in given.items()}


LIMIT = "guidance on photosensitive epilepsy (WCAG 2.3.1) allows"


class CautionFromFigures(unittest.TestCase):
    """Which sentences a program's figures call for, each figure in its place, on figures chosen by
    hand and words written out here by hand."""
    cases = [
        ("beyond the limit", "ising-fast", ".",
         figures(beyond=True, flashes_in_a_second=12.5, typical_share_percent=43, first_share_percent=44,
                 largest_share_percent=45, second_share_percent=44, third_share_percent=43,
                 fourth_share_percent=43, tenth_share_percent=43, settled_redraw=2, settled_share_percent=43,
                 redraws_a_second=25, animation_seconds=4, animation_sweeps=100, counted_changes=100,
                 most_counted_in_a_second=25, two_presses_beyond=True, two_presses_redraws_a_second=50,
                 two_presses_flashes_in_a_second=25),
         "Caution, flashing light: an animation of ising-fast gives 12.5 flashes a second.",
         "During an animation about 43 % of the cells change colour at every redraw, red against black, 25 "
         "redraws a second for 4 s: more than the three flashes a second that " + LIMIT + ". Quick repeated "
         "presses run animations together and flash faster still: two quick presses give up to 50 redraws "
         "and 25 flashes a second. If flashing light affects you, do not start an animation: nothing moves "
         "until you press."),
        ("within, only the first sweep large", "ising-slow", ",",
         figures(beyond=False, flashes_in_a_second=0.5, typical_share_percent=3, first_share_percent=31,
                 largest_share_percent=31, second_share_percent=18, third_share_percent=14,
                 fourth_share_percent=10, tenth_share_percent=5, settled_redraw=21, settled_share_percent=3,
                 redraws_a_second=12.5, animation_seconds=10, animation_sweeps=100, counted_changes=1,
                 most_counted_in_a_second=1, two_presses_beyond=False, two_presses_redraws_a_second=20,
                 two_presses_flashes_in_a_second=0.5),
         "Flashing light: an animation of ising-slow stays within the limit of three flashes a second.",
         "Only the first sweep from the random start changes more than a quarter of the picture (31 % of the "
         "cells); in an animation the next ones change fewer and fewer (18 %, 14 %, 10 % \u2026 5 % by the "
         "tenth redraw), and from redraw 21 on at most 3 % each, typically 3 %, 12,5 redraws a second for 10 "
         "s: less than one flash a second, within what " + LIMIT + "."),
        ("within alone, beyond with two presses", "ising-mild", ".",
         figures(beyond=False, flashes_in_a_second=2.5, typical_share_percent=30, first_share_percent=31,
                 largest_share_percent=33, second_share_percent=31, third_share_percent=30,
                 fourth_share_percent=30, tenth_share_percent=30, settled_redraw=2, settled_share_percent=31,
                 redraws_a_second=5, animation_seconds=20, animation_sweeps=100, counted_changes=100,
                 most_counted_in_a_second=5, two_presses_beyond=True, two_presses_redraws_a_second=10,
                 two_presses_flashes_in_a_second=5),
         "Flashing light: an animation of ising-mild stays within the limit of three flashes a second.",
         "More than a quarter of the picture changes at 100 of the 100 redraws of an animation (typically 30 % "
         "of the cells a redraw), 5 redraws a second for 20 s, but at no more than 5 of them within one second: "
         "at most 2.5 flashes a second, within what " + LIMIT + ". Quick repeated presses run animations "
         "together and flash faster: two quick presses give up to 10 redraws and 5 flashes a second, more than "
         "that guidance allows. If flashing light affects you, press once and wait for the animation to end."),
        ("within, no redraw large", "ising-calm", ".",
         figures(beyond=False, flashes_in_a_second=0, typical_share_percent=12, first_share_percent=19,
                 largest_share_percent=19, second_share_percent=18, third_share_percent=16,
                 fourth_share_percent=15, tenth_share_percent=13, settled_redraw=2, settled_share_percent=13,
                 redraws_a_second=12.5, animation_seconds=8, animation_sweeps=100, counted_changes=0,
                 most_counted_in_a_second=0, two_presses_beyond=False, two_presses_redraws_a_second=25,
                 two_presses_flashes_in_a_second=0),
         "Flashing light: an animation of ising-calm stays within the limit of three flashes a second.",
         "No redraw of an animation changes more than a quarter of the picture (at most 19 % of the cells, "
         "about 12 % each), 12.5 redraws a second for 8 s: no flash at all, within what " + LIMIT + "."),
        ("within, one large redraw that is not the first", "ising-odd", ".",
         figures(beyond=False, flashes_in_a_second=0.5, typical_share_percent=8, first_share_percent=20,
                 largest_share_percent=27, second_share_percent=19, third_share_percent=15,
                 fourth_share_percent=12, tenth_share_percent=9, settled_redraw=5, settled_share_percent=9,
                 redraws_a_second=10, animation_seconds=5, animation_sweeps=50, counted_changes=1,
                 most_counted_in_a_second=1, two_presses_beyond=False, two_presses_redraws_a_second=20,
                 two_presses_flashes_in_a_second=0.5),
         "Flashing light: an animation of ising-odd stays within the limit of three flashes a second.",
         "More than a quarter of the picture changes at 1 of the 50 redraws of an animation (typically 8 % of "
         "the cells a redraw), 10 redraws a second for 5 s, but at no more than 1 of them within one second: at "
         "most 0.5 flashes a second, within what " + LIMIT + "."),
    ]

    def test_cases(self):
        for name, program, mark, given, heading, text in self.cases:
            with self.subTest(name):
                said = generate.caution(program, given, lambda message: message, mark)
                self.assertEqual(said["beyond"], given["BEYOND"])
                self.assertEqual(said["heading"], heading)
                self.assertEqual(said["text"], text)
                expected = ("The %s picture stays within that limit." % program if not given["BEYOND"] else
                            "The flashing of the %s picture during an animation is more than the three "
                            "flashes a second that WCAG 2.1 (success criterion 2.3.1) allows, which is why its "
                            "caution comes before the pictures and why nothing moves until you press." % program)
                self.assertEqual(said["accessibility"], expected)
                # The rule is named at most once in any one sentence (2.3.1 holds no ". ").
                for part in ("heading", "text", "accessibility"):
                    for sentence in said[part].split(". "):
                        self.assertLessEqual(sentence.count("WCAG"), 1, "%s: %s" % (part, sentence))

    def test_no_picture_beyond_the_limit(self):
        self.assertEqual(generate.words_of("flashing/caution.txt")["accessibility.none"],
                         "No picture flashes more than the three flashes a second that WCAG 2.1 (success "
                         "criterion 2.3.1) allows.")

    def test_a_message_the_catalogue_lacks_stops(self):
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "xx.po")
            with open(path, "w", encoding="utf-8") as file:
                file.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                           'msgid "Known"\nmsgstr "Bekannt"\n\n'
                           '#, fuzzy\nmsgid "Fuzzy"\nmsgstr "Unscharf"\n\n'
                           'msgid "Empty"\nmsgstr ""\n')
            translate = generate.read_catalogue(path)
            for message, expected in [("Known", "Bekannt"), ("Fuzzy", "Fuzzy"), ("Empty", "Empty")]:
                with self.subTest(message):
                    self.assertEqual(translate(message), expected)
            with self.assertRaises(SystemExit) as stopped:
                translate("Not in the catalogue")
            self.assertIn("Not in the catalogue", str(stopped.exception))


class LanguagesAsLocales(unittest.TestCase):
    """msgfmt's xml:lang, as Debian 12's (the locale) or Debian 13's (a BCP 47 tag) msgfmt writes
    it, made the catalogue's locale."""
    locales = ["de", "pt_BR", "zh_CN"]
    cases = [
        # name, xml:lang as msgfmt wrote it, as the metadata keeps it
        ("a language alone", "de", "de"),
        ("a locale as Debian 12 writes it", "pt_BR", "pt_BR"),
        ("a locale's tag with its region", "pt-BR", "pt_BR"),
        ("a tag with the script Debian 13 adds", "zh-Hans-CN", "zh_CN"),
    ]

    def test_cases(self):
        for name, written, kept in self.cases:
            with self.subTest(name):
                text = '<name>x</name><name xml:lang="%s">y</name>' % written
                self.assertEqual(generate.posix_languages(text, self.locales),
                                 '<name>x</name><name xml:lang="%s">y</name>' % kept)

    def test_a_language_of_no_catalogue_stops(self):
        with self.assertRaises(SystemExit):
            generate.posix_languages('<p xml:lang="fr">z</p>', self.locales)


class TranslateTable(unittest.TestCase):
    """A table's cells in another language: a cell that is the English words whole, its figures
    kept in their places; words with the characters a pattern reads specially; a cell that only
    holds the words among others left alone."""
    pairs = [("Energy, T = %d", "Energie, T = %d"), ("|m|, T = %d (%d sweeps)", "|m| (%d Durchl\u00e4ufe), T = %d"),
             ("Sweeps", "Durchl\u00e4ufe")]
    cases = [
        ("a figure in its place", "<th>Energy, T = 300</th>", "<th>Energie, T = 300</th>"),
        ("each %d of the translation the next figure of the English",
         "<th>|m|, T = 1 (100 sweeps)</th>", "<th>|m| (1 Durchl\u00e4ufe), T = 100</th>"),
        ("every cell", "<th>Sweeps</th><td>Sweeps</td>", "<th>Durchl\u00e4ufe</th><td>Durchl\u00e4ufe</td>"),
        ("words within a cell's others", "<td>Sweeps done</td>", "<td>Sweeps done</td>"),
        ("a figure that is not a whole number", "<th>Energy, T = 2.5</th>", "<th>Energy, T = 2.5</th>"),
    ]

    def test_cases(self):
        for name, table, expected in self.cases:
            with self.subTest(name):
                self.assertEqual(generate.translate_table(table, self.pairs), expected)


class LocalizePage(unittest.TestCase):
    arabic = {"tag": "ar", "direction": "rtl", "mark": "\u066b"}
    german = {"tag": "de", "direction": "ltr", "mark": ","}
    english = {"tag": "en", "direction": "ltr", "mark": "."}
    cases = [
        ("English as it is", english, '<html lang="en"><a href="LICENSE.txt">\u22120.5</a>',
         '<html lang="en"><a href="LICENSE.txt">\u22120.5</a>'),
        ("a language's lang and mark, the root's files one folder up", german,
         '<html lang="en"><img src="ising.png"><a href="SHA256SUMS"><a href="ising-t1.html"><a href="#x.txt">',
         '<html lang="de" data-decimal-mark=","><img src="../ising.png"><a href="../SHA256SUMS">'
         '<a href="ising-t1.html"><a href="#x.txt">'),
        ("right to left: dir, and one mark before each minus of a number", arabic,
         '<html lang="en"><p>\u22120.5, &lrm;\u22121, \u200e\u22122, a \u2212 b</p>',
         '<html lang="ar" dir="rtl" data-decimal-mark="\u066b"><p>&lrm;\u22120.5, &lrm;\u22121, '
         '&lrm;\u22122, a \u2212 b</p>'),
    ]

    def test_cases(self):
        for name, language, text, expected in self.cases:
            with self.subTest(name):
                self.assertEqual(generate.localize_page(text, language), expected)


class PageInAnotherShell(unittest.TestCase):
    """A built page's script inside another language's shell: what the toolchain put in place of
    the English shell's marker, without the blanks around it; a page that is not its English shell
    around a script stops the build."""
    english = "<html>\n<p>Hello</p>\n{{{ SCRIPT }}}\n</body></html>\n"
    shell = "<html lang=\"de\">\n<p>Hallo</p>\n{{{ SCRIPT }}}\n</body></html>\n"

    def test_the_script_in_its_place(self):
        page = "<html>\n<p>Hello</p>\n  <script>go(\"</body>\")</script>\n</body></html>\n"
        self.assertEqual(generate.inside_shell(self.shell, self.english, page, "test"),
                         "<html lang=\"de\">\n<p>Hallo</p>\n<script>go(\"</body>\")</script>\n</body></html>\n")

    def test_another_page_stops(self):
        for name, page in [("other words before the script", "<html>\n<p>Hi</p>\n<script></script>\n</body>"),
                           ("no end of the body", "<html>\n<p>Hello</p>\n<script></script>")]:
            with self.subTest(name):
                with self.assertRaises(SystemExit):
                    generate.inside_shell(self.shell, self.english, page, "test")


class FillProperties(unittest.TestCase):
    def test_the_programs_and_the_models(self):
        values = {"NAME": "ising-t1", "ISING_TEMPERATURE": "1", "ISING_LATTICE_SIZE": "50"}
        self.assertEqual(generate.fill_properties(
            "<title>$<TARGET_PROPERTY:NAME>: T = $<TARGET_PROPERTY:ISING_TEMPERATURE></title> "
            "$<TARGET_PROPERTY:ising_model,ISING_LATTICE_SIZE>", values),
            "<title>ising-t1: T = 1</title> 50")
        with self.assertRaises(SystemExit):
            generate.fill_properties("$<TARGET_PROPERTY:ISING_UNKNOWN>", values)


class FlashingFigures(unittest.TestCase):
    """The flashing rule's tool run once for each program of the table, with the program's own
    temperature, spacing and sweeps, its printout written as it is to figures-NAME.txt, the one file
    every text takes the figures from; a tool that fails stops the build."""
    printout = ("counted_changes 1\nmost_counted_in_a_second 1\nbeyond no\nfirst_share_percent 31\n"
                "typical_share_percent 3\nlargest_share_percent 31\nsecond_share_percent 18\n"
                "third_share_percent 14\nfourth_share_percent 10\ntenth_share_percent 5\nsettled_redraw 21\n"
                "settled_share_percent 3\nredraws_a_second 12.5\nanimation_seconds 8\nflashes_in_a_second 0.5\n"
                "two_presses_beyond no\ntwo_presses_redraws_a_second 25\ntwo_presses_flashes_in_a_second 0.5\n")

    def run_tool(self, work, status):
        import subprocess
        table = os.path.join(work, "programs.tsv")
        with open(table, "w", encoding="utf-8") as file:
            file.write("ISING_PROGRAM\tISING_TEMPERATURE\tISING_SWEEP_SPACING_MS\tISING_ANIMATION_SWEEPS\t"
                       "ISING_LATTICE_SIZE\tISING_PHASE\nising-x\t7\t80\t100\t50\tordering\n")
        tool = os.path.join(work, "tool.sh")
        with open(tool, "w", encoding="utf-8") as file:
            file.write('echo "$@" > "%s/arguments"\nprintf \'%s\'\nexit %d\n' % (
                work, self.printout.replace("\n", "\\n"), status))
        return subprocess.run([sys.executable, os.path.join(SOURCE, "cmake", "generate.py"), "figures", work,
                               "--programs", table, "--tool", tool, "--emulator", "sh"],
                              capture_output=True, text=True, check=False)

    def test_each_program_once(self):
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            made = self.run_tool(work, 0)
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(os.path.join(work, "arguments"), encoding="utf-8") as file:
                self.assertEqual(file.read(), "7 80 100\n")
            with open(os.path.join(work, "figures-ising-x.txt"), encoding="utf-8") as file:
                self.assertEqual(file.read(), self.printout)
            self.assertEqual(made.stdout, "Flashing: ising-x: within the limit, 0.5 flashes a second at the "
                             "most (1 of 100 redraws change more than a quarter of the cells; the first 31 %, "
                             "typically 3 %; 12.5 redraws a second)\n")

    def test_a_failing_tool_stops(self):
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            made = self.run_tool(work, 3)
            self.assertNotEqual(made.returncode, 0)
            self.assertIn("failed for ising-x", made.stderr)
            self.assertFalse(os.path.exists(os.path.join(work, "figures-ising-x.txt")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
