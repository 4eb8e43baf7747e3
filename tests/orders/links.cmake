# A program that saves a job order, for the test that ends it at each step
# of the save.
add_executable(trl_order_save_child ${CMAKE_CURRENT_LIST_DIR}/child/OrderSaveChild.cc)
target_link_libraries(trl_order_save_child PRIVATE trlcore)
set_target_properties(trl_order_save_child PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
trl_warnings(trl_order_save_child)
add_dependencies(${target} trl_order_save_child)
target_compile_definitions(${target} PRIVATE ORDER_SAVE_CHILD="$<TARGET_FILE:trl_order_save_child>")
