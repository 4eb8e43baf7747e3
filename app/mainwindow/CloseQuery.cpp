/*
 * Walks the host's jobs in index order, asking about each modified job and saving it where the
 * user agrees, and adds every job that ends with a file name to the recent files.
 */
#include "app/mainwindow/CloseQuery.h"

#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"

std::string SaveJobQuestion(const std::string& jobName) {
  const auto text = [](int32_t number) { return UiText(number).toStdString(); };
  return text(5000) + " " + jobName + " " + text(5001) + "\r\n" + text(5002);
}

bool SaveModifiedJobs(TCloseQueryHost& host) {
  for (int32_t i = 0; i < host.JobCount(); ++i) {
    if (host.JobModified(i)) {
      const int32_t answer =
          host.Ask(SaveJobQuestion(host.JobName(i)), UiText(1000).toStdString(), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == static_cast<int32_t>(BoxResult::Yes)) {
        std::string fileName = host.JobFileName(i);
        // The file name is filled in by the dialog; cancelling it stops the whole walk.
        if (fileName.empty() && !host.ChooseFileName(i, fileName)) return false;
        host.SaveJobFile(i, fileName);
      } else if (answer != static_cast<int32_t>(BoxResult::No)) {
        return false;
      }
    }
    // The name is read again, so a name just chosen is recorded too, as is any unmodified job that
    // has a file.
    const std::string fileName = host.JobFileName(i);
    if (!fileName.empty()) host.AddRecentFile(fileName);
  }
  return true;
}
