# The reading of debian/changelog (data/changelog.cmake) on hand-made changelogs: a changelog's
# entries as the software centres' releases, each on its UTC day (worked out by hand from the closing
# line's local time and offset); and a changelog it cannot read stopping the configure with what is
# wrong.
#   cmake -DWORK=<folder for the fixtures> -P changelog_test.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../data/changelog.cmake)

# Run again by the cases of a changelog it cannot read: reads READ_CHANGELOG, and fails as the
# configure would.
if(DEFINED READ_CHANGELOG)
  ising_changelog_releases(${READ_CHANGELOG} newest releases)
  return()
endif()
if(NOT WORK)
  message(FATAL_ERROR "the folder for the fixtures comes from CTest (-DWORK=...)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(passed 0)
set(failed 0)
# expect(NAME EXPECTED GOT): one case, reported with both when they differ.
macro(expect name expected got)
  if("${expected}" STREQUAL "${got}")
    math(EXPR passed "${passed} + 1")
  else()
    math(EXPR failed "${failed} + 1")
    message("FAIL: ${name}\n    expected: ${expected}\n         got: ${got}")
  endif()
endmacro()

# Three entries, newest first: notes over two lines, two items, characters that XML reserves and a
# semicolon in the notes; the newest entry's date is the manual pages'.
file(WRITE ${WORK}/three-entries "ising (1.2.0) unstable; urgency=medium

  * Faster drawing & a new icon, with <notes> that need escaping; and a
    second line.
  * A second item.

 -- The ising contributors <ising@example.org>  Tue, 29 Feb 2028 23:30:00 -0100

ising (1.1.0) unstable; urgency=medium

  * Local time after midnight, UTC the day before.

 -- The ising contributors <ising@example.org>  Mon, 01 Mar 2027 00:30:00 +0200

ising (1.0.0) unstable; urgency=medium

  * Local time New Year's Eve, UTC New Year's Day.

 -- The ising contributors <ising@example.org>  Thu, 31 Dec 2026 22:00:00 -0500
")
ising_changelog_releases(${WORK}/three-entries newest releases)
expect("three entries: the newest one's date" "2028-03-01" "${newest}")
expect("three entries: the releases, newest first, each item a paragraph, escaped" "    <release version=\"1.2.0\" date=\"2028-03-01\">
      <description>
        <p>Faster drawing &amp; a new icon, with &lt;notes&gt; that need escaping; and a second line.</p>
        <p>A second item.</p>
      </description>
    </release>
    <release version=\"1.1.0\" date=\"2027-02-28\">
      <description>
        <p>Local time after midnight, UTC the day before.</p>
      </description>
    </release>
    <release version=\"1.0.0\" date=\"2027-01-01\">
      <description>
        <p>Local time New Year's Eve, UTC New Year's Day.</p>
      </description>
    </release>
" "${releases}")

# Changelogs it cannot read: the configure stops, saying what is wrong. (In the table, <semicolon>
# stands for the semicolon that would split a list.)
set(entry "ising (1.0.0) unstable<semicolon> urgency=medium\n\n  * A change.\n\n")
set(signed " -- The ising contributors <ising@example.org>")
set(no_notes "ising (1.0.0) unstable<semicolon> urgency=medium\n\n${signed}  Fri, 18 Dec 2026 12:00:00 +0000\n")
set(unreadable
  "a closing line without a date|${entry}${signed}  yesterday\n|badly formatted trailer line"
  "a month misspelt|${entry}${signed}  Fri, 18 Dez 2026 12:00:00 +0000\n|invalid abbreviated month name 'Dez'"
  "an entry without notes|${no_notes}|found trailer where expected start of change data"
  "no entry at all|\n|found end of file where expected first heading")
set(number 0)
foreach(row IN LISTS unreadable)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 text)
  list(GET row 2 words)
  math(EXPR number "${number} + 1")
  string(ASCII 59 semicolon)
  string(REPLACE "<semicolon>" "${semicolon}" text "${text}")
  file(WRITE ${WORK}/unreadable-${number} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DREAD_CHANGELOG=${WORK}/unreadable-${number} -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " said "${said}") # CMake wraps its messages' lines
  string(FIND "${said}" "${words}" at)
  if(status EQUAL 0 OR at LESS 0)
    expect("${name}: the reading fails, saying \"${words}\"" "failure saying \"${words}\"" "status ${status}, \"${said}\"")
  else()
    expect("${name}" "" "")
  endif()
endforeach()

message("${passed} passed, ${failed} failed")
if(failed GREATER 0)
  message(FATAL_ERROR "${failed} of the changelog's cases failed")
endif()
