# The import readers and the semicolon-separated job code live in the
# program's libraries; the range generator library converts old tables.
target_link_libraries(${target} PRIVATE trlapp)
