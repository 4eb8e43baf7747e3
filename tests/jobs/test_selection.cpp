// Selecting fields of a job: the modes, clicks, commands, filters, the
// selection by generator rows, the search and the selection caption.
#include <gtest/gtest.h>

#include <map>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/Beep.h"
#include "jobs/JobBuilders.h"
#include "jobs/JobViewFakes.h"

namespace {

// Two plates, each with strips of one article on slots 0 and 2 (slot 1
// empty): strips 1 and 2 on the first plate, 3 and 4 on the second. A strip
// is a header H, a left input I0 (position 0) with its reference R0, and a
// right input I1 (position 1) with children a, b (not editable) and c, with
// its reference R1; and a special field S. Fields are named by strip and
// name: "2I1c".
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{6373, "Strip"}, {6374, "Marker"}, {6375, "Reference"}, {6376, "Header"},
                            {6377, "Special"}});
    SetBeepHook([this](uint32_t kind) { beeps_.push_back(kind); });
    auto article = job_builders::StripArticle("A", 2);
    TBaseField& left = *article->Field(0);
    left.HasSide = 1;
    left.LeftSide = 1;
    TBaseField& right = *article->Field(1);
    right.HasSide = 1;
    right.SetHasChildren(true);
    for (int i = 0; i < 3; ++i) {
      auto child = std::make_unique<TBaseField>();
      child->Kind = fkInput;
      child->X = 300 * i;
      child->Width = 300;
      child->Height = 100;
      child->Editable = i == 1 ? 0 : 1;
      right.Children->Insert(child.release());
    }
    right.LinkSubFields();
    article->Special = std::make_unique<TBaseField>();
    article->Special->Kind = fkSpecial;
    article->Special->Y = 1500;
    article->Special->Width = 1000;
    article->Special->Height = 100;
    article->LinkTemplateFields();
    job_.AddArticle(std::move(article));
    job_.BindPaintBox(&view_);
    TPiastra* plate = job_.AddPlate(job_builders::RowPlate(3));
    job_builders::Place(*plate, job_.Article(0), {0, 2});
    job_.AppendPlateCopy();
    job_.SetCurrentPlate(0);
    Name();
    job_.OnSelectionChange = [this](TTrPrj&, bool show, TBaseField* field) {
      ++changes_;
      shown_ = show ? field : nullptr;
    };
  }
  void TearDown() override { SetBeepHook(nullptr); }

  void Name() {
    const char* names[] = {"H", "I0", "R0", "I1", "R1"};
    int strip = 0;
    for (int32_t p = 0; p < job_.PlateCount(); ++p) {
      for (int32_t a = 0; a < job_.Plate(p)->AnchorCount(); ++a) {
        const TAnchorPoint& anchor = *job_.Plate(p)->Anchor(a);
        if (!anchor.Fields) continue;
        const std::string prefix = std::to_string(++strip);
        for (int32_t f = 0; f < anchor.Fields->Count(); ++f) {
          TBaseField* field = anchor.StripField(f);
          Set(prefix + names[f], field);
          for (int32_t c = 0; c < field->ChildCount(); ++c) Set(prefix + names[f] + char('a' + c), field->Child(c));
        }
        Set(prefix + "S", anchor.Special.get());
      }
    }
  }
  void Set(const std::string& name, TBaseField* field) {
    fields_[name] = field;
    names_[field] = name;
  }
  TBaseField* F(const std::string& name) { return fields_.at(name); }

  // The selection's names in selection order.
  std::string Selected() const {
    std::string text;
    for (const TBaseField* field : job_.Selection) text += (text.empty() ? "" : ",") + names_.at(field);
    return text;
  }

  // Clicks a field (the top-level field, or one of its children).
  void Click(const std::string& name, uint16_t shift = 0) {
    TBaseField* field = F(name);
    TBaseField* top = field->Parent != nullptr ? field->Parent : field;
    if (field->Kind == fkSpecial) {
      job_.ClearIfSpecialSelected();
      if ((shift & (kShiftKey | kCtrlKey)) == 0) job_.ClearSelection();
      job_.ToggleSelect(field, field, shift);
      return;
    }
    if ((shift & (kShiftKey | kCtrlKey)) == 0) job_.ClearSelection();
    if ((shift & kShiftKey) != 0 && job_.RangeStart != nullptr) {
      job_.SelectRange(top, field);
    } else {
      job_.ToggleSelect(top, field, shift);
    }
  }

  TTrPrj job_;
  job_fakes::FakePaintBox view_;
  std::map<std::string, TBaseField*> fields_;
  std::map<const TBaseField*, std::string> names_;
  std::vector<uint32_t> beeps_;
  int changes_ = 0;
  TBaseField* shown_ = nullptr;
};

