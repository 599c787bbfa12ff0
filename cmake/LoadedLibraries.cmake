# A headless run loads none of the drawing, sound, decoding or stack-trace libraries; a game without its
# drawing module still runs (headless), saying why it cannot draw.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/alone)
set(ENV{LD_DEBUG} files)
execute_process(COMMAND ${SKYVORA} --headless --frames 1 --data-dir ${WORK}/data
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
unset(ENV{LD_DEBUG})
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skyvora exited with ${rc}:\n${out}${err}")
endif()
set(unwanted libSDL2 libopenal libsndfile skyvora-sdl)
if(NOT TRACE_LINKED)
    list(APPEND unwanted libdw skyvora-trace)
endif()
foreach(library ${unwanted})
    if(err MATCHES "file=[^ ]*${library}")
        message(FATAL_ERROR "the headless run loaded ${library}:\n${err}")
    endif()
endforeach()

file(COPY ${SKYVORA} DESTINATION ${WORK}/alone)
get_filename_component(name ${SKYVORA} NAME)
execute_process(COMMAND ${WORK}/alone/${name} --offscreen --frames 2 --data-dir ${WORK}/data
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "the drawing module cannot be loaded \\([^)]*skyvora-sdl.so"
   OR NOT err MATCHES "running headless")
    message(FATAL_ERROR "without its drawing module the game gave exit ${rc} and:\n${out}${err}")
endif()
