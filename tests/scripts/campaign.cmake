# Every shipped level's journals, each replayed on the built level: NN-name.journal wins it in the designer's time
# listed for it in assets/levels/times.txt; NN-name.skip-WHAT.journal (a route that leaves a set piece or a trick
# out) must not win it; NN-name.secrets.journal (the "100 %" run) wins it and finds every secret.
if(TARGET datapack AND TARGET levels)
    file(GLOB KELVA_CAMPAIGN_JOURNALS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.journal)
    foreach(journal IN LISTS KELVA_CAMPAIGN_JOURNALS)
        # The whole name but ".journal": NAME_WE would cut "07-x.skip-puzzle" down to "07-x".
        get_filename_component(name ${journal} NAME)
        string(REGEX REPLACE "\\.journal$" "" name "${name}")
        add_test(NAME campaign_${name}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/campaign.sh ${KELVA_GAME_DIR} ${journal}
                         ${CMAKE_SOURCE_DIR}/assets/levels/times.txt)
        set_tests_properties(campaign_${name} PROPERTIES LABELS campaign TIMEOUT 120)
    endforeach()
endif()