TEST_F(SelectionTest, RangesTakeWhatTheModeAllows) {
  struct Case {
    uint8_t mode;
    const char* from;
    const char* to;
    const char* selected;
  };
  const Case cases[] = {
      {0, "1I0", "2R1", "1I0,1R0,1I1,1I1a,1I1b,1I1c,1R1,2H,2I0,2R0,2I1,2I1a,2I1b,2I1c,2R1"},
      {0, "1I1a", "2I1c", "1I1a,1I1b,1I1c,1R1,2H,2I0,2R0,2I1a,2I1b,2I1c"},  // ended on a sub-field
      {1, "1I0", "2I1", "1I0,1I1,1I1a,1I1b,1I1c,2I0,2I1"},
      {2, "1I1a", "4I1a", "1I1a,2I1a,3I1a,4I1a"},
      {2, "1I1c", "2I1c", "1I1c,2I1c"},
      {3, "1I0", "3I0", "1I0,2I0,3I0"},
      {4, "1I1", "2I1", "1I1,2I1"},
      {5, "1I1a", "2I1c", "1I1a,1I1c,2I1c"},
      {6, "1I1c", "2I1c", "1I1c,2I1a"},
      {7, "1H", "4H", "1H,2H,3H,4H"},
      {8, "1R0", "2R1", "1R0,1R1,2R0,2R1"},
      {9, "2I0", "1I0", "2I0,1I0"},
      {10, "1I1", "2I1", "1I1,2I1"},
  };
  for (const Case& c : cases) {
    job_.ClearSelection();
    job_.SelectionMode = c.mode;
    Click(c.from);
    Click(c.to, kShiftKey);
    EXPECT_EQ(Selected(), c.selected) << "mode " << int(c.mode) << " " << c.from << " -> " << c.to;
  }
  EXPECT_TRUE(beeps_.empty());
  EXPECT_EQ(job_.SelectionMode, 10);
}

TEST_F(SelectionTest, AClickTheModeRefusesOnlyBeeps) {
  job_.SelectionMode = 1;
  Click("1I0");
  Click("2R0", kShiftKey);
  EXPECT_EQ(beeps_, std::vector<uint32_t>{kBeepError});
  EXPECT_EQ(Selected(), "1I0");

  // In mode 2 a colour-code focus ranges as in mode 1.
  job_.SelectionMode = 2;
  F("1I0")->ColourCode = 1;
  Click("1I0");
  Click("2I0", kShiftKey);
  EXPECT_EQ(Selected(), "1I0,1I1,1I1a,1I1b,1I1c,2I0");
  EXPECT_EQ(job_.SelectionMode, 2);

  job_.SelectionMode = 7;
  Click("1I0");  // not a header: nothing
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(beeps_.size(), 2u);
}

