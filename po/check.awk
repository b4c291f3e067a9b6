# Reads a catalogue as msgcat --no-wrap writes it and prints a line for each fault: a message left
# fuzzy or untranslated, or translated with other placeholders, markup or figures than its English.
# Placeholders are @NAME@, $[NAME], {{{ NAME }}} and printf's %d; markup is each tag's name (its
# attributes may be translated) and a manual page's B<…> and I<…>; figures are the runs of digits
# outside them, so that 2.269 and 2,269 agree.
function unquote(line) {
    sub(/^(msgid|msgstr|msgctxt) "/, "", line)
    sub(/^"/, "", line)
    sub(/"$/, "", line)
    return line
}
# Adds to counts[] the tokens of TEXT, each once per occurrence, with WEIGHT (+1 English, -1 the
# translation).
function tokens(text, weight,    rest, token) {
    rest = text
    while (match(rest, /@[A-Za-z0-9_]+@|\$\[[^]]*\]|\{\{\{ [A-Z]+ \}\}\}|%[-0-9.]*[dfs]/)) {
        token = substr(rest, RSTART, RLENGTH)
        counts["placeholder " token] += weight
        rest = substr(rest, 1, RSTART - 1) " " substr(rest, RSTART + RLENGTH)
    }
    # A manual page's markup, as po4a writes it: B<bold>, I<italic>.
    while (match(rest, /[BIR]</)) {
        counts["markup " substr(rest, RSTART, RLENGTH) ">"] += weight
        rest = substr(rest, 1, RSTART - 1) " " substr(rest, RSTART + RLENGTH)
    }
    while (match(rest, /<\/?[A-Za-z][A-Za-z0-9]*/)) {
        counts["tag " substr(rest, RSTART, RLENGTH) ">"] += weight
        rest = substr(rest, 1, RSTART - 1) " " substr(rest, RSTART + RLENGTH)
    }
    # Tag attributes' values and groff's font escapes hold no figures.
    gsub(/"[^"]*\\"/, " ", rest)
    while (match(rest, /[0-9]+/)) {
        counts["figure " substr(rest, RSTART, RLENGTH)] += weight
        rest = substr(rest, RSTART + RLENGTH)
    }
}
function finish(    key, differ) {
    if (state == "" || id == "")
        return
    if (fuzzy)
        report("fuzzy")
    else if (plural)
        return # its forms are plurals.py's to check
    else if (str == "")
        report("untranslated")
    else {
        split("", counts)
        tokens(id, 1)
        tokens(str, -1)
        differ = ""
        for (key in counts)
            if (counts[key] != 0)
                differ = differ sprintf(" %s (English %+d)", key, counts[key])
        if (differ != "")
            report("differs from its English in" differ "; translated as \"" str "\"")
    }
}
function report(what) {
    printf "%s: \"%s\": %s\n", name, substr(id, 1, 80), what
    ++faults
}
BEGIN { state = ""; faults = 0 }
/^#, / { if (state == "str") { finish(); state = ""; plural = 0 } ; if ($0 ~ /fuzzy/) fuzzy = 1; next }
/^#~/ { next }
/^#/ { if (state == "str") { finish(); state = ""; fuzzy = 0; plural = 0 } ; next }
/^msgctxt / { if (state == "str") { finish(); fuzzy = 0; plural = 0 } ; state = "ctxt"; next }
/^msgid / { if (state == "str") { finish(); fuzzy = 0; plural = 0 } ; state = "id"; id = unquote($0); next }
/^msgid_plural / { state = "plural"; plural = 1; next }
/^msgstr\[/ { state = "str"; next }
/^msgstr/ { state = "str"; str = unquote($0); next }
/^"/ { if (state == "id") id = id unquote($0); else if (state == "str") str = str unquote($0); next }
/^$/ { if (state == "str") finish(); state = ""; fuzzy = 0; plural = 0 }
END { if (state == "str") finish(); exit faults > 0 }
