#include "core/stream/StreamRegistration.h"

#include "core/stream/Collection.h"
#include "core/stream/StreamClassTable.h"

// Order matters: the first registered code, 150, is the one writes use.
void RegisterStreamingClasses() {
  RegisterStreamClass<TCollection>();
  RegisterStreamClassCode<TCollection>(80);
}
