# A file of words po4a has translated, back as "key = words" lines (see words-in.sed): each
# paragraph, which po4a may have wrapped, on one line.
/^<p id="/!d
:paragraph
/<\/p>$/!{
N
s/\n/ /
b paragraph
}
s|^<p id="\([^"]*\)">\(.*\)</p>$|\1 = \2|
