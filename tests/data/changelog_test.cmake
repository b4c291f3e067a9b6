# The reading of debian/changelog (data/changelog.cmake) on hand-made changelogs: each closing line's
# UTC day, worked out by hand from its local time and offset; a changelog's entries as the software
# centres' releases; and a changelog it cannot read stopping the configure with what is wrong.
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

# A closing line's local time and offset, and its UTC day by hand.
set(dates
  "an ordinary day|Fri, 18 Dec 2026 12:00:00 +0000|2026-12-18"
  "a day of one digit|Tue, 8 Dec 2026 12:00:00 +0000|2026-12-08"
  "the first day of 1970|Thu, 01 Jan 1970 00:00:00 +0000|1970-01-01"
  "New Year's Eve west of Greenwich, New Year's Day in UTC|Thu, 31 Dec 2026 22:00:00 -0500|2027-01-01"
  "an hour before midnight an hour west: midnight exactly, the next day|Fri, 31 Dec 1999 23:00:00 -0100|2000-01-01"
  "the first of March east of Greenwich in a common year, the 28th of February in UTC|Mon, 01 Mar 2027 00:30:00 +0200|2027-02-28"
  "a leap day west of Greenwich, the first of March in UTC|Tue, 29 Feb 2028 23:30:00 -0100|2028-03-01"
  "the first of March in a leap year an hour and a half east, the leap day in UTC|Wed, 01 Mar 2028 01:00:00 +0130|2028-02-29"
  "2000, divisible by 400, is a leap year|Tue, 01 Feb 2000 00:00:00 +0000|2000-02-01"
  "2100, divisible by 100 but not 400, has no leap day: March follows the 28th of February|Sun, 28 Feb 2100 23:30:00 -0100|2100-03-01"
  "...and back|Mon, 01 Mar 2100 00:30:00 +0100|2100-02-28"
  "an offset with minutes, one minute short of the day|Mon, 01 Jan 2029 05:44:00 +0545|2028-12-31"
  "the largest offset, fourteen hours east|Sun, 01 Jan 2034 13:59:59 +1400|2033-12-31")
foreach(row IN LISTS dates)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 when)
  list(GET row 2 day)
  ising_changelog_date(" -- The ising contributors <ising@example.org>  ${when}" got)
  expect("${name} (${when})" "${day}" "${got}")
endforeach()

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
  "a closing line without a date|${entry}${signed}  yesterday\n|no date in the closing line"
  "a month misspelt|${entry}${signed}  Fri, 18 Dez 2026 12:00:00 +0000\n|no month called Dez"
  "an entry without notes|${no_notes}|an entry without a version or notes"
  "no entry at all|\n|no entry")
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
