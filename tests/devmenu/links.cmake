# The main window's developer commands and the DXF reader's progress box,
# driven on the real windows.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/app/CatalogueFixture.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
add_dependencies(${target} torlenapp)
