// The multi-device set-up: the 18 numbered output devices, each of which
// is set to a print queue, centred or deleted. Every change is stored when
// it is made; OK and Cancel only close.
#pragma once

#include <QIcon>
#include <array>
#include <cstdint>
#include <string>

#include "app/widgets/ProgramForm.h"

class QLabel;
class QPushButton;

class TFormSetupMultiPlotter : public TProgramForm {
 public:
  static constexpr int32_t kDevices = 18;

  explicit TFormSetupMultiPlotter(QWidget* owner);

  // Texts and rows, as when the window is shown; a missing picture raises
  // the file error naming it.
  void FormShow();
  int exec() override;
  void RefreshRows();

  // The row commands of device n (1 to 18).
  void SetClick(int32_t n);
  void CentClick(int32_t n);
  void DelClick(int32_t n);

  QPushButton* BtnSet(int32_t n) const { return rows_.at(Index(n)).Set; }
  QPushButton* BtnCent(int32_t n) const { return rows_.at(Index(n)).Cent; }
  QPushButton* BtnDel(int32_t n) const { return rows_.at(Index(n)).Del; }
  QLabel* LPrn(int32_t n) const { return rows_.at(Index(n)).Label; }
  QPushButton* BtnOK() const { return btnOK_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 private:
  struct TRow {
    QPushButton* Set = nullptr;
    QPushButton* Cent = nullptr;
    QPushButton* Del = nullptr;
    QLabel* Label = nullptr;
  };

  static size_t Index(int32_t n) { return static_cast<size_t>(n - 1); }
  void BuildControls();
  // The row of a configured device (gear picture, buttons enabled, the
  // device name) or of a free one (add picture, disabled, text 6412).
  void ShowRow(int32_t n, bool configured, const std::string& device);

  std::array<TRow, kDevices> rows_{};
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
};

// The picture of a set button, from the program folder; raises the file
// error naming the file when it is missing or unreadable.
QIcon LoadRowPicture(const char* storedName);
