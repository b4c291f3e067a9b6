# The caution about flashing light, made from caution.txt's words and figures chosen by hand: which
# sentences a program's figures call for, each figure in its place, and the words written out here
# by hand. Run as
#   cmake -DSOURCE=folder-of-the-source -P caution_test.cmake
include(${SOURCE}/flashing/caution.cmake)
set(template ${SOURCE}/flashing/caution.txt)
set(failures "")
set(cases 0)

# expect(NAME HEADING TEXT ACCESSIBILITY FIGURE VALUE...): the caution of those figures says these.
function(expect name heading text accessibility)
  ising_caution_words(${template} got ${ARGN})
  foreach(part IN ITEMS heading text accessibility)
    string(TOUPPER ${part} upper)
    if(NOT got_${upper} STREQUAL ${part})
      string(APPEND failures "${name}: the ${part} is\n    ${got_${upper}}\n  not\n    ${${part}}\n")
    endif()
    # The rule is named at most once in any one sentence (2.3.1 holds no ". ").
    string(REPLACE ". " ";" sentences "${got_${upper}}")
    foreach(sentence IN LISTS sentences)
      string(REGEX MATCHALL "WCAG" named "${sentence}")
      list(LENGTH named count)
      if(count GREATER 1)
        string(APPEND failures "${name}: a sentence of the ${part} names the rule ${count} times: ${sentence}\n")
      endif()
    endforeach()
  endforeach()
  math(EXPR cases "${cases} + 1")
  set(cases ${cases} PARENT_SCOPE)
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(limit "guidance on photosensitive epilepsy (WCAG 2.3.1) allows")

# Beyond the limit: 25 redraws a second (40 ms apart) for 4 s, every one changing 43 % of the cells,
# 25 in a second = 12.5 flashes; two presses interleaved, 50 redraws and 25 flashes a second.
expect("beyond the limit"
  "Caution, flashing light: an animation of ising-fast gives 12.5 flashes a second."
  "During an animation about 43 % of the cells change colour at every redraw, red against black, 25 redraws a second \
for 4 s: more than the three flashes a second that ${limit}. Quick repeated presses run animations together and flash \
faster still: two quick presses give up to 50 redraws and 25 flashes a second. If flashing light affects you, do not \
start an animation: nothing moves until you press."
  "The flashing of the ising-fast picture during an animation is more than the three flashes a second that WCAG 2.1 \
(success criterion 2.3.1) allows, which is why its caution comes before the pictures and why nothing moves until you \
press."
  ISING_PROGRAM ising-fast BEYOND TRUE FLASHES_IN_A_SECOND 12.5 TYPICAL_SHARE_PERCENT 43 FIRST_SHARE_PERCENT 44
  LARGEST_SHARE_PERCENT 45
  SECOND_SHARE_PERCENT 44 THIRD_SHARE_PERCENT 43 FOURTH_SHARE_PERCENT 43 TENTH_SHARE_PERCENT 43 SETTLED_REDRAW 2 SETTLED_SHARE_PERCENT 43
  REDRAWS_A_SECOND 25 ANIMATION_SECONDS 4 ANIMATION_SWEEPS 100 COUNTED_CHANGES 100
  MOST_COUNTED_IN_A_SECOND 25 TWO_PRESSES_BEYOND TRUE TWO_PRESSES_REDRAWS_A_SECOND 50 TWO_PRESSES_FLASHES_IN_A_SECOND 25)

# Within it: only the first sweep from the random start changes more than a quarter (31 %), one
# change in a second, half a flash; 10 redraws a second for 10 s; two presses stay within it too.
expect("within the limit, only the first sweep large"
  "Flashing light: an animation of ising-slow stays within the limit of three flashes a second."
  "Only the first sweep from the random start changes more than a quarter of the picture (31 % of the cells); in an \
animation the next ones change fewer and fewer (18 %, 14 %, 10 % … 5 % by the tenth redraw), and from redraw 21 on at \
most 3 % each, typically 3 %, 10 redraws a second for 10 s: less than one flash a second, \
within what ${limit}."
  "The ising-slow picture stays within that limit."
  ISING_PROGRAM ising-slow BEYOND FALSE FLASHES_IN_A_SECOND 0.5 TYPICAL_SHARE_PERCENT 3 FIRST_SHARE_PERCENT 31
  LARGEST_SHARE_PERCENT 31
  SECOND_SHARE_PERCENT 18 THIRD_SHARE_PERCENT 14 FOURTH_SHARE_PERCENT 10 TENTH_SHARE_PERCENT 5 SETTLED_REDRAW 21 SETTLED_SHARE_PERCENT 3
  REDRAWS_A_SECOND 10 ANIMATION_SECONDS 10 ANIMATION_SWEEPS 100 COUNTED_CHANGES 1
  MOST_COUNTED_IN_A_SECOND 1 TWO_PRESSES_BEYOND FALSE TWO_PRESSES_REDRAWS_A_SECOND 20 TWO_PRESSES_FLASHES_IN_A_SECOND 0.5)

