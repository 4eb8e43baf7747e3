// Writes the default article archive "ARTDB.DBO" and the catalogue pictures
// under "imgs" from the readable catalogue description.
//
// Usage: trl_catalogue <catalogue description> <program folder>

#include <QGuiApplication>
#include <exception>
#include <filesystem>
#include <iostream>

#include "catalogue/ArchiveFile.h"
#include "catalogue/CataloguePictures.h"
#include "catalogue/CatalogueSource.h"
#include "core/Registration.h"
#include "platform/paths/StoredPath.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: trl_catalogue <catalogue description> <program folder>\n";
    return 2;
  }
  // Text in the pictures needs the font database, not a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    const std::filesystem::path source = argv[1];
    const std::filesystem::path programFolder = argv[2];
    RegisterAllStreamClasses();
    // The articles' presets come from their default fonts: the description's
    // folder holds no "Defaults".
    SetProgramFolder(source.parent_path());
    const TCatalogueSource src = ReadCatalogueSource(source);
    WriteArchive(src, programFolder / "ARTDB.DBO");
    for (const TArticleSpec& a : src.articles) WriteArticlePicture(a, programFolder / "imgs");
    WriteFallbackPictures(programFolder / "imgs");
  } catch (const std::exception& e) {
    std::cerr << "trl_catalogue: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
