# The tag test print window with the article editor, the application
# helpers of the window tests and the private print server of the print
# tests.
target_sources(${target} PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp
  ${CMAKE_SOURCE_DIR}/tests/editor/ArticleFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/print/PrivateCupsd.cpp
  ${CMAKE_SOURCE_DIR}/tests/print/StubServerBin.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets)
add_dependencies(${target} torlenapp)
