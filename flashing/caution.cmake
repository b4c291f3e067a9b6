# The caution about flashing light, from the words of caution.txt and the flashing rule's figures:
# included by the build (flashing/CMakeLists.txt) and by the caution's unit test.

# ising_caution_figures(OUT): the figures a caution takes, each named as its placeholder in caution.txt.
function(ising_caution_figures out)
  set(${out} ISING_PROGRAM BEYOND FLASHES_IN_A_SECOND TYPICAL_SHARE_PERCENT FIRST_SHARE_PERCENT LARGEST_SHARE_PERCENT
    SECOND_SHARE_PERCENT THIRD_SHARE_PERCENT FOURTH_SHARE_PERCENT TENTH_SHARE_PERCENT SETTLED_REDRAW SETTLED_SHARE_PERCENT
    REDRAWS_A_SECOND ANIMATION_SECONDS ANIMATION_SWEEPS COUNTED_CHANGES MOST_COUNTED_IN_A_SECOND TWO_PRESSES_BEYOND
    TWO_PRESSES_REDRAWS_A_SECOND TWO_PRESSES_FLASHES_IN_A_SECOND PARENT_SCOPE)
endfunction()

# ising_caution_message(TEMPLATE KEY OUT): the message KEY of the words' file TEMPLATE, its
# placeholders filled from the caller's variables of their names.
function(ising_caution_message template key out)
  # A line a list item, the words' own semicolons kept aside meanwhile.
  file(READ ${template} content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z.]+) = (.*)$" AND CMAKE_MATCH_1 STREQUAL key)
      string(REPLACE "<semicolon>" ";" message "${CMAKE_MATCH_2}")
      string(CONFIGURE "${message}" message @ONLY)
      set(${out} "${message}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${template} has no message ${key}")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/markup.cmake) # ising_escape_markup

# ising_caution_words(TEMPLATE PREFIX FIGURE VALUE...): a program's caution from its figures (every
# one of ising_caution_figures(), BEYOND and TWO_PRESSES_BEYOND as TRUE or FALSE), in the caller's scope:
#   PREFIX_BEYOND          TRUE when the animation flashes beyond the limit
#   PREFIX_HEADING         the short line, a sentence
#   PREFIX_TEXT            the rest, sentences
#   PREFIX_ACCESSIBILITY   the program's sentence in an accessibility statement that names a picture
#                          beyond the limit
# and PREFIX_HEADING_HTML, PREFIX_TEXT_HTML, PREFIX_ACCESSIBILITY_HTML, the same escaped for HTML.
function(ising_caution_words template prefix)
  ising_caution_figures(names)
  cmake_parse_arguments(PARSE_ARGV 2 figure "" "${names}" "")
  if(figure_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "the caution takes no figure ${figure_UNPARSED_ARGUMENTS}")
  endif()
  foreach(name IN LISTS names)
    if(NOT DEFINED figure_${name})
      message(FATAL_ERROR "the caution needs the figure ${name}")
    endif()
    set(${name} "${figure_${name}}")
  endforeach()
  if(BEYOND)
    set(keys beyond.text beyond.repeated beyond.advice)
    set(kind beyond)
  else()
    if(COUNTED_CHANGES EQUAL 0)
      set(keys within.none)
    elseif(COUNTED_CHANGES EQUAL 1 AND FIRST_SHARE_PERCENT GREATER_EQUAL 25)
      set(keys within.first)
    else()
      set(keys within.some)
    endif()
    if(TWO_PRESSES_BEYOND)
      list(APPEND keys within.repeated)
    endif()
    set(kind within)
  endif()
  ising_caution_message(${template} ${kind}.heading heading)
  set(text "")
  foreach(key IN LISTS keys)
    ising_caution_message(${template} ${key} sentence)
    if(text STREQUAL "")
      set(text "${sentence}")
    else()
      string(APPEND text " ${sentence}")
    endif()
  endforeach()
  ising_caution_message(${template} accessibility.${kind} accessibility)
  set(${prefix}_BEYOND ${BEYOND} PARENT_SCOPE)
  foreach(part IN ITEMS HEADING TEXT ACCESSIBILITY)
    string(TOLOWER ${part} variable)
    set(${prefix}_${part} "${${variable}}" PARENT_SCOPE)
    ising_escape_markup("${${variable}}" html)
    set(${prefix}_${part}_HTML "${html}" PARENT_SCOPE)
  endforeach()
endfunction()
