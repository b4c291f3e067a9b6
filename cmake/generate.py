#!/usr/bin/python3
"""Renders one of the build's texts from its Jinja template, at build time.

    generate.py TEMPLATE OUTPUT --programs programs.tsv --cautions FOLDER --languages languages.txt
                [--set NAME=VALUE ...]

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
"""

import argparse
import csv
import os
import sys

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("template")
    parser.add_argument("output")
    parser.add_argument("--programs", required=True)
    parser.add_argument("--cautions", required=True)
    parser.add_argument("--languages", required=True)
    parser.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    arguments = parser.parse_args()
    import jinja2  # here, so that the filters' test needs no Jinja

    values = {}
    for setting in arguments.set:
        name, equals, value = setting.partition("=")
        if not equals:
            parser.error("--set %s: no NAME=VALUE" % setting)
        values[name] = value
    environment = jinja2.Environment(
        loader=jinja2.FileSystemLoader([os.path.dirname(os.path.abspath(arguments.template)), SOURCE]),
        extensions=["jinja2.ext.do"],
        undefined=jinja2.StrictUndefined, keep_trailing_newline=True, trim_blocks=True,
        lstrip_blocks=True, autoescape=False)
    environment.filters["wrap"] = wrap
    environment.filters["table"] = table
    template = environment.get_template(os.path.basename(arguments.template))
    text = template.render(programs=read_programs(arguments.programs, arguments.cautions),
                           languages=read_languages(arguments.languages), values=values)
    write_if_changed(arguments.output, text)


if __name__ == "__main__":
    main()
