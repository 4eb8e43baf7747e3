// The strip customisation dialog: the pitch, the optional header text and
// a grid of markers (width in pitches, text) of a strip field. It edits the
// customisation list it is bound to; the caller hands the list to the job
// on OK (1) or Compact (5).
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <cstdint>
#include <string>

#include "platform/ini/IniChanges.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCollection;
class TFastArtInfo;
class TGenFastArtInfo;
class TLuDrawGrid;
class TSpinEdit;

// The grid's view of the list: a row per marker item, the width centred
// and the text over several lines.
class TFastArtModel : public QAbstractTableModel {
 public:
  explicit TFastArtModel(QObject* parent) : QAbstractTableModel(parent) {}
  void SetItems(TCollection* items) { items_ = items; }
  // The code page of the job's marker texts, 0 for the language's: that of
  // an item without sub-field or script of its own (plain ASCII).
  void SetCodePage(int codePage) { codePage_ = codePage; }
  int CodePage() const;
  // The code page of an item's text: that of the script it was typed in,
  // else of its sub-field's script, else CodePage (a marker still to come).
  int CodePageOf(const TFastArtInfo& item) const;
  QString TextOf(const TFastArtInfo& item) const;
  // Writes text into the item, as the properties window writes a marker:
  // in the code page of its sub-field's script, or, when that cannot hold
  // it, in that of a script of the face that does, which the sub-field is
  // to take. A marker still to come takes the script of the strip field
  // that holds the text, or another of its face. Answers the characters
  // that keep the text out (no script of the face holds them); the item is
  // unchanged then.
  QString EnterText(TFastArtInfo& item, const QString& text) const;
  // The grid's row count, title row included.
  int GridRows() const { return gridRows_; }
  void SetGridRows(int rows);
  TFastArtInfo* Marker(int gridRow) const;
  TGenFastArtInfo* Settings() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  TCollection* items_ = nullptr;
  int gridRows_ = 2;
  int codePage_ = 0;
};

class TFormFastArt : public QDialog {
 public:
  static constexpr int MaxItems = 62;
  // Private messages to the dialog itself.
  static constexpr int kMeasureRow = 1428;
  static constexpr int kGoToRow = 1429;
  static constexpr int kOpenEditor = 1430;
  enum Result { ResultOk = 1, ResultCancel = 2, ResultCompact = 5 };

  explicit TFormFastArt(QWidget* owner);
  ~TFormFastArt() override;

  void SetCustomization(TCollection* items);
  // The code page of the job's marker texts (see TFastArtModel::CodePage);
  // each marker's text shows and is typed in the code page of its own
  // script, as the plate shows it.
  void SetTextCodePage(int codePage) { model_->SetCodePage(codePage); }
  void UpdateInfo();
  int RowHeightFor(const std::string& text) const;
  bool Overflow() const { return overflow_; }

  // The grid's events.
  QString GridGetEditText(int row, int col) const;
  void GridSetEditText(int row, int col, const QString& text);
  void GridSelectCell(int row, int col);
  void GridKeyDown(int& key, Qt::KeyboardModifiers modifiers);
  bool GridKeyPress(int col, QChar ch);

  void EPassoChange();
  void CKType2Click();
  void EIntestChange();
  void BtnResetClick();

  TLuDrawGrid* Grid() const { return grid_; }
  TFastArtModel* Model() const { return model_; }
  QLabel* LInfo() const { return lInfo_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void ApplyTexts();
  void Post(int message, int row);
  void HandleMessage(int message, int row);
  void SetRowHeight(int row, int height);
  void RestorePlacement();
  void SavePlacement();
  TGenFastArtInfo* Settings() const;

  TCollection* items_ = nullptr;
  bool updating_ = false;
  bool overflow_ = false;
  TFastArtModel* model_ = nullptr;
  TLuDrawGrid* grid_ = nullptr;
  QWidget* panelTop_ = nullptr;
  QWidget* panelBottom_ = nullptr;
  QLabel* lWidth_ = nullptr;
  TSpinEdit* ePasso_ = nullptr;
  QCheckBox* ckHorz_ = nullptr;
  QCheckBox* ckType2_ = nullptr;
  QLineEdit* eIntest_ = nullptr;
  QLabel* lInfo_ = nullptr;
  QPushButton* btnReset_ = nullptr;
  QPushButton* btnCompact_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  // The placement keys as read or last written: a close writes only those
  // this dialog changed.
  TIniChanges placementKeys_;
};
