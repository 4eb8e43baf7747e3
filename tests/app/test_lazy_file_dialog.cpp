// File dialogs made after the start: nothing is made until they are asked
// for, and each starts in the folder a dialog made at once would have
// started in, the file dialogs' shared last folder included; one made at its
// first use only waits for that use.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/widgets/LazyFileDialog.h"

namespace {

struct TFolders {
  QTemporaryDir root;
  QString first = root.filePath("first");
  QString second = root.filePath("second");
  TFolders() {
    QDir().mkpath(first);
    QDir().mkpath(second);
  }
};

// The folder a new file dialog starts in when given none: the last folder
// any file dialog was set to.
QString LastFolder() {
  QFileDialog probe;
  return probe.directory().absolutePath();
}

const auto kOpen = [](QFileDialog& dialog) { dialog.setFileMode(QFileDialog::ExistingFile); };

}  // namespace

TEST(LazyFileDialog, IsMadeWhenAskedForWithWhatWasSetBefore) {
  TFolders folders;
  QWidget owner;
  TLazyFileDialog lazy(&owner, "OpenDialog", kOpen);
  lazy.SetNameFilters({"Text files (*.txt)", "All files (*)"});
  lazy.SetDirectory(folders.first);
  EXPECT_FALSE(lazy.Made());
  EXPECT_EQ(owner.findChild<QFileDialog*>(), nullptr);

  MakePendingFileDialogs();
  ASSERT_TRUE(lazy.Made());
  auto* made = owner.findChild<QFileDialog*>("OpenDialog");
  ASSERT_EQ(made, &lazy.Dialog());
  EXPECT_EQ(made->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(made->nameFilters(), QStringList({"Text files (*.txt)", "All files (*)"}));
  EXPECT_EQ(lazy.Directory(), folders.first);
  lazy.SetDirectory(folders.second);
  EXPECT_EQ(made->directory().absolutePath(), folders.second);
}

// Three dialogs: the first is set to a folder, the second and third take the
// folder a new dialog starts in, then the second is set to another folder.
TEST(LazyFileDialog, StartsWhereADialogMadeAtOnceWould) {
  QWidget owner;
  TFolders eager;
  std::vector<QString> eagerFolders;
  {
    QFileDialog a(&owner);
    a.setDirectory(eager.first);
    QFileDialog b(&owner);
    QFileDialog c(&owner);
    b.setDirectory(eager.second);
    for (QFileDialog* dialog : {&a, &b, &c}) eagerFolders.push_back(dialog->directory().absolutePath());
    eagerFolders.push_back(LastFolder());
  }
  ASSERT_EQ(eagerFolders, (std::vector<QString>{eager.first, eager.second, eager.first, eager.second}));

  TFolders later;
  TLazyFileDialog a(&owner, "A", kOpen);
  a.SetDirectory(later.first);
  TLazyFileDialog b(&owner, "B", kOpen);
  TLazyFileDialog c(&owner, "C", kOpen);
  b.SetDirectory(later.second);
  MakePendingFileDialogs();
  std::vector<QString> lazyFolders;
  for (TLazyFileDialog* dialog : {&a, &b, &c}) lazyFolders.push_back(dialog->Directory());
  lazyFolders.push_back(LastFolder());
  EXPECT_EQ(lazyFolders, (std::vector<QString>{later.first, later.second, later.first, later.second}));
}

// A dialog made at its first use only is left out of the pending ones, and
// the folder set on it, which no dialog showed yet, is not where the dialogs
// declared after it start.
TEST(LazyFileDialog, MadeAtFirstUseIsLeftToItsUse) {
  TFolders folders;
  QWidget owner;
  TLazyFileDialog before(&owner, "Before", kOpen);
  before.SetDirectory(folders.first);
  TLazyFileDialog atUse(&owner, "AtUse", kOpen, TLazyFileDialog::TMade::AtFirstUse);
  atUse.SetDirectory(folders.second);
  TLazyFileDialog after(&owner, "After", kOpen);
  MakePendingFileDialogs();
  EXPECT_FALSE(atUse.Made());
  EXPECT_EQ(owner.findChild<QFileDialog*>("AtUse"), nullptr);
  EXPECT_EQ(after.Directory(), folders.first);
  EXPECT_EQ(LastFolder(), folders.first);
  EXPECT_EQ(atUse.Directory(), folders.second);
}
