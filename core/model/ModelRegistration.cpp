/*
 * Registers the marker model's streamable classes with the stream class table, one
 * RegisterStreamClass call per class. The calls run in a fixed order, from fields and attribute
 * pools through outlines, colour codes and plates to the job, and then TDescr.
 */
#include "core/model/ModelRegistration.h"

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/CodeColor.h"
#include "core/model/Descr.h"
#include "core/model/Outline.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/stream/StreamClassTable.h"

void RegisterModelClasses() {
  RegisterStreamClass<TBaseField>();
  RegisterStreamClass<TAttrMng>();
  RegisterStreamClass<TArticolo>();
  RegisterStreamClass<TBaseOutline>();
  RegisterStreamClass<TBaseSolid>();
  RegisterStreamClass<TSolidOutline>();
  RegisterStreamClass<TAnchorPoint>();
  RegisterStreamClass<TCodeColorItem>();
  RegisterStreamClass<TCodeColor>();
  RegisterStreamClass<TPiastra>();
  RegisterStreamClass<TTrPrj>();
  // The spool classes register after the generator's, which follow TDescr.
  RegisterStreamClass<TDescr>();
}
