# A file of words ("key = words" a line, # comments) as po4a's XHTML reader takes it: a paragraph a
# message, its key as the paragraph's id (words-out.sed turns it back).
1i <!DOCTYPE html>\n<html><body>
/^#/d
/^$/d
s|^\([A-Za-z0-9_.-]*\) = \(.*\)$|<p id="\1">\2</p>|
$a </body></html>
