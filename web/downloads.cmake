# The home page of the release: the page's note about the downloads (between its "downloads:" and
# "end of downloads" comments) replaced by the list of them, from downloads.html.in, with each file's
# size and SHA-256 sum, and what each zip holds.
#   cmake -DHOME=index.html -DDIST=folder -DSOURCE=file -DPACKAGE=file -DARCHITECTURE=arch
#         -DWINDOWS=file -DWEB=file -DOUTPUT=index.html [-DLANGUAGE=tag -DWORDS=folder -DMARK=,] -P downloads.cmake
# For the home page of a language's folder, LANGUAGE names it, WORDS is where the build keeps its
# translations (build-web/po/TAG) and MARK is its decimal mark; its links lead one folder up.
foreach(variable IN ITEMS HOME DIST SOURCE PACKAGE ARCHITECTURE WINDOWS WEB OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "downloads.cmake needs -D${variable}=...")
  endif()
endforeach()

if(NOT DEFINED MARK)
  set(MARK .)
endif()
set(template ${CMAKE_CURRENT_LIST_DIR}/downloads.html.in)
if(DEFINED LANGUAGE)
  set(template ${WORDS}/web/downloads.html.in)
endif()

# How the page's language writes a size with its bytes: the "size" line of its words.
set(words ${CMAKE_CURRENT_LIST_DIR}/words.txt)
if(DEFINED LANGUAGE)
  set(words ${WORDS}/web/words.txt)
endif()
file(STRINGS ${words} size_words REGEX "^size = " ENCODING UTF-8)
string(REGEX REPLACE "^size = " "" size_words "${size_words}")
if(NOT size_words MATCHES "@SIZE@" OR NOT size_words MATCHES "@BYTES@")
  message(FATAL_ERROR "${words} has no size line with @SIZE@ and @BYTES@")
endif()

# A size as people read it, in kB or MB to one decimal, with the bytes.
function(human_size bytes variable)
  if(bytes LESS 1000000)
    math(EXPR tenths "(${bytes} + 50) / 100")
    set(unit kB)
  else()
    math(EXPR tenths "(${bytes} + 50000) / 100000")
    set(unit MB)
  endif()
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  string(REPLACE "@SIZE@" "${whole}${MARK}${tenth} ${unit}" size "${size_words}")
  string(REPLACE "@BYTES@" "${bytes}" size "${size}")
  set(${variable} "${size}" PARENT_SCOPE)
endfunction()

foreach(download IN ITEMS SOURCE PACKAGE WINDOWS WEB)
  set(path ${DIST}/${${download}})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing")
  endif()
  file(SIZE ${path} bytes)
  human_size(${bytes} ${download}_SIZE)
  file(SHA256 ${path} ${download}_SHA256)
endforeach()
# What each zip holds, from the zip itself: its files' names, without the folder they are in.
foreach(download IN ITEMS WINDOWS WEB)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${DIST}/${${download}} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list ${DIST}/${${download}}")
  endif()
  string(REGEX REPLACE "[^\n]*/\n" "" listing "${listing}") # folders
  string(REGEX REPLACE "[^\n/]*/" "" listing "${listing}")
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" names "${listing}")
  list(REMOVE_DUPLICATES names) # each language's folder holds the same pages
  list(SORT names CASE INSENSITIVE)
  list(JOIN names "</code>, <code>" ${download}_FILES)
  set(${download}_FILES "<code>${${download}_FILES}</code>")
endforeach()
configure_file(${template} ${OUTPUT}.list @ONLY)
file(READ ${OUTPUT}.list list)
file(REMOVE ${OUTPUT}.list)
if(DEFINED LANGUAGE)
  include(${CMAKE_CURRENT_LIST_DIR}/localize.cmake)
  ising_localize_page("${list}" ${LANGUAGE} ltr . list)
endif()

file(READ ${HOME} page)
string(REGEX MATCH "<!-- downloads:[^\n]*-->\n.*<!-- end of downloads -->\n" note "${page}")
if(note STREQUAL "")
  message(FATAL_ERROR "${HOME} has no place for the downloads")
endif()
string(REPLACE "${note}" "${list}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
