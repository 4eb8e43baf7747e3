# Damaged files met through the program's windows: the main window, its
# catalogue and job orders, the barcode editor and the generator grid, with
# the helpers of the window tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp
                                  ${CMAKE_SOURCE_DIR}/tests/app/CatalogueFixture.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
add_dependencies(${target} torlenapp)
