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

 private:
  std::vector<int32_t> received_;
};

// Properties window; docked on a side site of the main window. It works on
// the current job, which the main window gives it whenever that changes.
class TFormProp : public TProgramForm {
 public:
  explicit TFormProp(QWidget* owner) : TProgramForm(owner, "FormProp") {}
  void SetJob(TTrPrj* job) { job_ = job; }
  TTrPrj* Job() const { return job_; }
  // While locked the texts of the markers cannot be edited here.
  void SetLocked(bool locked) { locked_ = locked; }
  bool Locked() const { return locked_; }
  // Whether the confirm button is the window's default button.
  void SetConfirmDefault(bool isDefault) { confirmDefault_ = isDefault; }
  bool ConfirmDefault() const { return confirmDefault_; }

 private:
  TTrPrj* job_ = nullptr;
  bool locked_ = false;
  bool confirmDefault_ = true;
};

// Generator window (it needs TProgramForm above).
#include "output/generator/FormGen.h"  // IWYU pragma: export

class TFormDebug : public TProgramForm {
 public:
  explicit TFormDebug(QWidget* owner) : TProgramForm(owner, "FormDebug") {}
};
class TFormCodecs : public TProgramForm {
 public:
  explicit TFormCodecs(QWidget* owner) : TProgramForm(owner, "FormCodecs") {}
};
class TFormFieldsOrder : public TProgramForm {
 public:
  explicit TFormFieldsOrder(QWidget* owner) : TProgramForm(owner, "FormFieldsOrder") {}
};
class TFormBorders : public TProgramForm {
 public:
  explicit TFormBorders(QWidget* owner) : TProgramForm(owner, "FormBorders") {}
};
class TFormSearchArt : public TProgramForm {
 public:
  explicit TFormSearchArt(QWidget* owner) : TProgramForm(owner, "FormSearchArt") {}
};
class TFormNewFam : public TProgramForm {
 public:
  explicit TFormNewFam(QWidget* owner) : TProgramForm(owner, "FormNewFam") {}
};
class TFormSavePrj : public TProgramForm {
 public:
  explicit TFormSavePrj(QWidget* owner) : TProgramForm(owner, "FormSavePrj") {}
};
class TFormPrintAbo : public TProgramForm {
 public:
  explicit TFormPrintAbo(QWidget* owner) : TProgramForm(owner, "FormPrintAbo") {}
};

// Spool window; bound to the spool manager once the message loop runs.
class TFormSpool : public TProgramForm {
 public:
  explicit TFormSpool(QWidget* owner) : TProgramForm(owner, "FormSpool") {}
  void SetSpoolMng(TSpoolMng* spoolMng) { spoolMng_ = spoolMng; }
  TSpoolMng* SpoolMng() const { return spoolMng_; }

 private:
  TSpoolMng* spoolMng_ = nullptr;
};

class TFormPrint : public TProgramForm {
 public:
  explicit TFormPrint(QWidget* owner) : TProgramForm(owner, "FormPrint") {}
};
#include "output/export/FormDestDir.h"  // IWYU pragma: export

class TFormSearchReplace : public TProgramForm {
 public:
  explicit TFormSearchReplace(QWidget* owner) : TProgramForm(owner, "FormSearchReplace") {}
};
#include "output/generator/FormSearchGenRec.h"  // IWYU pragma: export

class TFormPrintPrj : public TProgramForm {
 public:
  explicit TFormPrintPrj(QWidget* owner) : TProgramForm(owner, "FormPrintPrj") {}
};
class TFormSaveCommessa : public TProgramForm {
 public:
  explicit TFormSaveCommessa(QWidget* owner) : TProgramForm(owner, "FormSaveCommessa") {}
};
class TFormGridGen : public TProgramForm {
 public:
  explicit TFormGridGen(QWidget* owner) : TProgramForm(owner, "FormGridGen") {}
};
class TFormGridOptions : public TProgramForm {
 public:
  explicit TFormGridOptions(QWidget* owner) : TProgramForm(owner, "FormGridOptions") {}
};
