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

# `cmake --install` copies what the build lays out and nothing else: the
# programs, the library, the language files, the fonts, the article archive,
# the pictures and test drawings, and the data folders, empty. Settings,
# device, clipboard, spool and job files that runs of the program left in the
# build's folder stay behind.
install(DIRECTORY ${TRL_PROGRAM_DIR}/ DESTINATION . USE_SOURCE_PERMISSIONS
  FILES_MATCHING
    REGEX "/program/(torlenapp|torlenxls|QTXCOPY|libvorivuva\\.so|Str[A-Z][A-Z]\\.lng|[^/]+\\.[tT][tT][fF]|ARTDB\\.DBO)$"
    REGEX "/program/(imgs|DXFTest|DXFTest2)/.+"
    REGEX "/program/(Spool|Projects|Customs|Defaults|Pictures|BarCodes)/.+" EXCLUDE)
