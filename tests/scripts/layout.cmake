# The play rules stay apart from the editor: nothing in game/world includes a file of game/editor, and the world's
# frame stays small enough to read.
add_test(NAME layout_world_apart_from_editor
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layout.sh ${CMAKE_SOURCE_DIR}/game)
