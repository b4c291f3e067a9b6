# The third-party notices of what a build holds of others' code: their copyright and licence texts
# as Debian's packages of them record them (/usr/share/doc/PACKAGE/copyright), gathered into one file.

set(ISING_NOTICES_AWK ${CMAKE_CURRENT_LIST_DIR}/third_party_notices.awk)
find_program(ISING_AWK awk REQUIRED)

# ising_notice_paragraphs(VARIABLE TITLE COPYRIGHT_FILE SELECTOR...): appends to VARIABLE the part
# TITLE, the paragraphs of the machine-readable COPYRIGHT_FILE that cover the SELECTORs (patterns as
# the file writes them, or folders ending in "/") and the licences they name.
function(ising_notice_paragraphs variable title file)
  ising_notice_source(${file} "${title}")
  list(JOIN ARGN "|" selectors)
  execute_process(COMMAND ${ISING_AWK} -v RS= -v "selectors=${selectors}" -f ${ISING_NOTICES_AWK} ${file}
    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  ising_notice_part(${variable} "${title}" ${file} "${text}")
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

# ising_notice_excerpts(VARIABLE TITLE COPYRIGHT_FILE FROM TO [FROM TO...]): appends to VARIABLE the
# part TITLE, the passages of the free-form COPYRIGHT_FILE that begin with the first line beginning
# with FROM and end before the next line beginning with TO.
function(ising_notice_excerpts variable title file)
  ising_notice_source(${file} "${title}")
  file(READ ${file} content)
  set(text "")
  while(ARGN)
    list(POP_FRONT ARGN from to)
    string(FIND "${content}" "\n${from}" begin)
    set(end -1)
    if(begin GREATER -1)
      string(SUBSTRING "${content}" ${begin} -1 rest)
      string(FIND "${rest}" "\n${to}" end)
    endif()
    if(end EQUAL -1)
      message(FATAL_ERROR "${file} has no passage from \"${from}\" to \"${to}\"")
    endif()
    math(EXPR end "${begin} + ${end}")
    math(EXPR length "${end} - ${begin}")
    string(SUBSTRING "${content}" ${begin} ${length} passage)
    string(STRIP "${passage}" passage)
    string(APPEND text "${passage}\n\n")
  endwhile()
  ising_notice_part(${variable} "${title}" ${file} "${text}")
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

function(ising_notice_source file title)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file}, the copyright file of ${title}, is missing: its Debian package is not installed")
  endif()
endfunction()

function(ising_notice_part variable title file text)
  string(REPEAT "=" 100 rule)
  string(STRIP "${text}" text)
  set(${variable} "${${variable}}${rule}\n${title}\n(from Debian's ${file})\n${rule}\n\n${text}\n\n" PARENT_SCOPE)
endfunction()

# ising_write_notices(FILE WHAT TEXT): FILE, opening with what holds the parts (WHAT), then TEXT.
function(ising_write_notices file what text)
  ising_words_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/notices-words.txt words)
  string(CONFIGURE "${words_HEADING}" heading @ONLY)
  file(WRITE ${file} "${heading}\n\n${what}\n${words_FOLLOW}\n${words_OWN}\n\n${text}")
endfunction()
