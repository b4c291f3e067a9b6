# Reads debian/changelog, the one record of the releases, for the manual pages' date and the
# software centres' list of releases.

# ising_changelog_date(TRAILER OUT_DATE): the UTC calendar day (YYYY-MM-DD) of an entry's closing
# line, " -- Name <address>  Fri, 18 Dec 2026 12:00:00 +0000", as a UNIX timestamp of it would give.
function(ising_changelog_date trailer out_date)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailer MATCHES "  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) \
([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "debian/changelog: no date in the closing line \"${trailer}\"")
  endif()
  set(day ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} month)
  if(month LESS 0)
    message(FATAL_ERROR "debian/changelog: no month called ${CMAKE_MATCH_2} in \"${trailer}\"")
  endif()
  math(EXPR month "${month} + 1")
  set(year ${CMAKE_MATCH_3})
  math(EXPR seconds_into_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  # The entry's local time less its offset from UTC.
  math(EXPR offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")

  # Days from 1970-01-01 to the date, counting years from March so that a leap day ends its year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR timestamp "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + ${seconds_into_day} - ${offset}")

  # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set: the calendar arithmetic is CMake's.
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  set(${out_date} ${date} PARENT_SCOPE)
endfunction()

# ising_xml_text(TEXT OUT): TEXT with the characters that XML reserves written as entities.
function(ising_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# ising_changelog_releases(CHANGELOG OUT_NEWEST_DATE OUT_RELEASES): the newest entry's date, and every
# entry, newest first, as AppStream <release> elements, each with its version, date and one paragraph
# per item of its notes.
function(ising_changelog_releases changelog out_newest_date out_releases)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(READ ${changelog} text)
  # One list item per line; a semicolon (as in "unstable; urgency=medium") is kept out of list syntax.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(releases "")
  set(newest_date "")
  set(version "")
  set(item "")
  set(notes "")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    if(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}") # an item's next line
      continue()
    endif()
    if(NOT item STREQUAL "")
      ising_xml_text("${item}" item)
      string(APPEND notes "        <p>${item}</p>\n")
      set(item "")
    endif()
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  \\* (.*)$")
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- ")
      if(version STREQUAL "" OR notes STREQUAL "")
        message(FATAL_ERROR "${changelog}: an entry without a version or notes before \"${line}\"")
      endif()
      ising_changelog_date("${line}" date)
      if(newest_date STREQUAL "")
        set(newest_date ${date})
      endif()
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
        "      <description>\n${notes}      </description>\n    </release>\n")
      set(version "")
      set(notes "")
    endif()
  endforeach()
  if(releases STREQUAL "")
    message(FATAL_ERROR "${changelog}: no entry")
  endif()
  set(${out_newest_date} ${newest_date} PARENT_SCOPE)
  set(${out_releases} "${releases}" PARENT_SCOPE)
endfunction()
