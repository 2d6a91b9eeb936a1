# The fuzzers' short runs, in a sanitizer build that also builds the fuzz targets (KELVA_SANITIZE and KELVA_FUZZ):
# each target 10 s (KELVA_FUZZ_SECONDS) over a copy of its corpus, two at a time beside the other tests when ctest runs with -j2.
if(KELVA_FUZZ AND KELVA_SANITIZE)
    foreach(target IN LISTS KELVA_FUZZ_TARGETS)
        string(REGEX REPLACE "^fuzz_" "" name ${target})
        add_test(NAME ${target}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fuzz.sh $<TARGET_FILE:${target}> ${name}
                         ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/findings)
        # The longest tests of the build: started first, so the short ones fill the other core around them.
        set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 180 COST 20)
    endforeach()
endif()
