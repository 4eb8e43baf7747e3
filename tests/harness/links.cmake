# The install test installs the build tree it belongs to.
target_compile_definitions(${target} PRIVATE
  TRL_BUILD_DIR="${CMAKE_BINARY_DIR}"
  TRL_CMAKE_COMMAND="${CMAKE_COMMAND}")
