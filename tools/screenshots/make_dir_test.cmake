# The screenshot tool makes its output folder, parents included, and fails
# with a message when a file stands where a folder must be made.
#   cmake -DTOOL=coinwise-screenshots -DWORK=SCRATCH-FOLDER -P make_dir_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TOOL} ${WORK}/new/nested RESULT_VARIABLE result ERROR_QUIET OUTPUT_QUIET)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/new/nested/main.png OR NOT EXISTS ${WORK}/new/nested/compound-interest.png)
  message(FATAL_ERROR "did not write the screenshots into a folder it had to make (exit ${result})")
endif()

file(WRITE ${WORK}/file "")
execute_process(COMMAND ${TOOL} ${WORK}/file/below RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
if(result EQUAL 0 OR NOT error MATCHES "cannot make the directory")
  message(FATAL_ERROR "below a file: exit ${result}, said: ${error}")
endif()
file(REMOVE_RECURSE ${WORK})
