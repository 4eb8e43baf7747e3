// Pictures on the system clipboard.
//
// A metafile goes on the clipboard in two forms at once: the metafile
// itself under its MIME type ("image/x-wmf" holds the file form with the
// placeable header, so the size in 0.01 mm travels with it; "image/x-emf"
// the enhanced metafile file), and a rendering at 300 dots per inch as an
// image (offered by Qt as "image/png" and the other image types), for
// programs that do not read metafiles.
#pragma once
#include <string>

#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/WmfMetafile.h"

inline constexpr const char* kWmfMimeType = "image/x-wmf";
inline constexpr const char* kEmfMimeType = "image/x-emf";
inline constexpr int kClipboardPictureDpi = 300;

// Put a metafile of width x height units of 0.01 mm on the clipboard.
// False (and the clipboard untouched) when there is no clipboard (no
// application object) or it did not take the data.
bool CopyWmfToClipboard(const TWmfMetafile& metafile, int width, int height);
bool CopyEmfToClipboard(const TEnhMetafile& metafile);
