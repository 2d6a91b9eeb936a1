# The real editor driven from the shell: a level built with its keys and mouse, saved, and opened again.
if(TARGET datapack)
    add_test(NAME program_editor
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/editor.sh ${KELVA_GAME_DIR})
    # Its window is found by its process; the lock keeps it from running beside the tests that search by title.
    set_tests_properties(program_editor PROPERTIES LABELS display TIMEOUT 180 RESOURCE_LOCK game_window_title)
endif()
