// The program's own message box: the Windows flag word in, the Windows
// button identifier out, drawn in the program's colours and the current
// language's font. One instance lives for the whole run (FormMessageBox).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class TFormMessageBox : public QDialog {
 public:
  explicit TFormMessageBox(QWidget* mainWindow);

  // Stores the values for the next showing; shows nothing. The owner is
  // kept, but the box is always owned by the main window.
  void SetMessage(QWidget* owner, const QString& text, const QString& caption, int32_t flags);

  // Centres the box on the desktop and shows it modally; the answer is 1,
  // 2, 6 or 7 (0 when the box was closed without a button).
  int32_t ShowModal();

  // Shows and lays out the buttons, the picture and the text of the stored
  // message (the box posts this to itself when shown).
  void Layout();

  QWidget* Owner() const { return owner_; }
  QLabel* LMessage() const { return lMessage_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QPushButton* BtnYes() const { return btnYes_; }
  QPushButton* BtnNo() const { return btnNo_; }
  QLabel* ImStop() const { return imStop_; }
  QLabel* ImQuest() const { return imQuest_; }
  QLabel* ImAsterisk() const { return imAsterisk_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* MakeButton(QWidget* panel, const char* name, const char* caption, int x, int32_t result);
  QLabel* MakePicture(const char* name, int standardIcon);

  QWidget* owner_ = nullptr;
  QString text_;
  QString caption_;
  int32_t flags_ = 0;
  QLabel* lMessage_;
  QScrollArea* scrollBox_;
  QWidget* bottomPanel_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
  QPushButton* btnYes_;
  QPushButton* btnNo_;
  QLabel* imStop_;
  QLabel* imQuest_;
  QLabel* imAsterisk_;
};

// The program's standard way to ask or tell: set the message, centre the
// box on the desktop and show it modally. Without a box instance (before
// the windows exist, or after) the text goes to standard error and the
// answer is the box's default.
int32_t AskUser(const QString& text, const QString& caption, int32_t flags, QWidget* owner = nullptr);
// Tells that no script of the marker's font holds the characters shown
// (refused), so the text was not entered.
void TellUnheldCharacters(const QString& refused, QWidget* owner);
// Tells that the window language's code page cannot hold the characters
// shown (refused), so the free text was not taken.
void TellUnheldFreeText(const QString& refused, QWidget* owner);
// Tells that no code page holds the characters of a job's name shown
// (refused), so the job was not saved under that name.
void TellUnheldJobName(const QString& refused, QWidget* owner);
