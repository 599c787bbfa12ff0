# Runs the game headless for a few frames and fails on a non-zero exit or any logged error.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SKYVORA} --headless --frames 120 --data-dir ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skyvora exited with ${rc}")
endif()
if(NOT EXISTS ${WORK}/skyvora.log)
    message(FATAL_ERROR "skyvora wrote no log into ${WORK}")
endif()
file(READ ${WORK}/skyvora.log log)
if(log MATCHES "\\[error\\]")
    message(FATAL_ERROR "the headless run logged an error")
endif()

# A screenshot asked of a run that draws nothing is refused, naming the option that draws.
execute_process(COMMAND ${SKYVORA} --headless --screenshot ${WORK}/shot.png --frames 1 --data-dir ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--offscreen")
    message(FATAL_ERROR "--headless --screenshot gave exit ${rc} and '${out}${err}', not exit 2 naming --offscreen")
endif()
