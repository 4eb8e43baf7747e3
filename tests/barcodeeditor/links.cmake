# The barcode format editor and its test print: the application helpers of
# the window tests, the private print server of the print tests, and the
# barcode reader of the barcode tests.
if(NOT TARGET ZXing::ZXing)
  find_package(ZXing REQUIRED)
endif()
target_sources(${target} PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/app/AppTestSupport.cpp
  ${CMAKE_SOURCE_DIR}/tests/print/PrivateCupsd.cpp
  ${CMAKE_SOURCE_DIR}/tests/print/StubServerBin.cpp
  ${CMAKE_SOURCE_DIR}/tests/barcode/BarcodeTestSupport.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_link_libraries(${target} PRIVATE trlapp Qt6::Widgets ZXing::ZXing)
add_dependencies(${target} torlenapp)
