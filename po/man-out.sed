# A manual page po4a has translated, without the blanks it leaves at the end of a request's line.
s/[ \t]*$//
