# The tests load the library the way the program does: by file, at run time.
add_dependencies(${target} vorivuva)
target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(${target} PRIVATE VORIVUVA_LIBRARY="$<TARGET_FILE:vorivuva>")
target_compile_definitions(${target} PRIVATE
  VORIVUVA_HEADER="${CMAKE_SOURCE_DIR}/genlib/vorivuva.h"
  C_COMPILER="${CMAKE_C_COMPILER}")
