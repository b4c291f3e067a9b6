# ising_decimal on quotients worked out by hand: whole ones without a decimal, the tenth rounded
# half up, below one and far above it. Run as
#   cmake -DSOURCE=folder-of-the-source -P decimal_test.cmake
include(${SOURCE}/support/decimal.cmake)
set(cases
  "a whole quotient|1000|50|20"
  "the animation's seconds|5000|1000|5"
  "a half|1|2|0.5"
  "twelve and a half|1000|80|12.5"
  "a third, rounded down|1|3|0.3"
  "two thirds, rounded up|2|3|0.7"
  "a twentieth, half up to a tenth|1|20|0.1"
  "a fortieth, down to nothing|1|40|0"
  "just under a whole, up to it|99|100|1"
  "a carry into the whole number|1999|1000|2"
  "nothing|0|7|0"
  "a recurring decimal|1000|30|33.3")
set(failures "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 numerator)
  list(GET row 2 denominator)
  list(GET row 3 expected)
  ising_decimal(${numerator} ${denominator} got)
  if(NOT got STREQUAL expected)
    string(APPEND failures "${name}: ${numerator} / ${denominator} is written ${got}, not ${expected}\n")
  endif()
endforeach()
list(LENGTH cases count)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${count} quotients written as worked out by hand")
