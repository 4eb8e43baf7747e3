// Every window of the program shows its numbered texts in the language the
// user picked: each window is opened once in Italian and once in English and
// the visible texts of its widgets (captions, titles, tooltips, column
// titles, menu commands) are compared by object name. A text that is the same
// in both languages must be one of the program's design-only captions, a
// number, or a word the two languages share.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QToolBar>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/mainwindow/AboutBox.h"
#include "app/widgets/DualListDialog.h"
#include "app/analysis/FormAnalisi.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormFastArt.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/barcodeeditor/FormTest.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/DesignCaptions.h"
#include "core/settings/LangTable.h"
#include "output/convert/FormConvTxt.h"
#include "output/print/FormNewJobFromPrint.h"
#include "output/setup/FormOptions.h"
#include "output/spool/FormPreview.h"

namespace {

constexpr int32_t kItalian = 1;
constexpr int32_t kEnglish = 2;

// Words Italian and English share that no numbered text holds on its own.
const std::set<QString>& SharedWords() {
  static const std::set<QString> words = {
      // The main window's caption (program name and version).
      QString::fromLatin1(kApplicationTitle), QString::fromLatin1(kApplicationTitle) + "  10.1",
      "Test", "OK", "Reset", "Default", "Standard", "Zoom", "Plotter", "Computer", "Hex", "BarCode", "Picture",
      "Text", "Font", "Mm", "mm", "IN", "OUT", "X", "Y",
  };
  return words;
}

// Widgets that show the user's data or settings, not a caption.
const std::set<QString>& UserDataKeys() {
  static const std::set<QString> keys = {
      "FormInput/NameFontEan:text",  // the barcode text's font name
      "FormOptions/LPrjPath:text",   // the jobs folder setting
  };
  return keys;
}

// A text without letters (numbers, units, arrows) reads the same in every
// language.
bool HasNoWords(const QString& text) {
  static const QRegularExpression letter(QStringLiteral("\\p{L}{2,}"));
  return !letter.match(text).hasMatch();
}

QString Plain(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.trimmed();
}

// The texts numbered the same in both languages (words the two share), and
// the design-only captions.
std::set<QString> SameInBothLanguages() {
  std::map<int32_t, QString> italian;
  std::set<QString> same;
  for (int32_t language : {kItalian, kEnglish}) {
    EXPECT_TRUE(LoadLanguage(language));
    for (int32_t i = 0; i < LanguageTexts->Count(); ++i) {
      const auto* item = LanguageTexts->ItemAs<TLangItem>(i);
      const QString text = Plain(QString::fromLatin1(item->Text));
      if (language == kItalian) {
        italian[item->Number] = text;
      } else if (italian[item->Number] == text) {
        same.insert(text);
      }
    }
  }
  for (std::string_view caption : DesignOnlyCaptions()) {
    same.insert(Plain(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))));
  }
  return same;
}

using TTexts = std::map<QString, QString>;

// The key of a widget or action: the window's name and the object's, or for
// an object without name its parent's key, its class and its place.
QString KeyOf(const QObject* object, const QString& window) {
  if (!object->objectName().isEmpty()) return window + "/" + object->objectName();
  const QObject* parent = object->parent();
  if (parent == nullptr) return window + "/?";
  int place = 0;
  for (const QObject* sibling : parent->children()) {
    if (sibling == object) break;
    if (sibling->metaObject() == object->metaObject()) ++place;
  }
  return KeyOf(parent, window) + "/" + object->metaObject()->className() + QString::number(place);
}

void Add(TTexts& texts, const QString& key, const QString& text) {
  if (!text.trimmed().isEmpty()) texts[key] = text;
}

void CollectHeader(TTexts& texts, const QString& key, const QHeaderView* header) {
  if (header == nullptr || header->isHidden() || header->model() == nullptr) return;
  for (int i = 0; i < header->count(); ++i) {
    Add(texts, key + "#" + QString::number(i),
        header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString());
  }
}

// An action the user can see: visible, and in menus that are all visible;
// not the tool bars' own show-and-hide entry.
bool ShownAction(const QAction* action) {
  if (!action->isVisible() || qobject_cast<QToolBar*>(action->parent()) != nullptr) return false;
  for (QObject* object : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(object);
    if (menu != nullptr && !ShownAction(menu->menuAction())) return false;
  }
  return true;
}

void CollectWidget(TTexts& texts, QWidget* widget, const QString& window) {
  const QString key = KeyOf(widget, window);
  Add(texts, key + ":tooltip", widget->toolTip());
  if (widget->isWindow()) Add(texts, key + ":title", widget->windowTitle());
  if (auto* label = qobject_cast<QLabel*>(widget)) Add(texts, key + ":text", label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(texts, key + ":text", button->text());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) Add(texts, key + ":title", group->title());
  if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && ShownAction(menu->menuAction())) {
    Add(texts, key + ":title", menu->title());
  }
  if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) Add(texts, key + ":tab" + QString::number(i), tabs->tabText(i));
  }
  if (auto* table = qobject_cast<QTableView*>(widget)) CollectHeader(texts, key + ":column", table->horizontalHeader());
  if (auto* tree = qobject_cast<QTreeView*>(widget)) CollectHeader(texts, key + ":column", tree->header());
  for (QAction* action : widget->actions()) {
    if (!ShownAction(action)) continue;
    Add(texts, KeyOf(action, window) + ":text", action->text());
    if (action->toolTip() != action->text()) Add(texts, KeyOf(action, window) + ":tooltip", action->toolTip());
  }
}

