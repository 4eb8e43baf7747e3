# The language-source reader of the build tool, to compare sources and files.
target_link_libraries(${target} PRIVATE trl_langsource)
