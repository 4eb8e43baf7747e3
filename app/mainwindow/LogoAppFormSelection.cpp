// The selection commands of the Edit menu and the selection modes of the
// current job; selecting by group or head texts through the dual-list
// dialog.
#include <QAction>
#include <QMenu>
#include <optional>
#include <tuple>
#include <utility>

#include "app/widgets/DualListDialog.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/UiText.h"
#include "core/model/TrProjects.h"

namespace {

constexpr int32_t kTextError = 1001;
constexpr int32_t kInformationFlags = 64;

// Selecting by one kind of generator-row text: where the texts come from,
// how the fields are selected, the message when there are none, and the
// dialog's labels and title.
struct TDualListKind {
  std::optional<TTextList> (TTrProjects::*List)() const;
  void (TTrProjects::*Select)(const TTextList&);
  int32_t NoneText;
  int32_t FirstLabel;
  int32_t SecondLabel;
  int32_t Title;
};

constexpr TDualListKind kDualListKinds[] = {
    {&TTrProjects::GroupList, &TTrProjects::SelectByGroups, 3105, 6074, 6075, 6076},
    {&TTrProjects::Head1List, &TTrProjects::SelectByHead1, 6479, 6481, 6482, 6485},
    {&TTrProjects::Head2List, &TTrProjects::SelectByHead2, 6480, 6483, 6484, 6486},
};

// The hidden menu's items and the selection modes they set.
constexpr std::pair<const char*, uint8_t> kHiddenModes[] = {
    {"MenuSelModeEqualField", 2}, {"MenuSelModeTessEven", 3},  {"MenuSelModeTessOdd", 4},
    {"MenuSelModeFieldsEven", 5}, {"MenuSelModeFieldsOdd", 6}, {"MenuSelModeHeads", 7},
    {"MenuSelModeRefs", 8},       {"MenuSelModeLeft", 9},      {"MenuSelModeRight", 10},
};

}  // namespace

void TLogoAppForm::CreateSelectionCommands() {
  for (const char* name : {"ASelModeAll", "ASelModeType"}) {
    Action(name)->setCheckable(true);
    Action(name)->setEnabled(true);
  }
  ConnectAction("ASelModeAll", [this] { SetSelectionMode(0); });
  ConnectAction("ASelModeType", [this] { SetSelectionMode(1); });
  // Never shown: its items are reached by their names.
  auto* hidden = new QMenu("Selezione", this);
  hidden->setObjectName("MenuSetSel");
  menus_["MenuSetSel"] = hidden;
  for (const auto& [name, mode] : kHiddenModes) {
    QAction* item = AddAction(hidden, name, QString());
    item->setEnabled(true);
    const uint8_t itemMode = mode;
    ConnectAction(name, [this, itemMode] { SetSelectionMode(itemMode); });
  }

  using TCall = void (TTrProjects::*)();
  const std::pair<const char*, TCall> plain[] = {{"ASelAll", &TTrProjects::SelectAll},
                                                 {"ASelToFirst", &TTrProjects::SelectToFirst},
                                                 {"ASelToLast", &TTrProjects::SelectToLast},
                                                 {"AInvertiOrdine", &TTrProjects::InvertOrder}};
  for (const auto& [name, call] : plain) {
    const TCall run = call;
    ConnectAction(name, [this, run] {
      (projects_.get()->*run)();
      paintBox_->update();
    });
  }
  using TSideCall = void (TTrProjects::*)(bool);
  const std::tuple<const char*, TSideCall, bool> sided[] = {
      {"ASelTessEven", &TTrProjects::SelectMarkersByParity, true},
      {"ASelTessOdd", &TTrProjects::SelectMarkersByParity, false},
      {"ASelTessRight", &TTrProjects::SelectMarkersBySide, true},
      {"ASelTessLeft", &TTrProjects::SelectMarkersBySide, false},
      {"ASelTessRefRight", &TTrProjects::SelectMarkersAndRefsBySide, true},
      {"ASelTessRefLeft", &TTrProjects::SelectMarkersAndRefsBySide, false},
      {"ASelLischeEven", &TTrProjects::SelectStripsByParity, true},
      {"ASelLischeOdd", &TTrProjects::SelectStripsByParity, false},
  };
  for (const auto& [name, call, value] : sided) {
    const TSideCall run = call;
    const bool argument = value;
    ConnectAction(name, [this, run, argument] {
      (projects_.get()->*run)(argument);
      paintBox_->update();
    });
  }
  ConnectAction("ASelGroup", [this] { SelectByDualList(0); });
  ConnectAction("ASelTesta1", [this] { SelectByDualList(1); });
  ConnectAction("ASelTesta2", [this] { SelectByDualList(2); });
}

void TLogoAppForm::SetSelectionMode(uint8_t mode) {
  TTrPrj* job = projects_ ? projects_->Current() : nullptr;
  if (job == nullptr) return;
  job->ClearSelection();
  job->SelectionMode = mode;
}

// The fields are selected by the texts of the dialog's second list whatever
// its result: after Cancel that is the empty list it was given.
void TLogoAppForm::SelectByDualList(int32_t kind) {
  const TDualListKind& use = kDualListKinds[kind];
  const std::optional<TTextList> texts = (projects_.get()->*use.List)();
  if (!texts) {
    AskUser(UiText(use.NoneText), UiText(kTextError), kInformationFlags, this);
    return;
  }
  TDualListDialog dialog(this);
  dialog.Setup(UiText(use.Title), UiText(use.FirstLabel), UiText(use.SecondLabel), *texts, {});
  dialog.exec();
  (projects_.get()->*use.Select)(dialog.ChosenTexts());
  paintBox_->update();
}
