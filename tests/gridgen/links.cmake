# The generator grid window with the main window's services, QTest for the
# keys, and the helpers of the window tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../app/AppTestSupport.cpp)
add_dependencies(${target} torlenapp)
