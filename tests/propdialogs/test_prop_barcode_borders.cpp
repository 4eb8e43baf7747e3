// The properties window's Barcode page (format list, load, format and
// rotation choice, the format editor's runs) and its borders button.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "PropTestJob.h"
#include "app/widgets/ColorComboBox.h"
#include "app/properties/FormBorders.h"
#include "app/barcodeeditor/FormInput.h"
#include "core/attr/AttrField.h"
#include "platform/text/AsciiCase.h"

namespace {

// The fixture gives every test a BarCodes folder with four files. Three of them end in .brc in
// some letter case, and one is a .txt file that never shows up in the list.
class PropPagesTest : public ProgramJobTest {
 protected:
  void PrepareFolder(const std::filesystem::path& folder) override {
    std::filesystem::create_directories(folder / "BarCodes");
    for (const char* name : {"EAN13.brc", "code39.BRC", "a.brc.brc", "notes.txt"}) {
      // Each file holds only "x". Modifying "a" later expects a read error, so that content does
      // not load as a format.
      testing_support::WriteFileBytes(folder / "BarCodes" / name, "x");
    }
  }
  // Inputs sit at the odd strip positions 1, 3 and 5 of the anchor in `slot`. For example,
  // Input(1, 1) is strip field 3 of anchor 1.
  TBaseField* Input(int slot, int i) const { return plate_->Anchor(slot)->StripField(1 + 2 * i); }
  QComboBox* Combo(const char* name) const { return FormProp->findChild<QComboBox*>(name); }
  std::string FormatFile(const char* name) const { return (dir_.path() / "BarCodes" / name).string(); }
  // Chooses an item as the operator does.
  void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  std::vector<std::string> Items(QComboBox* combo) const {
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
    return out;
  }
};

TEST_F(PropPagesTest, FormatsAreListedByNameIgnoringCaseWithTheirPaths) {
  QComboBox* list = Combo("BRCList");
  ASSERT_NE(list, nullptr);
  // Names lose their extension and sort without regard to case, giving a, code39, EAN13.
  // "a.brc.brc" is listed as "a".
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "code39", "EAN13"}));
  const char* files[] = {"a.brc.brc", "code39.BRC", "EAN13.brc"};
  for (int i = 0; i < 3; ++i) {
    list->setCurrentIndex(i);
    EXPECT_EQ(FormProp->SelectedBarCodeFile(), FormatFile(files[i]));
    // Looking up the upper-cased path still finds the same index, so matching ignores letter case.
    // A path that is not in the list gives -1.
    EXPECT_EQ(FormProp->IndexOfBarCodeFile(AsciiUpperCase(FormatFile(files[i]))), i);
  }
  EXPECT_EQ(FormProp->IndexOfBarCodeFile(FormatFile("gone.brc")), -1);
}

TEST_F(PropPagesTest, LoadShowsTheSharedFormatAndRotation) {
  QComboBox* list = Combo("BRCList");
  QComboBox* rotation = Combo("BRCRotList");
  Select({Input(0, 0)});
  Choose(list, "code39");
  // The rotation listed as 90 is stored as 900, ten times the degrees shown.
  Choose(rotation, "90");
  TAttrField* first = Input(0, 0)->AttrSet();
  EXPECT_EQ(first->BarcodeFile, FormatFile("code39.BRC"));
  EXPECT_EQ(first->BarcodeRotation, 900);

  // A path stored in another letter case still finds its item.
  first->BarcodeFile = AsciiUpperCase(first->BarcodeFile);
  // Selecting another field and then coming back reloads the page from the stored attributes.
  Select({Input(1, 1)});
  Select({Input(0, 0)});
  EXPECT_EQ(list->currentText(), "code39");
  EXPECT_EQ(rotation->currentText(), "90");

  // A rotation that is none of the four leaves the list as it is.
  Select({Input(1, 0)});
  // Rotation 450 matches none of the listed items, so the rotation box keeps the text it showed
  // for the previous field.
  Input(1, 0)->AttrSet()->BarcodeRotation = 450;
  Select({Input(0, 0)});
  Select({Input(1, 0)});
  EXPECT_EQ(rotation->currentText(), "90");
}

TEST_F(PropPagesTest, ChoosingAFormatForDifferentFieldsKeepsTheirOtherAttributes) {
  QComboBox* list = Combo("BRCList");
  Select({Input(0, 0)});
  Choose(list, "a");
  Input(0, 0)->AttrSet()->Font.Size = 9;
  Select({Input(0, 1)});
  Choose(list, "EAN13");
  Input(0, 1)->AttrSet()->Font.Size = 14;
  job_->Modified = false;

  Select({Input(0, 0), Input(0, 1)});
  // Two fields with different formats show no current item.
  EXPECT_EQ(list->currentIndex(), -1);
  // Choosing code39 then writes only BarcodeFile into both sets and marks the job modified, while
  // each font size stays as it was.
  Choose(list, "code39");
  EXPECT_TRUE(job_->Modified);
  EXPECT_EQ(Input(0, 0)->AttrSet()->BarcodeFile, FormatFile("code39.BRC"));
  EXPECT_EQ(Input(0, 1)->AttrSet()->BarcodeFile, FormatFile("code39.BRC"));
  EXPECT_EQ(Input(0, 0)->AttrSet()->Font.Size, 9);
  EXPECT_EQ(Input(0, 1)->AttrSet()->Font.Size, 14);
}

