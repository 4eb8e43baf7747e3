# The device files of the main window and the printer layer.
target_link_libraries(${target} PRIVATE trlapp)
