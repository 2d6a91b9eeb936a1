# Element types are named with ElementType everywhere: no code compares or passes a bare type number.
add_test(NAME layout_no_bare_element_type_numbers
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/type_numbers.sh ${CMAKE_SOURCE_DIR})
