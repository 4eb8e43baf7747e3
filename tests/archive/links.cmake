# The catalogue tests run the archive tool on descriptions of their own.
add_dependencies(${target} trl_catalogue)
target_compile_definitions(${target} PRIVATE CATALOGUE_TOOL="$<TARGET_FILE:trl_catalogue>")
