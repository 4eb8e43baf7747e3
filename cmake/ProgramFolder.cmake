# The build lays out a complete, writable program folder: the executables,
# the library and every data file the program reads at run time.
set(TRL_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program CACHE INTERNAL "program folder in the build tree")
file(MAKE_DIRECTORY ${TRL_PROGRAM_DIR})
foreach(sub Spool Projects Customs Defaults Pictures BarCodes imgs)
  file(MAKE_DIRECTORY ${TRL_PROGRAM_DIR}/${sub})
endforeach()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TRL_PROGRAM_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${TRL_PROGRAM_DIR})

# Custom targets that produce program-folder data add themselves here, so
# that `program_data` builds all of them.
add_custom_target(program_data ALL)

install(DIRECTORY ${TRL_PROGRAM_DIR}/ DESTINATION . USE_SOURCE_PERMISSIONS)
