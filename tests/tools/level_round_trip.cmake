# The level compiler's command line, run by ctest:
#   ROUND_TRIP: decompile LEVEL into a source holding maps, compile that source, and expect the very same bytes back.
#   REFUSED: compile SOURCE and expect exit status 1 with EXPECTED (a regular expression) on the error stream.
# Arguments: -DTOOL=kelva_level -DPICTURES=folder -DWORK=scratch folder, then -DLEVEL=... or -DSOURCE=... -DEXPECTED=...
file(MAKE_DIRECTORY ${WORK})
if(DEFINED LEVEL)
    execute_process(COMMAND ${TOOL} decompile ${PICTURES} ${LEVEL} ${WORK}/back.level
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "decompiling ${LEVEL} failed (${status}): ${err}")
    endif()
    if(NOT err STREQUAL "")
        message(FATAL_ERROR "decompiling ${LEVEL} said: ${err}")
    endif()
    # Every shipped level has land on a grid: a decompiler that gave up its maps for element lines would still
    # come back byte for byte, so the maps are asked for.
    file(STRINGS ${WORK}/back.level map_rows REGEX "^rows$")
    if(NOT map_rows)
        message(FATAL_ERROR "decompiling ${LEVEL} wrote no map")
    endif()
    execute_process(COMMAND ${TOOL} compile ${PICTURES} ${WORK}/back.level ${WORK}/back.lvl
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "compiling the decompiled ${LEVEL} failed (${status}): ${err}")
    endif()
    file(SHA256 ${LEVEL} before)
    file(SHA256 ${WORK}/back.lvl after)
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "${LEVEL} does not come back byte for byte through ${WORK}/back.level")
    endif()
else()
    execute_process(COMMAND ${TOOL} compile ${PICTURES} ${SOURCE} ${WORK}/refused.lvl
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "compiling ${SOURCE} gave status ${status} instead of 1: ${out} ${err}")
    endif()
    if(NOT err MATCHES "${EXPECTED}")
        message(FATAL_ERROR "compiling ${SOURCE} said '${err}', expected '${EXPECTED}'")
    endif()
    if(EXISTS ${WORK}/refused.lvl)
        message(FATAL_ERROR "a refused source left ${WORK}/refused.lvl")
    endif()
endif()
