# The real program, driven from the shell: the archive command line, missing data, the window, the install, the
# Debian package, and the journals (recording under the window, replaying without).
add_test(NAME program_createdatapack
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/createdatapack.sh $<TARGET_FILE:kelva>)
add_test(NAME program_missing_datapack
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/missing_datapack.sh $<TARGET_FILE:kelva>)
if(TARGET datapack)
    add_test(NAME program_window
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window.sh ${KELVA_GAME_DIR})
    set_tests_properties(program_window PROPERTIES LABELS display TIMEOUT 120)
    add_test(NAME program_replay
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/replay.sh ${KELVA_GAME_DIR}
                     ${CMAKE_BINARY_DIR}/tests/demo.lvl)
    set_tests_properties(program_replay PROPERTIES TIMEOUT 120)
    add_test(NAME program_record
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/record.sh ${KELVA_GAME_DIR}
                     ${CMAKE_BINARY_DIR}/tests/demo.lvl)
    set_tests_properties(program_record PROPERTIES LABELS display TIMEOUT 120)
    # Both find the game's window by its title: one at a time on the display, and not beside the window tests.
    add_test(NAME program_install
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install.sh ${CMAKE_BINARY_DIR} ${KELVA_GAME_DIR})
    set_tests_properties(program_install PROPERTIES LABELS display TIMEOUT 180)
    set_tests_properties(program_window program_record program_install PROPERTIES RESOURCE_LOCK game_window_title)
    find_program(KELVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(KELVA_DPKG_SHLIBDEPS)
        add_test(NAME program_package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_deb.sh ${CMAKE_BINARY_DIR})
        set_tests_properties(program_package PROPERTIES TIMEOUT 600 RESOURCE_LOCK build_install)
        set_tests_properties(program_install PROPERTIES RESOURCE_LOCK "game_window_title;build_install")
        # lintian, desktop-file-validate and appstreamcli on the package, each when installed.
        add_test(NAME program_package_lint
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package_lint.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
        set_tests_properties(program_package_lint PROPERTIES TIMEOUT 600 RESOURCE_LOCK build_install
                             SKIP_RETURN_CODE 77)
    endif()
endif()
