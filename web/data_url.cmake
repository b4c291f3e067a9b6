# ising_data_url(OUT FILE MEDIA_TYPE): OUT becomes FILE as a data: URL of MEDIA_TYPE, its bytes in
# base64, for what stays one file that opens from disk: the pages' icon, the guide's pictures.
# Included by web/CMakeLists.txt and by the guide's script alike.
find_program(ISING_BASE64 base64 REQUIRED)

function(ising_data_url out file media_type)
  execute_process(COMMAND ${ISING_BASE64} -w 0 ${file} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
  if(failed OR encoded STREQUAL "")
    message(FATAL_ERROR "could not read ${file}")
  endif()
  set(${out} "data:${media_type};base64,${encoded}" PARENT_SCOPE)
endfunction()
