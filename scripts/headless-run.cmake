# Runs the executable headless for a short while in a fresh data folder.
string(RANDOM LENGTH 8 suffix)
set(dir "${CMAKE_CURRENT_BINARY_DIR}/headless-${suffix}")
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${EXE}" --backend null --frames 120 --data-dir "${dir}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${dir}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run failed with ${rc}")
endif()
