# Every shipped level is won by its journal: each assets/levels/NN-name.journal replayed on the built level, in
# the designer's time listed for it in assets/levels/times.txt.
if(TARGET datapack AND TARGET levels)
    file(GLOB KELVA_CAMPAIGN_JOURNALS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.journal)
    foreach(journal IN LISTS KELVA_CAMPAIGN_JOURNALS)
        get_filename_component(name ${journal} NAME_WE)
        add_test(NAME campaign_${name}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/campaign.sh ${KELVA_GAME_DIR} ${journal}
                         ${CMAKE_SOURCE_DIR}/assets/levels/times.txt)
        set_tests_properties(campaign_${name} PROPERTIES LABELS campaign TIMEOUT 120)
    endforeach()
endif()
