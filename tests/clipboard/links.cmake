# A second program that owns or reads the system clipboard on the same
# display as the test.
trl_test_peer(${target} trl_clipboard_peer ${CMAKE_CURRENT_LIST_DIR}/peer/ClipboardPeer.cc CLIPBOARD_PEER)
