// Every program-wide window's class at once, for the main window and the
// program block that create them and call on them. A window of another room
// includes app/widgets/ProgramForm.h for the base and the headers of the
// few windows it uses, never this one.
#pragma once

#include "app/widgets/ProgramForm.h"  // IWYU pragma: export
#include "app/catalogue/FormNewFam.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/catalogue/FormSearchArt.h"

// The properties window has files of its own.
#include "app/properties/FormProp.h"  // IWYU pragma: export

// Generator window.
#include "output/generator/FormGen.h"  // IWYU pragma: export

// The tag test print window has files of its own.
#include "app/devmenu/FormDebug.h"  // IWYU pragma: export
// The borders, field order and colour codes dialogs have files of their own.
#include "app/properties/FormBorders.h"      // IWYU pragma: export
#include "app/properties/FormCodecs.h"       // IWYU pragma: export
#include "app/properties/FormFieldsOrder.h"  // IWYU pragma: export

// Spool window; bound to the spool manager once the message loop runs.
#include "output/spool/FormSpool.h"  // IWYU pragma: export

#include "output/export/FormDestDir.h"  // IWYU pragma: export

#include "app/mainwindow/FormSearchReplace.h"  // IWYU pragma: export
#include "output/generator/FormSearchGenRec.h"  // IWYU pragma: export

// The job order dialog has files of its own.
#include "app/orders/FormSaveCommessa.h"  // IWYU pragma: export

#include "output/grid/FormGridGen.h"      // IWYU pragma: export
#include "output/grid/FormGridOptions.h"  // IWYU pragma: export

// The windows of the print path live with the output.
#include "output/print/FormPrint.h"
#include "output/print/FormPrintAbo.h"
#include "output/print/FormPrintPrj.h"
