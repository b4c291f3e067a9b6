# An HTML template as po4a's XHTML reader takes it: an upper-case doctype, every attribute with a
# value, the scripts as character data, and CMake's generator expressions $<TARGET_PROPERTY:NAME> as
# $[NAME] (html-out.sed turns them back).
s/^<!doctype html>/<!DOCTYPE html>/
s/\$<TARGET_PROPERTY:\([^>]*\)>/$[\1]/g
:attribute
s/\(<[a-z][^>]* \)\(hidden\|defer\|async\|allowfullscreen\|disabled\|checked\)\([ >]\)/\1\2="\2"\3/
t attribute
s|^<script>$|<script>//<![CDATA[|
s|^</script>$|//]]></script>|
