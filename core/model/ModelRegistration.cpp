#include "core/model/ModelRegistration.h"

#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/stream/StreamClassTable.h"

void RegisterModelClasses() {
  RegisterStreamClass<TBaseField>();
  RegisterStreamClass<TAttrMng>();
}
