# The program's windows and start-up logic.
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets)
add_dependencies(${target} torlenapp)
