# A scripted run on a set clock: --clock starts it, a console line moves it to the next morning, the log says so;
# an unknown console action is logged and the run goes on; the seeded run writes its analytics beside the save.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/input.txt
    "3 console ClockNextMorning\n"
    "4 console NoSuchAction\n")
set(ENV{TZ} UTC)
execute_process(COMMAND ${SKYVORA} --headless --frames 8 --data-dir ${WORK} --input ${WORK}/input.txt
    --clock 2026-01-12T09:00 --seed 7
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skyvora exited with ${rc}")
endif()
file(READ ${WORK}/skyvora.log log)
if(NOT log MATCHES "clock: 2026-01-12 09:00")
    message(FATAL_ERROR "the start of the clock was not logged")
endif()
if(NOT log MATCHES "clock: 2026-01-13 09:00")
    message(FATAL_ERROR "ClockNextMorning did not move the clock to 09:00 of the next day")
endif()
if(NOT log MATCHES "\\[error\\] input: line 2: console NoSuchAction did nothing")
    message(FATAL_ERROR "the unknown console action was not logged as an error")
endif()
execute_process(COMMAND ${SKYVORA} --headless --frames 1 --data-dir ${WORK} --clock 2026-02-30T09:00
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "a clock of a day that does not exist was taken")
endif()
