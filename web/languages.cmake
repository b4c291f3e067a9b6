# Every page in every language: what ties a page to its versions in the others (the hreflang links,
# the chooser with its offer) and sets its language and direction.

# ising_language_versions(FILE TAG LINKS CHOOSER OFFER): for the page FILE (index.html, ising-t1.html,
# …) in the language TAG, LINKS set to its <link rel="alternate" hreflang> lines, one per version,
# with the chooser's style; CHOOSER to the chooser: a link to each version named in its own language,
# the page's own marked as current; and OFFER to the place of the line that offers the version a
# visitor's browser prefers, hidden until its script (web/language-offer.js) there shows it.
function(ising_language_versions file tag out_links out_chooser out_offer)
  get_property(languages GLOBAL PROPERTY ISING_LANGUAGES)
  set(up "")
  if(NOT tag STREQUAL "en")
    set(up "../")
  endif()
  set(links "")
  set(items "")
  foreach(version IN ITEMS en ${languages})
    set(href "${up}${version}/${file}")
    if(version STREQUAL "en")
      set(href "${up}${file}")
    endif()
    if(version STREQUAL tag)
      set(href "${file}")
    endif()
    ising_language(${version} NAME name)
    ising_words(web/words.txt ${version} words)
    # With its offer's words, for the offer's script near the top (language-offer.js).
    string(APPEND links "<link rel=\"alternate\" hreflang=\"${version}\" href=\"${href}\" data-offer=\"${words_OFFER}\">\n")
    set(current "")
    if(version STREQUAL tag)
      set(current " aria-current=\"page\"")
    endif()
    string(APPEND items "<a href=\"${href}\" hreflang=\"${version}\" lang=\"${version}\"${current}>${name}</a>\n")
  endforeach()
  string(APPEND links "<link rel=\"alternate\" hreflang=\"x-default\" href=\"${up}${file}\">\n")
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/languages.css style)
  string(APPEND links "<style>\n${style}</style>\n")
  ising_words(web/words.txt ${tag} words)
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/languages.js script)
  set(${out_links} "${links}" PARENT_SCOPE)
  string(CONCAT chooser "<nav class=\"languages\" id=\"languages\" aria-label=\"${words_LANGUAGES}\">\n${items}</nav>\n"
    "<script>\n${script}</script>\n")
  set(${out_chooser} "${chooser}" PARENT_SCOPE)
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/language-offer.js offer_script)
  set(${out_offer} "<p class=\"language-offer\" id=\"language-offer\" hidden></p>\n<script>\n${offer_script}</script>\n" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/localize.cmake)

# ising_localize(TEXT TAG OUT): ising_localize_page for the language TAG, its direction as
# po/languages.txt gives it.
function(ising_localize text tag out)
  ising_language(${tag} DIRECTION direction)
  ising_language(${tag} MARK mark)
  ising_localize_page("${text}" ${tag} ${direction} "${mark}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