TEST_F(SelectionTest, MouseClicksThroughThePlateView) {
  // Strip 1 lies at the plate's origin, one pixel per model unit.
  job_.ClickSelect(0, 500, 150);  // 1I0
  job_.ClickSelect(kCtrlKey, 100, 350);  // 1I1a joins
  EXPECT_EQ(Selected(), "1I0,1I1a");
  EXPECT_EQ(job_.RangeStart, F("1I1"));
  EXPECT_EQ(job_.Focus, F("1I1a"));

  // Ctrl on a selected sub-field takes only that one out and forgets the range.
  job_.ClickSelect(kCtrlKey, 100, 350);
  EXPECT_EQ(Selected(), "1I0");
  EXPECT_EQ(job_.RangeStart, nullptr);
  EXPECT_EQ(job_.Focus, nullptr);
  // Shift then starts no range: it adds like a click that does not clear.
  job_.ClickSelect(kShiftKey, 500, 250);  // 1R0
  EXPECT_EQ(Selected(), "1I0,1R0");

  // A selected special field goes with the next click, and all else with it.
  job_.ClickSelect(kCtrlKey, 500, 1550);
  EXPECT_EQ(Selected(), "1I0,1R0,1S");
  job_.ClickSelect(kCtrlKey, 500, 150);
  EXPECT_EQ(Selected(), "1I0");
  int before = 0;
  job_.OnBeforeSelect = [&](TTrPrj&) { ++before; };
  job_.ClickSelect(0, 1500, 2900);  // nothing there
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(before, 1);

  // Only fields of the current plate are redrawn.
  view_.redrawn.clear();
  job_.SelectField(F("1H"));
  job_.SelectField(F("3H"));
  EXPECT_EQ(view_.redrawn, std::vector<TBaseField*>{F("1H")});
}

// The first input field is the first of the field order that is a colour
// code or an editable input without children, on whichever plate it is; the
// fields it passes over are changed in the fixture's copy for each case.
TEST_F(SelectionTest, TheFirstInputFieldIsTheFirstTakeableInTheFieldOrder) {
  struct Case {
    std::vector<const char*> notInputs;
    std::vector<const char*> notEditable;
    const char* colourCoded;
    const char* first;
  };
  const Case cases[] = {
      {{}, {}, nullptr, "1I0"},
      // A parent with children passes to its first editable child.
      {{"1I0"}, {}, nullptr, "1I1a"},
      {{"1I0"}, {"1I1a"}, nullptr, "1I1c"},
      // A colour code is taken although it has children.
      {{"1I0"}, {}, "1I1", "1I1"},
      // Nothing on the first plate: the second plate's first.
      {{"1I0", "2I0"}, {"1I1a", "1I1c", "2I1a", "2I1c"}, nullptr, "3I0"},
      {{"1I0", "2I0", "3I0", "4I0"}, {"1I1a", "1I1c", "2I1a", "2I1c", "3I1a", "3I1c", "4I1a", "4I1c"}, nullptr, ""},
  };
  struct Kept {
    uint8_t kind;
    uint8_t editable;
  };
  std::map<std::string, Kept> kept;
  for (const auto& [name, field] : fields_) kept[name] = Kept{field->Kind, field->Editable};
  for (const Case& c : cases) {
    for (const auto& [name, field] : fields_) {
      field->Kind = kept.at(name).kind;
      field->Editable = kept.at(name).editable;
      field->ColourCode = 0;
    }
    for (const char* name : c.notInputs) F(name)->Kind = fkHeader;
    for (const char* name : c.notEditable) F(name)->Editable = 0;
    if (c.colourCoded != nullptr) F(c.colourCoded)->ColourCode = 1;
    job_.SelectFirstInputField();
    EXPECT_EQ(Selected(), c.first) << c.first;
    if (*c.first != '\0') {
      EXPECT_EQ(names_.at(job_.Focus), c.first);
    }
  }
}

// Opening a job selects its first input field without walking every field;
// the selection caption still places fields selected next in the order.
TEST_F(SelectionTest, TheCaptionAfterTheFirstInputFieldKnowsTheFieldOrder) {
  std::string position;
  std::string field;
  job_.SelectFirstInputField();
  job_.SelectField(F("4R1"));
  job_.SelectionCaption(position, field);
  EXPECT_EQ(position + "|" + field, "Strip 001 -> 002|Reference 002");
}

