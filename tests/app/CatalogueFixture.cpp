/*
 * Builds the catalogue tests' program folder from the built one: the language files, the pictures
 * and the default archive. It adds custom article files copied from archive articles under new
 * codes, one file that is not an article, and a tag list. StartMainWindow then starts the program
 * in that folder and waits for the main window's first new-job prompt, with auto-cancel set as the
 * test asks.
 */
#include "CatalogueFixture.h"

#include "AppTestSupport.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "core/archive/ArcMng.h"
#include "core/model/Articolo.h"
#include "core/model/Descr.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"

namespace app_test {

namespace fs = std::filesystem;

void WriteCustomArticle(const TArcMng& archive, const fs::path& file, const std::string& fromCode,
                        const std::string& code, const std::string& groupKey) {
  // Scans the article index for fromCode; the first match is loaded, renamed, written out, and the
  // function returns.
  for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
    if (archive.ArticleInfo(i)->ArticleCode != fromCode) continue;
    std::unique_ptr<TArticolo> article = archive.LoadArticolo(*archive.ArticleInfo(i));
    article->Code = code;
    // The group key goes into the picture-name field and "M" into Reserved2. The catalogue reads
    // these back as CustomKey and Application.
    article->PictureName = groupKey;
    article->Reserved2 = "M";
    for (int32_t d = 0; d < article->Descriptions->Count(); ++d) {
      // Every description, in every language, gets the same text, so a word search finds "custom"
      // whatever the language.
      article->Descriptions->ItemAs<TDescr>(d)->Text = "Custom " + code;
    }
    TObjectStream stream(file, fmCreate);
    stream.Put(*article);
    return;
  }
  // An unknown source code throws, so a mistake in the fixture fails the test instead of silently
  // leaving a file out.
  throw std::runtime_error("no archive article " + fromCode);
}

void LayOutCatalogueFolder(const fs::path& folder) {
  LayOutProgramFolder(folder, false);
  const fs::path built = TRL_PROGRAM_DIR;
  // The built archive is added here, and the whole imgs tree is copied over the pictures already
  // placed.
  fs::copy_file(built / "ARTDB.DBO", folder / "ARTDB.DBO", fs::copy_options::overwrite_existing);
  fs::copy(built / "imgs", folder / "imgs", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  TArcMng archive;
  archive.Open(folder / "ARTDB.DBO");
  fs::create_directories(folder / "Customs" / "MyFam");
  fs::create_directories(folder / "Customs" / "Other");
  WriteCustomArticle(archive, folder / "Customs" / "MyFam" / "CUST-1.art", "TB5-10", "CUST-1", "GK1");
  // Three bytes that do not form an article, so the catalogue reports this file as its one
  // failure.
  testing_support::WriteFileBytes(folder / "Customs" / "MyFam" / "bad.art", std::string("\xD8\x04\x02", 3));
  WriteCustomArticle(archive, folder / "Customs" / "Other" / "CX-A.art", "CT30-10", "CX-A", "");
  WriteCustomArticle(archive, folder / "Customs" / "Other" / "CX-B.art", "CT30-10", "CX-B", "");
  // Tags come with surrounding spaces, CR LF endings and runs of blank lines; the tests expect
  // back plain TAG1 to TAG4.
  testing_support::WriteFileBytes(folder / "luflt.dll", "\r\n  TAG1 \r\n\r\nTAG2\r\n\r\n\r\nTAG3\r\nTAG4\r\n\r\nTAG5\r\nTAG6\r\n");
}

bool StartMainWindow(bool handleFirstCatalogue) {
  // Auto-cancel is on only when the test does not handle the first catalogue itself.
  SetCatalogueAutoCancel(!handleFirstCatalogue);
  PrepareProgram();
  CreateProgramWindows({});
  LogoAppForm->show();
  // Waits, up to WaitUntil's default of 10 seconds, until FirstNewJobPrompt answers false.
  const bool prompted = WaitUntil([] { return !LogoAppForm->FirstNewJobPrompt(); });
  ProcessEventsFor(20);
  // Turned off afterwards, so later catalogues in the test stay open.
  SetCatalogueAutoCancel(false);
  return prompted;
}

}  // namespace app_test
