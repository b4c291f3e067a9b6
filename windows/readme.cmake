# ising_windows_readme(): the README of the zip of Windows programs, windows-README.txt at the top of
# the build folder, in English: what the folder holds, the programs and their cautions about
# flashing light, the pages' languages. Made in the web build, beside the home page whose release
# offers the zip, since that build knows the pages' languages and works out the cautions.
function(ising_windows_readme)
  set(readme ${PROJECT_BINARY_DIR}/windows-README.txt)
  get_target_property(critical ising_model ISING_CRITICAL_TEMPERATURE)
  ising_generate(windows/README.txt.in ${readme} SET version=${PROJECT_VERSION} critical_temperature=${critical}
    DEPENDS web/readme-flashing.txt.in)
  add_custom_target(windows_readme ALL DEPENDS ${readme})
  add_dependencies(windows_readme flashing_figures_files)
endfunction()
