# Reads debian/changelog, the one record of the releases, for the manual pages' date and the
# software centres' list of releases, through dpkg-parsechangelog (dpkg-dev).
find_program(ISING_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED) # apt-get install dpkg-dev

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/markup.cmake) # ising_escape_markup

# ising_changelog_releases(CHANGELOG OUT_NEWEST_DATE OUT_RELEASES): the newest entry's UTC day
# (YYYY-MM-DD), and every entry, newest first, as AppStream <release> elements, each with its
# version, UTC day and one paragraph per item of its notes. dpkg-parsechangelog reads the entries;
# anything it warns of stops the configure.
function(ising_changelog_releases changelog out_newest_date out_releases)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  execute_process(COMMAND ${ISING_DPKG_PARSECHANGELOG} -l ${changelog} --all --format rfc822
    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${changelog} does not read as a changelog:\n${errors}")
  endif()
  # One list item per line, and an empty line after the last entry; a semicolon (as in "unstable;
  # urgency=medium") is kept out of list syntax.
  string(REPLACE ";" "<semicolon>" text "${text}\n")
  string(REPLACE "\n" ";" lines "${text}")

  set(releases "")
  set(newest_date "")
  set(version "")
  set(timestamp "")
  set(item "")
  set(notes "")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    if(line MATCHES "^     +(.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}") # an item's next line
      continue()
    endif()
    if(NOT item STREQUAL "")
      ising_escape_markup("${item}" item)
      string(APPEND notes "        <p>${item}</p>\n")
      set(item "")
    endif()
    if(line MATCHES "^Version: (.+)$")
      set(version ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Timestamp: ([0-9]+)$")
      set(timestamp ${CMAKE_MATCH_1})
    elseif(line MATCHES "^   \\* (.*)$")
      set(item "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "" AND NOT version STREQUAL "") # the end of an entry
      if(notes STREQUAL "" OR timestamp STREQUAL "")
        message(FATAL_ERROR "${changelog}: the entry of ${version} has no notes or no date")
      endif()
      # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
      set(saved "$ENV{SOURCE_DATE_EPOCH}")
      set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
      string(TIMESTAMP date "%Y-%m-%d" UTC)
      set(ENV{SOURCE_DATE_EPOCH} "${saved}")
      if(newest_date STREQUAL "")
        set(newest_date ${date})
      endif()
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
        "      <description>\n${notes}      </description>\n    </release>\n")
      set(version "")
      set(timestamp "")
      set(notes "")
    endif()
  endforeach()
  if(releases STREQUAL "")
    message(FATAL_ERROR "${changelog}: no entry")
  endif()
  set(${out_newest_date} ${newest_date} PARENT_SCOPE)
  set(${out_releases} "${releases}" PARENT_SCOPE)
endfunction()