TEST_F(PropPagesTest, FormatEditorRunsApplyOnlyWhatTheyHandBack) {
  QComboBox* list = Combo("BRCList");
  auto* btnNew = FormProp->findChild<QPushButton*>("BtnNewBarCode");
  Select({Input(0, 0)});
  Choose(list, "a");
  const std::string saved = FormatFile("new.brc");
  // The editor opens as a modal window. Writing a file before closing is what counts as handing a
  // name back.
  app_test::OnNextModal([saved](QWidget* modal) {
    auto* editor = dynamic_cast<TFormInput*>(modal);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->WriteFormatFile(saved));
    editor->close();
  });
  QTest::mouseClick(btnNew, Qt::LeftButton);
  // After the run the folder is listed again, so the new file appears in sorted place and becomes
  // the selection's format.
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "code39", "EAN13", "new"}));
  EXPECT_EQ(list->currentText(), "new");
  EXPECT_EQ(Input(0, 0)->AttrSet()->BarcodeFile, saved);
  EXPECT_EQ(FormInput, nullptr) << "the editor freed itself";

  // Closed without saving: the selection keeps its format, even after a
  // run that handed a name back.
  Choose(list, "code39");
  // Closing without writing hands nothing back, so the format chosen just before stays.
  app_test::OnNextModal([](QWidget* modal) { modal->close(); });
  QTest::mouseClick(btnNew, Qt::LeftButton);
  EXPECT_EQ(Input(0, 0)->AttrSet()->BarcodeFile, FormatFile("code39.BRC"));

  // A format that cannot be read: the error shows and no editor opens.
  app_test::TakeErrorMessages();
  Choose(list, "a");
  QTest::mouseClick(FormProp->findChild<QPushButton*>("BtnModBarCode"), Qt::LeftButton);
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  EXPECT_EQ(FormInput, nullptr);
  EXPECT_EQ(Input(0, 0)->AttrSet()->BarcodeFile, FormatFile("a.brc.brc"));
}

TEST_F(PropPagesTest, BordersButtonEditsTheSelectionThroughTheDialog) {
  auto* button = FormProp->findChild<QToolButton*>("BtnBorders");
  ASSERT_NE(button, nullptr);
  // The first field gets a set of its own.
  Select({Input(0, 0)});
  Choose(Combo("BRCList"), "a");
  Input(0, 0)->AttrSet()->BorderColor = 0x0000FF;
  Select({Input(0, 1)});
  Input(0, 1)->AttrSet()->BorderColor = 0x00FF00;
  // The two fields must have separate sets, so that the pair's border colours differ when both are
  // selected.
  ASSERT_NE(Input(0, 0)->AttrSet(), Input(0, 1)->AttrSet());
  Select({Input(0, 0), Input(0, 1)});
  job_->Modified = false;

  // Opened and closed untouched: white shows, nothing changes.
  uint32_t shown = 0;
  app_test::OnNextModal([&shown](QWidget* modal) {
    shown = modal->findChild<TColorComboBox*>("CBColor")->ColorValue();
    modal->findChild<QPushButton*>("BtnOk")->click();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  // Differing colours load as white, as BordersTest also shows. OK with nothing touched writes
  // nothing and leaves the job unmodified.
  EXPECT_EQ(shown, 0xFFFFFFu);
  EXPECT_EQ(Input(0, 0)->AttrSet()->BorderColor, 0x0000FF);
  EXPECT_EQ(Input(0, 1)->AttrSet()->BorderColor, 0x00FF00);
  EXPECT_FALSE(job_->Modified);
  EXPECT_FALSE(FormBorders->OnBordersChanged) << "the callback is cleared after the run";

  app_test::OnNextModal([](QWidget* modal) {
    modal->findChild<QPushButton*>("BtnAll")->click();
    modal->findChild<QPushButton*>("BtnOk")->click();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(job_->Modified);
  for (TBaseField* field : {Input(0, 0), Input(0, 1)}) {
    const TAttrField& set = *field->AttrSet();
    // All turns on four borders worth 1 each, so every set's sum is 4.
    EXPECT_EQ(set.BorderLeft + set.BorderTop + set.BorderRight + set.BorderBottom, 4);
  }
  EXPECT_EQ(Input(0, 0)->AttrSet()->BorderColor, 0x0000FF) << "the colour stays each field's own";
}

}  // namespace
