// The main window's text map: which language text each menu, action and
// label of the main window takes (a caption, and a hint for actions that
// have one).
#pragma once

#include <cstdint>

struct TMainText {
  const char* Name;
  int32_t Caption;
  int32_t Hint;  // 0: none
};

extern const TMainText kMainMenuTexts[];
extern const int kMainMenuTextCount;
extern const TMainText kMainActionTexts[];
extern const int kMainActionTextCount;

// The label of the open-jobs combo box and the file filter description.
constexpr int32_t kTextLLavori = 6067;
constexpr int32_t kTextJobFilter = 6068;
// The File menu's new jobs of two articles and assembled from several.
constexpr int32_t kTextNewDoubleJob = 6880;
constexpr int32_t kTextNewMultiJob = 6881;