TEST_F(SelectionTest, Commands) {
  job_.SelectFirstInputField();
  EXPECT_EQ(Selected(), "1I0");
  std::string walk;
  for (int i = 0; i < 4; ++i) {
    job_.SelectNextField();
    walk += names_.at(job_.Focus) + " ";
  }
  EXPECT_EQ(walk, "1I1a 1I1c 2I0 2I1a ");
  EXPECT_EQ(job_.RangeStart, F("2I1"));

  for (uint8_t mode = 2; mode <= 10; ++mode) {
    job_.SelectionMode = mode;
    job_.SelectAll();
    EXPECT_EQ(Selected(), "") << int(mode);
  }
  job_.SelectionMode = 1;
  job_.RangeStart = F("1R0");
  job_.SelectAll();
  EXPECT_EQ(Selected(), "1R0,1R1,2R0,2R1,3R0,3R1,4R0,4R1");
  job_.SelectionMode = 0;
  job_.SelectAll();
  EXPECT_EQ(job_.Selection.size(), 32u);

  Click("3I0");
  job_.SelectionMode = 1;
  job_.SelectToLast();
  EXPECT_EQ(Selected(), "3I0,3I1,3I1a,3I1b,3I1c,4I0,4I1,4I1a,4I1b,4I1c");
  job_.SelectToFirst();
  EXPECT_EQ(Selected(), "1I0,1I1,1I1a,1I1b,1I1c,2I0,2I1,2I1a,2I1b,2I1c,3I0");

  F("1I1a")->Text = "x";
  F("2R0")->Text = "y";
  job_.SelectFilledFields();
  EXPECT_EQ(Selected(), "1I1,1I1a,2R0");
}

TEST_F(SelectionTest, FiltersKeepPartOfTheSelection) {
  auto selectAll = [&] {
    job_.SelectionMode = 0;
    job_.SelectAll();
  };
  selectAll();
  job_.SelectMarkersByParity(true);
  EXPECT_EQ(Selected(), "1I0,2I0,3I0,4I0");
  selectAll();
  job_.SelectMarkersByParity(false);
  EXPECT_EQ(Selected(), "1I1,1I1a,1I1b,1I1c,2I1,2I1a,2I1b,2I1c,3I1,3I1a,3I1b,3I1c,4I1,4I1a,4I1b,4I1c");
  selectAll();
  job_.SelectMarkersBySide(false);
  EXPECT_EQ(Selected(), "1I0,2I0,3I0,4I0");
  EXPECT_EQ(F("1I1")->Selected, 0);
  // References on the side of their marker: none here has a side of its own.
  F("1R1")->HasSide = 1;
  selectAll();
  job_.SelectMarkersAndRefsBySide(true);
  EXPECT_EQ(Selected(), "1I1,1I1a,1I1b,1I1c,1R1,2I1,2I1a,2I1b,2I1c,3I1,3I1a,3I1b,3I1c,4I1,4I1a,4I1b,4I1c");
  // Strips are counted per plate; the empty slot does not count.
  Click("1H");
  Click("2H", kCtrlKey);
  Click("3I0", kCtrlKey);
  Click("4R1", kCtrlKey);
  job_.SelectStripsByParity(true);
  EXPECT_EQ(Selected(), "2H,4R1");
  EXPECT_EQ(F("1H")->Selected, 0);
}

