# Every file named by the manifest must be in the generated asset folder, since the
# data pack is built from this list and the game stops on a missing entry.
file(STRINGS ${MANIFEST} names)
set(missing)
foreach(name IN LISTS names)
    if(NOT EXISTS ${FOLDER}/${name})
        list(APPEND missing ${name})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "missing from ${FOLDER}: ${missing}")
endif()
list(LENGTH names count)
message(STATUS "all ${count} manifest entries are in ${FOLDER}")
