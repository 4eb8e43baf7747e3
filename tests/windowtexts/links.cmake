# Every window of the program with the main window's services, and the
# helpers of the window tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
add_dependencies(${target} torlenapp)
