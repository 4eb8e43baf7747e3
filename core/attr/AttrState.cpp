#include "core/attr/AttrState.h"

bool SuspendPictureLoading = false;
