# Fails naming the program when any of PROGRAMS (a ;-list of files) loads a Qt
# library, or when there is none to read, and naming the test or library and
# the library it links for each of LINKED_QT (test:library or library:library,
# what the build links them with): the formulas build without Qt.
if(NOT PROGRAMS)
  message(FATAL_ERROR "no program to read")
endif()
if(LINKED_QT)
  string(REPLACE ";" ", " LINKED_QT "${LINKED_QT}")
  message(FATAL_ERROR "linked with Qt: ${LINKED_QT}")
endif()
find_program(LDD ldd REQUIRED)
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${LDD} ${program} OUTPUT_VARIABLE libraries ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd cannot read ${program}: ${errors}")
  endif()
  string(REGEX MATCHALL "libQt[^ \t\n]*" qt "${libraries}")
  if(qt)
    list(REMOVE_DUPLICATES qt)
    message(FATAL_ERROR "${program} loads Qt: ${qt}")
  endif()
  message(STATUS "${program}: no Qt")
endforeach()
