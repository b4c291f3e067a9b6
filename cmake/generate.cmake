# The build's texts are made at build time by one generator, cmake/generate.py, with Debian's Python
# and its Jinja (python3-jinja2): CMake only says what each text is made from.
find_program(ISING_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${ISING_PYTHON} -c "import jinja2, babel" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
if(missing)
  message(FATAL_ERROR "the texts' generator needs Jinja and Babel for ${ISING_PYTHON} (apt-get install python3-jinja2 python3-babel)")
endif()

# ising_generate(TEMPLATE OUTPUT [SET NAME=VALUE...] [DEPENDS FILE...]): OUTPUT made from the
# template TEMPLATE (a path from the source tree's top) by the generator, with the programs' table,
# their English cautions about flashing light (from flashing/figures-PROGRAM.txt; the caller's target
# depends on flashing_figures_files), the
# pages' languages and each NAME=VALUE; made again when any of them, or a file the template includes
# (DEPENDS), changes.
function(ising_generate template output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SET;DEPENDS")
  set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/generate.py)
  get_property(programs GLOBAL PROPERTY ISING_PROGRAMS)
  set(figures "")
  foreach(program IN LISTS programs)
    list(APPEND figures ${PROJECT_BINARY_DIR}/flashing/figures-${program}.txt)
  endforeach()
  set(settings "")
  foreach(setting IN LISTS arg_SET)
    list(APPEND settings --set ${setting})
  endforeach()
  list(TRANSFORM arg_DEPENDS PREPEND ${PROJECT_SOURCE_DIR}/)
  add_custom_command(OUTPUT ${output}
    COMMAND ${ISING_PYTHON} ${generator} render ${PROJECT_SOURCE_DIR}/${template} ${output}
      --programs ${PROJECT_BINARY_DIR}/programs.tsv --figures ${PROJECT_BINARY_DIR}/flashing
      --languages ${ISING_PO_DIR}/languages.txt ${settings}
    DEPENDS ${generator} ${PROJECT_SOURCE_DIR}/${template} ${arg_DEPENDS} ${PROJECT_BINARY_DIR}/programs.tsv
      ${figures} ${PROJECT_SOURCE_DIR}/flashing/caution.txt ${ISING_PO_DIR}/languages.txt
    COMMENT "Writing ${output}"
    VERBATIM)
endfunction()