// The widgets of a window, without the windows it owns (each is opened and
// read by itself) and without the platform's file dialogs.
void CollectTree(TTexts& texts, QWidget* widget, const QString& window) {
  CollectWidget(texts, widget, window);
  for (QObject* object : widget->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr || qobject_cast<QFileDialog*>(child) != nullptr) continue;
    if (child->isWindow() && qobject_cast<QMenu*>(child) == nullptr) continue;
    CollectTree(texts, child, window);
  }
}

TTexts CollectWindow(QWidget* window, const QString& name) {
  TTexts texts;
  CollectTree(texts, window, name);
  return texts;
}

// One window of the test: made (or reached) and shown by open, closed and,
// when the test made it, freed afterwards.
struct TWindow {
  QString name;
  std::function<QWidget*()> open;
  bool ownedByTest = false;
};

template <typename T>
TWindow Made(const char* name) {
  return {name, [] { return static_cast<QWidget*>(new T(LogoAppForm)); }, true};
}

template <typename T>
TWindow ProgramWide(const char* name, TProgramWindow<T>& variable) {
  return {name, [&variable] { return static_cast<QWidget*>(variable.Get()); }, false};
}

// The catalogue, the save job dialog, the two centring windows and the
// multi-device set-up take their texts when they run modally (their own
// tests drive them so); they are not opened here.
std::vector<TWindow> Windows() {
  return {
      {"LogoAppForm", [] { return static_cast<QWidget*>(LogoAppForm); }, false},
      {"FormGen", [] { return static_cast<QWidget*>(FormGen); }, false},
      {"FormProp", [] { return static_cast<QWidget*>(FormProp); }, false},
      ProgramWide("FormDebug", FormDebug),
      ProgramWide("FormCodecs", FormCodecs),
      ProgramWide("FormFieldsOrder", FormFieldsOrder),
      ProgramWide("FormBorders", FormBorders),
      ProgramWide("FormSearchArt", FormSearchArt),
      ProgramWide("FormNewFam", FormNewFam),
      ProgramWide("FormPrintAbo", FormPrintAbo),
      ProgramWide("FormSpool", FormSpool),
      ProgramWide("FormDestDir", FormDestDir),
      ProgramWide("FormSearchReplace", FormSearchReplace),
      ProgramWide("FormSearchGenRec", FormSearchGenRec),
      ProgramWide("FormMessageBox", FormMessageBox),
      ProgramWide("FormSaveCommessa", FormSaveCommessa),
      ProgramWide("FormGridGen", FormGridGen),
      ProgramWide("FormGridOptions", FormGridOptions),
      ProgramWide("AboutBox", AboutBox),
      Made<TFormAnalisi>("FormAnalisi"),
      Made<TFormEditField>("FormEditField"),
      Made<TFormFastArt>("FormFastArt"),
      Made<TFormInput>("FormInput"),
      Made<TFormSaveArt>("FormSaveArt"),
      Made<TFormTest>("FormTest"),
      Made<TFormConvTxt>("FormConvTxt"),
      Made<TFormNewJobFromPrint>("FormNewJobFromPrint"),
      Made<TFormOptions>("FormOptions"),
      Made<TFormPreview>("FormPreview"),
      Made<TDualListDialog>("DualListDialog"),
  };
}

class WindowTextsTest : public app_test::StartedProgramTest {
 protected:
  // Every window's texts in language.
  TTexts Collect(int32_t language) {
    EXPECT_TRUE(LogoAppForm->SetLanguage(language));
    app_test::ProcessEventsFor(20);
    TTexts all;
    for (const TWindow& window : Windows()) {
      QWidget* widget = window.open();
      if (widget == nullptr) {
        ADD_FAILURE() << window.name.toStdString() << " could not be opened";
        continue;
      }
      // A window that asks something when it shows is answered at once.
      app_test::OnNextModal([](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      });
      widget->show();
      app_test::ProcessEventsFor(10);
      all.merge(CollectWindow(widget, window.name));
      widget->hide();
      app_test::CancelModalWatchers();
      if (window.ownedByTest) delete widget;
      app_test::ProcessEventsFor(5);
    }
    return all;
  }
};

TEST_F(WindowTextsTest, EveryNumberedTextFollowsTheLanguage) {
  const std::set<QString> shared = SameInBothLanguages();
  const TTexts italian = Collect(kItalian);
  const TTexts english = Collect(kEnglish);
  app_test::TakeErrorMessages();
  QStringList failures;
  for (const auto& [key, text] : italian) {
    const auto other = english.find(key);
    if (other == english.end() || other->second != text) continue;
    const QString plain = Plain(text);
    if (HasNoWords(plain) || shared.count(plain) != 0 || SharedWords().count(plain) != 0) continue;
    if (UserDataKeys().count(key) != 0) continue;
    failures << key + " = \"" + text + "\"";
  }
  EXPECT_TRUE(failures.isEmpty()) << "the same text in Italian and English:\n"
                                  << failures.join(QLatin1Char('\n')).toStdString();
  // The check saw the windows' texts in both languages.
  EXPECT_GT(italian.size(), 500U);
  EXPECT_EQ(italian.count("LogoAppForm/MenuFile:title"), 1U);
  // The generator-grid button carries its design text as its tooltip.
  for (const TTexts* texts : {&italian, &english}) {
    const auto tip = texts->find("LogoAppForm/BtnShowGenGrid:tooltip");
    ASSERT_NE(tip, texts->end());
    EXPECT_EQ(tip->second, QString::fromUtf8(design_caption::kShowGenGrid));
  }
}

}  // namespace
