# Every outside library comes from Debian's archive (scripts/install-deps.sh).

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg Test)
set(CMAKE_AUTOMOC OFF)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(Cups REQUIRED)

find_path(SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHAPELIB_LIBRARY shp REQUIRED)
add_library(trl_shapelib INTERFACE)
target_include_directories(trl_shapelib SYSTEM INTERFACE ${SHAPELIB_INCLUDE_DIR})
target_link_libraries(trl_shapelib INTERFACE ${SHAPELIB_LIBRARY})

# Build-time tools and test oracles run on Debian's own python3, which sees
# Debian's python3-* packages (fonttools, dbf, ezdxf, xlrd, zxing-cpp).
find_program(TRL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