TEST_F(SelectionTest, SelectionByGeneratorGroupsAndHeads) {
  job_.Generator->AddRow(job_builders::Row("A", "G1", "HA"));
  job_.Generator->AddRow(job_builders::Row("B", "G2", "HB", "K"));
  F("1I0")->GenGroup = "G1";
  F("1I0")->GenRow = 0;
  F("2I0")->GenGroup = "G1";
  F("2I0")->GenRow = 7;  // no such row: selected, marks nothing
  F("3I0")->GenGroup = "g1";
  F("4R0")->GenRow = 1;
  job_.SelectByGroups({"G1"});
  EXPECT_EQ(Selected(), "1I0,2I0");
  EXPECT_TRUE(job_.Generator->Row(0)->Marked);
  EXPECT_FALSE(job_.Generator->Row(1)->Marked);
  job_.SelectByHead1({"HB", "HA"});
  EXPECT_EQ(Selected(), "4R0,1I0");
  EXPECT_TRUE(job_.Generator->Row(1)->Marked);
  job_.SelectByHead2({"K"});
  EXPECT_EQ(Selected(), "4R0");
  EXPECT_FALSE(job_.Generator->Row(0)->Marked);
  job_.SelectByGroups({"g"});
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(job_.GroupList(), (TTextList{"G1", "G2"}));
  EXPECT_EQ(job_.Head2List(), (TTextList{"K"}));
}

TEST_F(SelectionTest, SearchStartsAfterTheFocusAndWrapsOnce) {
  F("1I0")->Text = "K1";
  F("2I1a")->Text = "xk1";
  F("4R1")->Text = "k1";
  std::string found;
  auto next = [&] {
    if (!job_.FindNext("k1")) return std::string("-");
    EXPECT_EQ(shown_, job_.Focus);
    return names_.at(job_.Focus);
  };
  // Without a selection the first input field is passed over.
  for (int i = 0; i < 4; ++i) found += next() + " ";
  EXPECT_EQ(found, "2I1a 4R1 1I0 2I1a ");
  EXPECT_EQ(Selected(), "2I1a");
  EXPECT_EQ(job_.RangeStart, F("2I1"));

  // Backwards the wrap goes to the last input field, so a match after it
  // is not found from the start.
  Click("1I0");
  EXPECT_TRUE(job_.FindPrevious("K1"));
  EXPECT_EQ(Selected(), "2I1a");
  job_.ClearSelection();
  EXPECT_TRUE(job_.FindPrevious("K1"));
  EXPECT_EQ(Selected(), "2I1a");

  EXPECT_FALSE(job_.FindNext("nothing"));
  EXPECT_EQ(Selected(), "2I1a");
  TTrPrj empty;
  EXPECT_FALSE(empty.FindNext("k"));
  EXPECT_FALSE(empty.FindPrevious("k"));
}

TEST_F(SelectionTest, CaptionAndPositions) {
  std::string position = "x";
  std::string field = "x";
  job_.BuildFieldList();
  job_.SelectionCaption(position, field);
  EXPECT_EQ(position + "|" + field, "|");
  int32_t strip = 0;
  int32_t number = 0;
  job_.FirstSelectedPosition(strip, number);
  EXPECT_EQ(strip * 10 + number, 11);

  struct Case {
    std::vector<const char*> selected;
    const char* caption;
  };
  const Case cases[] = {
      {{"3I1"}, "Strip 001|Marker 002"},
      {{"2R1"}, "Strip 002|Reference 002"},
      {{"1H"}, "Strip 001|Header 001"},
      {{"2S"}, "Strip 002|Special 001"},
      {{"1I1c"}, "Strip 001|Marker 002"},
      {{"4R1", "1I0"}, "Strip 001 -> 002|Reference 002"},
  };
  for (const Case& c : cases) {
    job_.ClearSelection();
    for (const char* name : c.selected) job_.SelectField(F(name));
    job_.SelectionCaption(position, field);
    EXPECT_EQ(position + "|" + field, c.caption) << c.selected.front();
  }
  job_.ClearSelection();
  job_.SelectField(F("2I1c"));
  job_.FirstSelectedPosition(strip, number);
  EXPECT_EQ(strip * 10 + number, 22);
}

}  // namespace
