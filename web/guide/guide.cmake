# Fills the teacher's guide's template with what guide_data and gnuplot made in FOLDER: the pictures
# and plots as data: URLs (so that the guide stays one file that opens from disk), the tables, and
# the numbers the text quotes (values.txt, NAME VALUE a line, become GUIDE_NAME).
#   cmake -DFOLDER=… -DTEMPLATE=… -DOUTPUT=… -DLOW=… -DHIGH=… … -P guide.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../data_url.cmake)

foreach(sweeps IN ITEMS 0 1 10 100 1000)
  ising_data_url(SNAPSHOT_LOW_${sweeps} ${FOLDER}/snapshot-${LOW}-${sweeps}.svg image/svg+xml)
endforeach()
foreach(sweeps IN ITEMS 0 100)
  ising_data_url(SNAPSHOT_HIGH_${sweeps} ${FOLDER}/snapshot-${HIGH}-${sweeps}.svg image/svg+xml)
endforeach()
foreach(plot IN ITEMS sweeps-energy sweeps-magnetisation temperature-energy temperature-magnetisation)
  string(REPLACE "-" "_" name "${plot}")
  string(TOUPPER "${name}" name)
  ising_data_url(PLOT_${name} ${FOLDER}/${plot}.svg image/svg+xml)
endforeach()
file(READ ${FOLDER}/table-sweeps.html TABLE_SWEEPS)
file(READ ${FOLDER}/table-equilibrium.html TABLE_EQUILIBRIUM)
file(STRINGS ${FOLDER}/values.txt values ENCODING UTF-8)
foreach(line IN LISTS values)
  string(REGEX MATCH "^([A-Z0-9_]+) (.+)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "values.txt: a line not NAME VALUE: ${line}")
  endif()
  set(GUIDE_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
# Each program's caution (ising_caution's file: its verdict, its short line, the rest), as
# GUIDE_LOW_CAUTION_HEADING, GUIDE_LOW_CAUTION_TEXT and the same for HIGH; plain text without
# characters special to HTML.
foreach(which IN ITEMS LOW HIGH)
  file(STRINGS ${${which}_CAUTION} lines ENCODING UTF-8)
  list(GET lines 1 GUIDE_${which}_CAUTION_HEADING)
  list(GET lines 2 GUIDE_${which}_CAUTION_TEXT)
endforeach()
# The second whose clock reading the seed is, as the programs seed themselves.
set(ENV{SOURCE_DATE_EPOCH} ${GUIDE_SEED})
string(TIMESTAMP GUIDE_SEED_TIME "%Y-%m-%d %H:%M:%S UTC" UTC)
math(EXPR ISING_SPINS "${ISING_LATTICE_SIZE} * ${ISING_LATTICE_SIZE}")
set(ISING_SWEEP_ATTEMPTS ${ISING_SPINS}) # one attempt per spin on average
math(EXPR LOW_ANIMATION_SECONDS "${ISING_ANIMATION_SWEEPS} * ${LOW_SPACING_MS} / 1000")
math(EXPR HIGH_ANIMATION_SECONDS "${ISING_ANIMATION_SWEEPS} * ${HIGH_SPACING_MS} / 1000")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
