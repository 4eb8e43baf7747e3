// Where the catalogue finds the picture of an archive article: a JPEG file in
// the program folder's "imgs", named by the article's PictureName.
#pragma once

#include <filesystem>
#include <string>

// programFolder + "imgs\" + pictureName with every "/" removed + ".jpg" when
// that file exists; otherwise the fallback "imgs\sys\noimgvarnhel.jpg". A
// name that would leave "imgs" (a ".." component) takes the fallback too.
std::filesystem::path ArchivePictureFile(const std::filesystem::path& programFolder, const std::string& pictureName);
// The picture shown when no archive article can be read: "imgs\sys\noimg.jpg".
std::filesystem::path NoPictureFile(const std::filesystem::path& programFolder);
