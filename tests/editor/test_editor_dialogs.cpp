// The dialogs the article editor runs, each with the editor as its parent
// for the run: the borders dialog, the field order dialog and the barcode
// format editor (new formats and changed ones handed back and selected).
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "app/properties/FormBorders.h"
#include "app/properties/FormFieldsOrder.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/ProgramWindows.h"
#include "core/attr/AttrMng.h"
#include "platform/paths/StoredPath.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/ArticleFixture.h"

namespace {

namespace fs = std::filesystem;
using article_fixture::AddChild;
using article_fixture::AddSet;
using article_fixture::SetOf;

class EditorDialogs : public ArticleEditorTest {
 protected:
  void TearDown() override {
    delete FormBorders;
    FormBorders = nullptr;
    delete FormFieldsOrder;
    FormFieldsOrder = nullptr;
    ArticleEditorTest::TearDown();
  }
  // Saves the barcode editor's format as file through its save dialog,
  // then closes it.
  static void SaveFormatAs(TFormInput* editor, const fs::path& file) {
    app_test::OnNextModal([file](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->setDirectory(QString::fromStdString(file.parent_path().string()));
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file.filename().string()));
      static_cast<QDialog*>(dialog)->accept();
    });
    editor->SaveFormatAs();
    editor->close();
  }
  // The barcode editor of the next modal run: checked for its parent, then
  // handled by action.
  void OnBarcodeEditor(const std::function<void(TFormInput*)>& action) {
    app_test::OnNextModal([this, action](QWidget* modal) {
      auto* editor = dynamic_cast<TFormInput*>(modal);
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->parentWidget(), form.get());
      EXPECT_EQ(FormInput, editor);
      action(editor);
    });
  }
  fs::path Formats() const { return ProgramFolder() / "BarCodes"; }
  TBaseField* field = nullptr;
  void OpenWithOneSelectedField() {
    fs::create_directories(Formats());
    field = AddChild(*Element(1), 100, 100, 800, 600, true, "", AddSet(*article, 8));
    Open();
    Select({field});
  }
};

TEST_F(EditorDialogs, BordersAreSetThroughTheScratchSetWithTheEditorAsParent) {
  FormBorders = new TFormBorders(nullptr);
  OpenWithOneSelectedField();
  app_test::OnNextModal([this](QWidget* modal) {
    ASSERT_EQ(modal, FormBorders);
    EXPECT_EQ(modal->parentWidget(), form.get());
    modal->findChild<QToolButton*>("BtnTop")->click();
    modal->findChild<QPushButton*>("BtnOk")->click();
  });
  form->BtnBorders->click();
  EXPECT_EQ(SetOf(*article, field)->BorderTop, 1);
  EXPECT_EQ(FormBorders->parentWidget(), nullptr);
  EXPECT_FALSE(FormBorders->OnBordersChanged);
  EXPECT_TRUE(form->Touched());
}

TEST_F(EditorDialogs, TheFieldOrderDialogReordersTheChildren) {
  FormFieldsOrder = new TFormFieldsOrder(nullptr);
  TBaseField* a = AddChild(*Element(1), 100, 100, 800, 600, true, "", 0);
  TBaseField* b = AddChild(*Element(1), 1000, 100, 800, 600, true, "", 0);
  Open();
  Select({a});
  app_test::OnNextModal([this](QWidget* modal) {
    ASSERT_EQ(modal, FormFieldsOrder);
    EXPECT_EQ(modal->parentWidget(), form.get());
    EXPECT_EQ(FormFieldsOrder->Host(), form.get());
    EXPECT_EQ(FormFieldsOrder->ListFields()->count(), 2);
    FormFieldsOrder->ListFields()->setCurrentRow(0);
    FormFieldsOrder->BtnDownClick();
    modal->findChild<QPushButton*>("BtnOk")->click();
  });
  form->BtnFieldsOrder->click();
  EXPECT_EQ(Element(1)->Child(0), b);
  EXPECT_EQ(Element(1)->Child(1), a);
  EXPECT_EQ(FormFieldsOrder->Host(), nullptr);
  EXPECT_EQ(FormFieldsOrder->parentWidget(), nullptr);
}

TEST_F(EditorDialogs, ANewFormatIsListedSelectedAndApplied) {
  OpenWithOneSelectedField();
  const fs::path file = Formats() / "Fresh.brc";
  OnBarcodeEditor([file](TFormInput* editor) { SaveFormatAs(editor, file); });
  form->BtnNewBarCode->click();
  EXPECT_EQ(FormInput, nullptr);
  ASSERT_EQ(form->BRCList->count(), 1);
  EXPECT_EQ(form->BRCList->currentIndex(), 0);
  EXPECT_EQ(SetOf(*article, field)->BarcodeFile, file.string());
}

TEST_F(EditorDialogs, ModifyLoadsTheChosenFormatAndAFormatSavedElsewhereChangesNothing) {
  OpenWithOneSelectedField();
  const fs::path file = Formats() / "Fresh.brc";
  OnBarcodeEditor([file](TFormInput* editor) { SaveFormatAs(editor, file); });
  form->BtnNewBarCode->click();
  ASSERT_EQ(SetOf(*article, field)->BarcodeFile, file.string());

  // Modify opens the chosen format; it is handed back when the editor
  // closes and stays selected.
  std::string shown;
  OnBarcodeEditor([&shown](TFormInput* editor) {
    shown = editor->windowTitle().toStdString();
    editor->close();
  });
  form->BtnModBarCode->click();
  EXPECT_EQ(shown, file.string());  // found though asked for upper-cased
  EXPECT_EQ(form->BRCList->currentIndex(), 0);

  // A format saved outside "BarCodes" is not in the list: the field keeps
  // its format.
  const fs::path outside = dir.path() / "elsewhere" / "Other.brc";
  fs::create_directories(outside.parent_path());
  OnBarcodeEditor([outside](TFormInput* editor) { SaveFormatAs(editor, outside); });
  form->BtnNewBarCode->click();
  EXPECT_EQ(form->BRCList->count(), 1);
  EXPECT_EQ(SetOf(*article, field)->BarcodeFile, file.string());
}

}  // namespace
