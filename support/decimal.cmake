# ising_decimal(NUMERATOR DENOMINATOR OUT): the quotient of two whole numbers to one decimal, as the
# text writes it (12.5, 8), since CMake's math() divides whole numbers only.
function(ising_decimal numerator denominator out)
  math(EXPR tenths "(${numerator} * 10 + ${denominator} / 2) / ${denominator}")
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  if(tenth EQUAL 0)
    set(${out} ${whole} PARENT_SCOPE)
  else()
    set(${out} ${whole}.${tenth} PARENT_SCOPE)
  endif()
endfunction()
