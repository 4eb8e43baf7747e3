# The editor's windows and controls, with the window tests' application helpers.
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets)
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp)
add_dependencies(${target} torlenapp)
