// The program-wide windows whose own commands come with their own parts of
// the program: each is a single instance created by the program block and
// reached through its instance variable. Until their contents arrive they
// are empty windows that keep their names, their owner and the calls that
// start-up and shutdown make on them.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/catalogue/FormNewFam.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/catalogue/FormSearchArt.h"

class TSpoolMng;
class TTrPrj;

// Base of the program-wide windows: owned by the main window, named after
// the class, never shown by start-up itself.
class TProgramForm : public QDialog {
 public:
  TProgramForm(QWidget* owner, const char* name);
  // The private messages that reached the window, in their order.
  const std::vector<int32_t>& ReceivedMessages() const { return received_; }

 protected:
  bool event(QEvent* event) override;
  // A window with private messages of its own handles them here, after
  // they are recorded.
  virtual void HandlePrivateMessage(int32_t number) { (void)number; }

 private:
  std::vector<int32_t> received_;
};

// The properties window has files of its own.
#include "app/properties/FormProp.h"  // IWYU pragma: export

// Generator window (it needs TProgramForm above).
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
