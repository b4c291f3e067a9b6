# The languages of the catalogue (po/languages.txt) and every template translated into each of them,
# for the build's texts: po4a translates the web build's templates at configure time; data/ makes
# the manual pages (po4a), the menu entries and the metadata (msgfmt) at build time.

set(ISING_PO_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${ISING_PO_DIR}/languages.txt ${ISING_PO_DIR}/po4a.cfg ${ISING_PO_DIR}/ising.pot)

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

# ising_number(VALUE TAG OUT): a number the build worked out, as the language TAG writes it: its
# decimal mark in place of the point.
function(ising_number value tag out)
  ising_language(${tag} MARK mark)
  string(REPLACE "." "${mark}" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Every source's translation, made once while the build is configured, one po4a run for all of them:
# ${PROJECT_BINARY_DIR}/po/TAG/PATH for each source PATH (relative to the source tree) and each
# language TAG, "en" included (the source itself, through the same filters), so that a caller takes
# any language the same way: ising_translated(PATH TAG OUT).
find_program(PO4A_EXECUTABLE po4a)
if(WIN32) # the programs for Windows have no words of their own; their README stays in English
  set(PO4A_EXECUTABLE "")
endif()
if(NOT PO4A_EXECUTABLE)
  message(STATUS "po4a not found: the texts in English alone")
  set(languages "")
  set_property(GLOBAL PROPERTY ISING_LANGUAGES "")
endif()
# The programs' manual pages, menu entries and metadata are translated while building (data/); the
# web pages here still, so that only the web build reads the catalogues while configuring.
set(translating "")
if(EMSCRIPTEN)
  set(translating ${languages})
endif()
foreach(tag IN LISTS translating)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ISING_PO_DIR}/${tag}.po)
endforeach()
set(work ${PROJECT_BINARY_DIR}/po)
file(REMOVE_RECURSE ${work}/master)
set(translated "")
file(STRINGS ${ISING_PO_DIR}/po4a.cfg sources REGEX "^\\[type: ")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ISING_PO_DIR}/po4a.cfg)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^\\[type: ([a-z]+)\\] ([^ ]+) " matched "${source}")
  set(format ${CMAKE_MATCH_1})
  set(path ${CMAKE_MATCH_2})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path})
  if(format STREQUAL "page" OR format STREQUAL "words")
    set(in ${ISING_PO_DIR}/html-in.sed)
    set(out ${ISING_PO_DIR}/html-out.sed)
    if(format STREQUAL "words")
      set(in ${ISING_PO_DIR}/words-in.sed)
      set(out ${ISING_PO_DIR}/words-out.sed)
    endif()
    get_filename_component(folder ${work}/master/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND sed -f ${in} ${PROJECT_SOURCE_DIR}/${path} OUTPUT_FILE ${work}/master/${path} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not prepare ${path} for po4a")
    endif()
    list(APPEND translated "${path}|${out}")
  elseif(format STREQUAL "man")
    list(APPEND translated "${path}|${ISING_PO_DIR}/man-out.sed")
  endif()
endforeach()
# po4a as po/po4a.cfg says, from the source tree's top: the prepared templates from the folder
# master, the manual page and the catalogues from the tree; what it warns of goes to the log.
file(MAKE_DIRECTORY ${work}/po4a)
if(translating)
execute_process(COMMAND ${PO4A_EXECUTABLE} --no-update --quiet --srcdir ${work}/master --destdir ${work}/po4a
    ${ISING_PO_DIR}/po4a.cfg
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "po4a could not translate the sources (po/po4a.cfg)")
endif()
endif()
foreach(entry IN LISTS translated)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 path)
  list(GET entry 1 filter)
  foreach(tag IN ITEMS en ${translating})
    set(from ${work}/po4a/${tag}/${path})
    if(tag STREQUAL "en")
      set(from ${work}/master/${path})
      if(NOT EXISTS ${from})
        set(from ${PROJECT_SOURCE_DIR}/${path})
      endif()
    endif()
    get_filename_component(folder ${work}/${tag}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND sed -f ${filter} ${from} OUTPUT_FILE ${work}/${tag}/${path}.new)
    configure_file(${work}/${tag}/${path}.new ${work}/${tag}/${path} COPYONLY) # unchanged files keep their time
  endforeach()
endforeach()

# ising_translated(PATH TAG OUT): OUT set to the translation into TAG of the source PATH (as
# po/po4a.cfg names it).
function(ising_translated path tag out)
  set(${out} ${PROJECT_BINARY_DIR}/po/${tag}/${path} PARENT_SCOPE)
endfunction()

# ising_words(PATH TAG PREFIX): the words of the file PATH ("key = words" lines) in the language TAG,
# as variables PREFIX_KEY in the caller's scope (the key in capitals, its dots as underscores), the
# critical temperature filled in as the language writes it, and the list of the KEYs as
# ISING_WORDS_KEYS.
function(ising_words path tag prefix)
  ising_translated(${path} ${tag} file)
  ising_words_file(${file} ${prefix})
  get_target_property(critical ising_model ISING_CRITICAL_TEMPERATURE)
  ising_number(${critical} ${tag} critical)
  foreach(key IN LISTS ISING_WORDS_KEYS)
    string(REPLACE "@ISING_CRITICAL_TEMPERATURE@" "${critical}" words "${${prefix}_${key}}")
    set(${prefix}_${key} "${words}" PARENT_SCOPE)
  endforeach()
  set(ISING_WORDS_KEYS ${ISING_WORDS_KEYS} PARENT_SCOPE)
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
