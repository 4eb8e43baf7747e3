# Barcodes drawn by the tests are read back in-process by zxing-cpp.
find_package(ZXing REQUIRED)
target_link_libraries(${target} PRIVATE ZXing::ZXing)
