// The columns of the generator window's row list that sort the rows.
#pragma once

#include <cstdint>

// The sort column (TGenMng::SortColumn) a list column stands for: start
// text, end text, group, head 1 and head 2; scNone for the others.
uint8_t SortColumnOfGridColumn(int32_t column);
