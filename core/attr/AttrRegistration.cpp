/*
 * Enters TAttrField in the stream class table through its template.
 */
#include "core/attr/AttrRegistration.h"

#include "core/attr/AttrField.h"
#include "core/stream/StreamClassTable.h"

void RegisterAttrClasses() { RegisterStreamClass<TAttrField>(); }
