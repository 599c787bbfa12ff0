# Plays an input file offscreen: a path that names nothing is logged as an error and the run goes on to exit 0;
# the shot line writes its PNG.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/input.txt
    "# frame command\n"
    "2 print No/Such/Path\n"
    "6 shot ${WORK}/shot.png\n")
execute_process(COMMAND ${SKYVORA} --offscreen --frames 10 --data-dir ${WORK} --input ${WORK}/input.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skyvora exited with ${rc}")
endif()
file(READ ${WORK}/skyvora.log log)
if(NOT log MATCHES "\\[error\\] input: line 2: no object at No/Such/Path")
    message(FATAL_ERROR "the missing path was not logged as an error")
endif()
if(NOT EXISTS ${WORK}/shot.png)
    message(FATAL_ERROR "the shot line wrote no PNG")
endif()
