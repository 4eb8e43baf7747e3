# The copy utility, and the private print server of the printer tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${target} PRIVATE trlprintercopy Qt6::Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/print/PrivateCupsd.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/print/StubServerBin.cpp)
target_compile_definitions(${target} PRIVATE TRL_QTXCOPY="$<TARGET_FILE:QTXCOPY>")
add_dependencies(${target} QTXCOPY)
