# The program's windows and start-up logic, driven with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets Qt6::Test)
add_dependencies(${target} torlenapp)
