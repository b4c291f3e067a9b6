# ising_escape_markup(TEXT OUT): TEXT with the characters that HTML and XML mark up (& < >) written
# as entities, for words that go into a page, a manual page's XML or the metainfo.
function(ising_escape_markup text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
