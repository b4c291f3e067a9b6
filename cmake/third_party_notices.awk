# The paragraphs of a Debian machine-readable copyright file (copyright-format 1.0) that cover the
# files named by `selectors` ("|"-separated: a pattern as the file writes it, such as "*", or a
# folder ending in "/", which takes every pattern inside it), and the stand-alone licence paragraphs
# they name without giving the text. Run with RS="" (a paragraph a record), as the CMake module does.
BEGIN { count = split(selectors, selector, "|") }

# Sets field[NAME] to each field's value (continuation lines joined with "\n") and first[NAME] to its
# first line.
function parse(text,    lines, n, k, name) {
    split("", field)
    split("", first)
    n = split(text, lines, "\n")
    for (k = 1; k <= n; ++k) {
        if (lines[k] ~ /^[A-Za-z][A-Za-z0-9-]*:/) {
            name = lines[k]
            sub(/:.*/, "", name)
            first[name] = lines[k]
            sub(/^[^:]*:[ \t]*/, "", first[name])
            field[name] = first[name]
        } else if (name != "")
            field[name] = field[name] "\n" lines[k]
    }
}

function covered(files,    patterns, n, k, s) {
    n = split(files, patterns, /[ \t\n]+/)
    for (k = 1; k <= n; ++k)
        for (s = 1; s <= count; ++s)
            if (patterns[k] != "" && (patterns[k] == selector[s] ||
                (selector[s] ~ /\/$/ && index(patterns[k], selector[s]) == 1)))
                return 1
    return 0
}

{
    parse($0)
    if ("Files" in field) {
        if (!covered(field["Files"]))
            next
        print $0 "\n"
        # A licence named without its text refers to a stand-alone paragraph: each name of
        # "A or B and C" is looked for; the licence of "A with B exception" too, whose text
        # gives the exception alone.
        n = split(first["License"], names, / +(or|and) +/)
        for (k = 1; k <= n; ++k) {
            base = names[k]
            sub(/ +with +.*/, "", base)
            if (field["License"] == first["License"])
                wanted[names[k]] = 1
            wanted[base] = 1
        }
        if (field["License"] == first["License"])
            wanted[first["License"]] = 1
    } else if ("License" in field && !("Format" in field)) {
        licence[++licences] = $0
        licence_name[licences] = first["License"]
    }
}

# In the file's order, so that the notices read the same wherever they are made.
END {
    for (k = 1; k <= licences; ++k)
        if (licence_name[k] in wanted)
            print licence[k] "\n"
}
