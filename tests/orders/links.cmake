# A program that saves a job order, for the test that ends it at each step
# of the save.
trl_test_peer(${target} trl_order_save_child ${CMAKE_CURRENT_LIST_DIR}/child/OrderSaveChild.cc ORDER_SAVE_CHILD)