# Within it alone, beyond it with two presses: the repeated-press sentence for a program within.
expect("within the limit alone, beyond it with two presses"
  "Flashing light: an animation of ising-mild stays within the limit of three flashes a second."
  "More than a quarter of the picture changes at 100 of the 100 redraws of an animation (typically 30 % of the cells a \
redraw), 5 redraws a second for 20 s, but at no more than 5 of them within one second: at most 2.5 flashes a second, within what ${limit}. \
Quick repeated presses run animations together and flash faster: two quick presses give up to 10 redraws and 5 flashes \
a second, more than that guidance allows. If flashing light affects you, press once and wait for the animation to end."
  "The ising-mild picture stays within that limit."
  ISING_PROGRAM ising-mild BEYOND FALSE FLASHES_IN_A_SECOND 2.5 TYPICAL_SHARE_PERCENT 30 FIRST_SHARE_PERCENT 31
  LARGEST_SHARE_PERCENT 33
  SECOND_SHARE_PERCENT 31 THIRD_SHARE_PERCENT 30 FOURTH_SHARE_PERCENT 30 TENTH_SHARE_PERCENT 30 SETTLED_REDRAW 2 SETTLED_SHARE_PERCENT 31
  REDRAWS_A_SECOND 5 ANIMATION_SECONDS 20 ANIMATION_SWEEPS 100 COUNTED_CHANGES 100
  MOST_COUNTED_IN_A_SECOND 5 TWO_PRESSES_BEYOND TRUE TWO_PRESSES_REDRAWS_A_SECOND 10 TWO_PRESSES_FLASHES_IN_A_SECOND 5)

# Within it, no redraw over a quarter: 12.5 redraws a second (80 ms) for 8 s, at most 19 %.
expect("within the limit, no redraw large"
  "Flashing light: an animation of ising-calm stays within the limit of three flashes a second."
  "No redraw of an animation changes more than a quarter of the picture (at most 19 % of the cells, about 12 % each), \
12.5 redraws a second for 8 s: no flash at all, within what ${limit}."
  "The ising-calm picture stays within that limit."
  ISING_PROGRAM ising-calm BEYOND FALSE FLASHES_IN_A_SECOND 0 TYPICAL_SHARE_PERCENT 12 FIRST_SHARE_PERCENT 19
  LARGEST_SHARE_PERCENT 19
  SECOND_SHARE_PERCENT 18 THIRD_SHARE_PERCENT 16 FOURTH_SHARE_PERCENT 15 TENTH_SHARE_PERCENT 13 SETTLED_REDRAW 2 SETTLED_SHARE_PERCENT 13
  REDRAWS_A_SECOND 12.5 ANIMATION_SECONDS 8 ANIMATION_SWEEPS 100 COUNTED_CHANGES 0
  MOST_COUNTED_IN_A_SECOND 0 TWO_PRESSES_BEYOND FALSE TWO_PRESSES_REDRAWS_A_SECOND 25 TWO_PRESSES_FLASHES_IN_A_SECOND 0)

# One large redraw that is not the first (the first changes 20 %): the counted sentence, not the
# first sweep's.
expect("within the limit, one large redraw later"
  "Flashing light: an animation of ising-odd stays within the limit of three flashes a second."
  "More than a quarter of the picture changes at 1 of the 50 redraws of an animation (typically 8 % of the cells a \
redraw), 10 redraws a second for 5 s, but at no more than 1 of them within one second: at most 0.5 flashes a second, within what ${limit}."
  "The ising-odd picture stays within that limit."
  ISING_PROGRAM ising-odd BEYOND FALSE FLASHES_IN_A_SECOND 0.5 TYPICAL_SHARE_PERCENT 8 FIRST_SHARE_PERCENT 20
  LARGEST_SHARE_PERCENT 27
  SECOND_SHARE_PERCENT 19 THIRD_SHARE_PERCENT 15 FOURTH_SHARE_PERCENT 12 TENTH_SHARE_PERCENT 9 SETTLED_REDRAW 5 SETTLED_SHARE_PERCENT 9
  REDRAWS_A_SECOND 10 ANIMATION_SECONDS 5 ANIMATION_SWEEPS 50 COUNTED_CHANGES 1
  MOST_COUNTED_IN_A_SECOND 1 TWO_PRESSES_BEYOND FALSE TWO_PRESSES_REDRAWS_A_SECOND 20 TWO_PRESSES_FLASHES_IN_A_SECOND 0.5)

# A page where no picture flashes beyond the limit says so once.
ising_caution_message(${template} accessibility.none none)
if(NOT none STREQUAL "No picture flashes more than the three flashes a second that WCAG 2.1 (success criterion 2.3.1) allows.")
  string(APPEND failures "no picture beyond the limit: the accessibility statement says\n    ${none}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the caution says what each of the ${cases} programs' figures call for")
