# A template po4a has translated, back as the build reads it (see html-in.sed).
s/^<!DOCTYPE html>/<!doctype html>/
s/\$\[\([^]]*\)\]/$<TARGET_PROPERTY:\1>/g
s|^<script>//<!\[CDATA\[$|<script>|
s|^//\]\]></script>$|</script>|
