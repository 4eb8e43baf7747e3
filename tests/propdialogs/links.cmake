# The property dialogs, the properties window's Barcode page and the strip
# customisation, with the window tests' application helpers.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
add_dependencies(${target} torlenapp)
