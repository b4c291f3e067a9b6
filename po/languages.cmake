# The languages of the catalogue (po/languages.txt) and every template translated into each of them,
# for the build's texts, all made at build time: po4a translates the web build's templates here and
# data/'s manual pages there, msgfmt the menu entries and the metadata (data/), and the texts'
# generator reads the catalogues for the words it fills in. Configuring reads languages.txt alone.

set(ISING_PO_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${ISING_PO_DIR}/languages.txt ${ISING_PO_DIR}/po4a.cfg)

# The languages besides English, as global properties: ISING_LANGUAGES, their tags in the file's
# order, and for each tag ISING_LANGUAGE_<TAG>_LOCALE, _DIRECTION, _MARK (the decimal mark) and _NAME.
file(STRINGS ${ISING_PO_DIR}/languages.txt lines ENCODING UTF-8 REGEX "^[^#]")
set(languages "")
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 tag)
  list(APPEND languages ${tag})
  set(field 1)
  foreach(name IN ITEMS LOCALE DIRECTION MARK NAME)
    list(GET fields ${field} value)
    set_property(GLOBAL PROPERTY ISING_LANGUAGE_${tag}_${name} "${value}")
    math(EXPR field "${field} + 1")
  endforeach()
endforeach()
set_property(GLOBAL PROPERTY ISING_LANGUAGES ${languages})
set_property(GLOBAL PROPERTY ISING_LANGUAGE_en_LOCALE en)
set_property(GLOBAL PROPERTY ISING_LANGUAGE_en_DIRECTION ltr)
set_property(GLOBAL PROPERTY ISING_LANGUAGE_en_MARK .)
set_property(GLOBAL PROPERTY ISING_LANGUAGE_en_NAME English)

# ising_language(TAG FIELD OUT): OUT set to FIELD (LOCALE, DIRECTION, MARK or NAME) of the language
# TAG ("en" for English).
function(ising_language tag field out)
  get_property(value GLOBAL PROPERTY ISING_LANGUAGE_${tag}_${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Every HTML template's translation, made at build time: ${PROJECT_BINARY_DIR}/po/TAG/PATH for each
# template PATH (relative to the source tree; a "page" of po/po4a.cfg) and each language TAG, "en"
# included (the template itself, through the same filters), so that a caller takes any language the
# same way: ising_translated(PATH TAG OUT), with a dependency on the target ising_translations. po4a
# translates one template into one language a step (--translate-only), from a copy that
# po/html-in.sed makes as its XHTML reader takes it; po/html-out.sed turns it back. The web build
# alone has templates to translate.
find_program(PO4A_EXECUTABLE po4a)
if(WIN32) # the programs for Windows have no words of their own; their README stays in English
  set(PO4A_EXECUTABLE "")
endif()
if(NOT PO4A_EXECUTABLE)
  message(STATUS "po4a not found: the texts in English alone")
  set(languages "")
  set_property(GLOBAL PROPERTY ISING_LANGUAGES "")
endif()
set(work ${PROJECT_BINARY_DIR}/po)
set(translations "")
if(EMSCRIPTEN)
  find_program(ISING_SH sh REQUIRED)
  set(filter "mkdir -p \"$(dirname \"$2\")\" && sed -f \"$0\" \"$1\" >\"$2\"") # sh -c: the filter $0, $1 into $2
  file(STRINGS ${ISING_PO_DIR}/po4a.cfg sources REGEX "^\\[type: page\\] ")
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^\\[type: page\\] ([^ ]+) " matched "${source}")
    set(path ${CMAKE_MATCH_1})
    set(master ${work}/master/${path})
    add_custom_command(OUTPUT ${master} ${work}/en/${path}
      COMMAND ${ISING_SH} -c ${filter} ${ISING_PO_DIR}/html-in.sed ${PROJECT_SOURCE_DIR}/${path} ${master}
      COMMAND ${ISING_SH} -c ${filter} ${ISING_PO_DIR}/html-out.sed ${master} ${work}/en/${path}
      DEPENDS ${PROJECT_SOURCE_DIR}/${path} ${ISING_PO_DIR}/html-in.sed ${ISING_PO_DIR}/html-out.sed
      COMMENT "Preparing ${path} for po4a"
      VERBATIM)
    list(APPEND translations ${work}/en/${path})
    foreach(tag IN LISTS languages)
      add_custom_command(OUTPUT ${work}/${tag}/${path}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work}/po4a
        COMMAND ${PO4A_EXECUTABLE} --no-update --quiet --srcdir ${work}/master --destdir ${work}/po4a
          --translate-only ${tag}/${path} ${ISING_PO_DIR}/po4a.cfg
        COMMAND ${ISING_SH} -c ${filter} ${ISING_PO_DIR}/html-out.sed ${work}/po4a/${tag}/${path} ${work}/${tag}/${path}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        DEPENDS ${master} ${ISING_PO_DIR}/${tag}.po ${ISING_PO_DIR}/po4a.cfg ${ISING_PO_DIR}/html-out.sed
        COMMENT "Translating ${path} (${tag})"
        VERBATIM)
      list(APPEND translations ${work}/${tag}/${path})
    endforeach()
  endforeach()
endif()
# The language chooser's words in every language, which every page holds: written only when they
# change, so that an edit of one catalogue's other words makes no other language's pages again.
set(ISING_OFFERS ${work}/offers.tsv)
if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/cmake/generate.cmake) # ISING_PYTHON
  set(catalogues "")
  foreach(tag IN LISTS languages)
    list(APPEND catalogues ${ISING_PO_DIR}/${tag}.po)
  endforeach()
  add_custom_command(OUTPUT ${ISING_OFFERS}
    COMMAND ${ISING_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/generate.py offers ${ISING_OFFERS}
      --languages ${ISING_PO_DIR}/languages.txt --catalogues ${ISING_PO_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/generate.py ${ISING_PO_DIR}/languages.txt ${catalogues}
      ${PROJECT_SOURCE_DIR}/web/words.txt
    COMMENT "The language chooser's words"
    VERBATIM)
  list(APPEND translations ${ISING_OFFERS})
endif()
add_custom_target(ising_translations DEPENDS ${translations})

# ising_translated(PATH TAG OUT): OUT set to the translation into TAG of the template PATH (as
# po/po4a.cfg names it), made by the target ising_translations.
function(ising_translated path tag out)
  set(${out} ${PROJECT_BINARY_DIR}/po/${tag}/${path} PARENT_SCOPE)
endfunction()

# ising_words_file(FILE PREFIX): the words of FILE ("key = words" lines) as variables PREFIX_KEY in
# the caller's scope, for a file that stays in English (the Windows README's, the notices').
function(ising_words_file file prefix)
  set(keys "")
  file(READ ${file} content)
  # One list item a line: the words' own semicolons kept aside meanwhile.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_.-]+) = (.*)$")
      string(REPLACE "<semicolon>" ";" words "${CMAKE_MATCH_2}")
      string(TOUPPER "${CMAKE_MATCH_1}" key)
      string(REGEX REPLACE "[.-]" "_" key "${key}")
      set(${prefix}_${key} "${words}" PARENT_SCOPE)
      list(APPEND keys ${key})
    endif()
  endforeach()
  set(ISING_WORDS_KEYS ${keys} PARENT_SCOPE)
endfunction()
