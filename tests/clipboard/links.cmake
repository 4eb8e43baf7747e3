# A second program that owns or reads the system clipboard on the same
# display as the test.
add_executable(trl_clipboard_peer ${CMAKE_CURRENT_LIST_DIR}/peer/ClipboardPeer.cc)
target_link_libraries(trl_clipboard_peer PRIVATE trlcore)
set_target_properties(trl_clipboard_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
trl_warnings(trl_clipboard_peer)
add_dependencies(${target} trl_clipboard_peer)
target_compile_definitions(${target} PRIVATE CLIPBOARD_PEER="$<TARGET_FILE:trl_clipboard_peer>")
