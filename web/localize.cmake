# ising_localize_page(TEXT TAG DIRECTION MARK OUT): a page's TEXT (its <html> element "en") for the
# language TAG: its lang, for a right-to-left language its dir, and for a decimal mark MARK other
# than the point the mark, for the numbers its script writes; and, in a language's folder, its
# links to the files only the site's root holds (the icon, the licence, the notices, the downloads
# and their sums) one folder up; in a right-to-left language, a left-to-right mark before each minus
# sign of a number. (The texts' generator does the same for the guide, localize_page.)
function(ising_localize_page text tag direction mark out)
  set(attributes "lang=\"${tag}\"")
  if(direction STREQUAL "rtl")
    string(APPEND attributes " dir=\"rtl\"")
  endif()
  if(NOT mark STREQUAL ".")
    string(APPEND attributes " data-decimal-mark=\"${mark}\"") # for the numbers a page's script writes
  endif()
  string(REPLACE "<html lang=\"en\">" "<html ${attributes}>" text "${text}")
  if(direction STREQUAL "rtl")
    # A number reads left to right in a right-to-left text too, but a minus sign before it takes the
    # text's direction and shows after the figures ("0.026−"); a left-to-right mark keeps it in
    # front. The marks a translator put there already are taken out first, so that each has one.
    string(ASCII 226 128 142 left_to_right_mark) # U+200E in UTF-8
    string(REPLACE "${left_to_right_mark}−" "−" text "${text}")
    string(REPLACE "&lrm;−" "−" text "${text}")
    string(REGEX REPLACE "−([0-9])" "&lrm;−\\1" text "${text}")
  endif()
  if(NOT tag STREQUAL "en")
    string(REGEX REPLACE "(href|src)=\"([^\"/:#?]+\\.(txt|png|gz|deb|zip))\"" "\\1=\"../\\2\"" text "${text}")
    string(REPLACE "href=\"SHA256SUMS\"" "href=\"../SHA256SUMS\"" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
