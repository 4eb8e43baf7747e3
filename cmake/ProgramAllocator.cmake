# The program's heap allocator: jemalloc with transparent huge pages, set in
# platform/allocator/ProgramAllocator.cpp (which says why).
#
# Only in builds without sanitizers and without the fuzzing option: AddressSanitizer
# brings its own allocator, and the test build stays on it.
#
# Which executables take it:
#   torlenapp      yes: it opens, fills, saves and spools jobs of thousands of
#                  plates, an object per plate, field and anchor;
#   bench/*        yes, so that the benchmark measures what the program does;
#   QTXCOPY        no: it copies a spool file to a queue through a fixed
#                  buffer and links Qt Widgets, Qt Network and libcups only;
#   torlenxls      no: a short-lived child started for each workbook, whose
#                  allocations are bounded by one sheet; its start matters
#                  more than its heap;
#   build tools, tests and fuzz targets: no.
if(NOT TRL_SANITIZE AND NOT TRL_FUZZ)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
  set(TRL_PROGRAM_ALLOCATOR ON)
else()
  set(TRL_PROGRAM_ALLOCATOR OFF)
endif()

function(trl_use_program_allocator target)
  if(TRL_PROGRAM_ALLOCATOR)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/allocator/ProgramAllocator.cpp)
    # Linked ahead of the C library, so that every library of the process
    # allocates from it.
    target_link_libraries(${target} PRIVATE PkgConfig::JEMALLOC)
  endif()
endfunction()
