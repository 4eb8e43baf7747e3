// A job: the plates on which strips of its articles are placed, one
// attribute pool shared by all its articles, the current plate, the
// selection of fields and the job's generator. Stored as one ".tlv" file;
// the generator goes into the ".TGN" file beside it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/generator/GenMng.h"
#include "core/model/FieldInterface.h"
#include "core/model/Geometry.h"
#include "core/model/JobView.h"
#include "core/model/PlateView.h"
#include "core/stream/Collection.h"

class TAnchorPoint;
class TArticolo;
class TAttrField;
class TAttrMng;
class TBaseField;
class TPiastra;

// What a replace did: the markers changed, and the characters that kept the
// others out (no script of their face holds the text the replacement made),
// each once; empty when every marker concerned took it.
struct TReplaceOutcome {
  int32_t Changed = 0;
  QString Refused;
};

// Shift keys of a click on the plate view.
enum : uint16_t {
  kShiftKey = 1,
  kCtrlKey = 4,
};

class TTrPrj : public TStreamableObject, public TPlateJob {
 public:
  static constexpr uint16_t kStreamCode = 1240;
  static constexpr int32_t kVersion = 2000;
  static constexpr uint8_t kSelectionModeCount = 11;

  using TSelectionChange = std::function<void(TTrPrj& sender, bool showField, TBaseField* field)>;
  using TBeforeSelect = std::function<void(TTrPrj& sender)>;

  // A new, empty job named by language text 6372 and JobCounter.
  TTrPrj();
  ~TTrPrj() override;
  TTrPrj(const TTrPrj&) = delete;
  TTrPrj& operator=(const TTrPrj&) = delete;

  uint16_t StreamCode() const override { return kStreamCode; }
  static uint16_t RegCode() { return kStreamCode; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // Takes generator over as the job's generator (freeing the old one).
  void SetGenerator(std::unique_ptr<TGenMng> generator);
  // The ordered field list, rebuilt first when it is empty.
  TFieldInterface& FieldList();

  // View bindings.
  void BindPaintBox(TJobPaintBox* paintBox);
  void BindTabControl(TJobTabControl* tabControl);
  // Brings the tab bar in step with the plates: tabs that still carry the
  // plate at their place stay, the others go and the missing ones are added.
  void RefreshTabs();
  // Holds the tab bar while many plates come and go (a generator run): the
  // tabs and the chosen tab are brought up to date once, when the last hold
  // ends.
  class TTabHold {
   public:
    explicit TTabHold(TTrPrj& job);
    ~TTabHold();
    TTabHold(const TTabHold&) = delete;
    TTabHold& operator=(const TTabHold&) = delete;

   private:
    TTrPrj& job_;
  };
  void Activate();

  // Current plate.
  TPiastra* CurrentPlate() const;
  TPiastra* Plate(int32_t index) const;
  int32_t PlateCount() const { return Plates->Count(); }
  void SetCurrentPlate(int32_t index);
  void SelectPlate(TPiastra* plate);
  void PaintCurrentPlate();

  // Forwarded to the current plate.
  TAnchorPoint* AnchorAt(const TPoint& devicePoint) const;
  void FieldAt(const TPoint& devicePoint, TBaseField*& field, TBaseField*& subField) const;
  TAnchorPoint* NearestAnchor(const TPoint& grabPoint, const TPoint& delta, const TAnchorPoint* anchor,
                              TPoint& snapPoint) const;
  bool CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const;
  void SetZoom(long double zoom);
  void ZoomToRect(const TRect& deviceRect);
  void ZoomToWidth();
  void ZoomToFit();
  void ZoomBack();
  void ScrollToOrigin();
  long double CurrentZoom() const;
  void ZoomStandard();
  void AlignZoomOfPlates();

  // Articles and plates.
  TArticolo* Article(int32_t index) const;
  int32_t ArticleCount() const { return Articles->Count(); }
  // Takes article over, merging its attribute sets into the shared pool.
  void AddArticle(std::unique_ptr<TArticolo> article);
  int32_t IndexOfArticle(const TArticolo* article) const override;
  // Frees article with its strips; with the last article all plates and the
  // shared pool go too. Nothing keeps referring to the freed fields.
  void RemoveArticle(TArticolo* article);
  void UpdateArticleList();
  // Takes plate over, appends it and makes it current; answers it.
  TPiastra* AddPlate(std::unique_ptr<TPiastra> plate);
  // A copy of the first plate with the same strips and fresh fields,
  // appended and made current; none when the job has no plate.
  TPiastra* AppendPlateCopy();
  void CreateAllFields();

  // Clipboard: the fields travel in ClipboardFileName, the clipboard holds
  // its path under ClipboardFormatJob.
  void CopySelection();
  void CutSelection();
  void PasteSelection();
  void CopyGeneratorRows();
  void PasteGeneratorRows();
  std::vector<TBaseField*> CollectCopyFields();
  void PasteFields(std::unique_ptr<TAttrMng> pool, std::unique_ptr<TCollection> fields);
  void MergePastedPool(std::unique_ptr<TAttrMng> pool, TCollection& fields);
  bool HasReferenceFields() const;
  bool HasHeaderFields() const;
  // Developer command: appends count plates converted from the test drawing
  // "DXFTest\TestPlate.dxf" of the program folder for the printer described
  // by printer; answers how many were appended.
  int32_t AddTestPlates(int32_t count, const struct DeviceCaps& printer, class TDxfReaderUi& readerUi);

  // Selection: basic steps.
  void BuildFieldList();
  // Empties the field order, for fields that go away.
  void ForgetFieldOrder();
  void SelectField(TBaseField* field);
  void DeselectField(TBaseField* field);
  void ClearSelection();
  void RedrawField(TBaseField* field);
  bool CanSelect(const TBaseField* first, const TBaseField* field) const;
  bool IsSelected(const TBaseField* field) const;
  bool IsEvenMarker(const TBaseField* field) const;
  static bool HasText(const TBaseField* field);

  // Selection by mouse.
  void ClickSelect(uint16_t shift, int32_t x, int32_t y);
  void ToggleSelect(TBaseField* field, TBaseField* subField, uint16_t shift);
  void SelectRange(TBaseField* field, TBaseField* subField);
  void ClearIfSpecialSelected();

  // Selection commands.
  void SelectAll();
  void SelectToFirst();
  void SelectToLast();
  void SelectNextField();
  void SelectFirstInputField();
  void SelectFilledFields();
  void SelectMarkersByParity(bool even);
  void SelectMarkersBySide(bool right);
  void SelectMarkersAndRefsBySide(bool right);
  void SelectStripsByParity(bool even);
  void SelectSubFieldByParity(TBaseField* field, bool even);
  std::optional<TTextList> GroupList() const;
  std::optional<TTextList> Head1List() const;
  std::optional<TTextList> Head2List() const;
  void SelectByGroups(const TTextList& texts);
  void SelectByHead1(const TTextList& texts);
  void SelectByHead2(const TTextList& texts);
  // The search compares characters: each field's text is read in the code
  // page of its own script, and case is ignored in every script.
  bool FindNext(const QString& text);
  bool FindPrevious(const QString& text);
  TBaseField* NextFieldOfKind(TBaseField* field) const;

  // Describing the selection.
  void SelectionCaption(std::string& positionText, std::string& fieldText) const;
  static void StripAndFieldNumber(const TBaseField* field, int32_t& stripNo, int32_t& fieldNo);
  void FirstSelectedPosition(int32_t& stripNo, int32_t& fieldNo) const;

  // Replacing, inverting and field defaults.
  void KeepGeneratorInStep(TBaseField* field);
  // Each marker's text is read in its own script; the replaced text is
  // written back through a script of the marker's face, which the marker
  // takes as the properties window gives it. A marker no script of whose
  // face holds the replaced text keeps its text.
  TReplaceOutcome ReplaceInSelection(const QString& oldText, const QString& newText);
  TReplaceOutcome ReplaceInInputFields(const QString& oldText, const QString& newText);
  void InvertOrder();
  void SaveFieldAsDefault();
  void RestoreArticleDefaults();

  // Strip customisation: items hold a TGenFastArtInfo, then one TFastArtInfo
  // per marker; the caller keeps them.
  void ApplyStripCustomization(TCollection& items, bool keepLastBorder);
  void ResetStripCustomization(TCollection& items);

  // Stored.
  int32_t Version = kVersion;
  int32_t Reserved = 0;
  std::string Name;
  // The code page Name is written in: that of the window language the job
  // was named or read in (not stored).
  int NameCodePage = 1252;
  std::string Notes;
  std::string ArticleList;
  std::string ReservedTexts[4];
  std::unique_ptr<TAttrMng> SharedPool;
  std::unique_ptr<TCollection> Plates;    // of TPiastra
  int32_t CurrentPlateIndex = -1;
  std::unique_ptr<TCollection> Articles;  // of TArticolo
  uint8_t SelectionMode = 0;

  // Run time.
  TJobPaintBox* PaintBox = nullptr;
  TJobTabControl* TabControl = nullptr;
  // Every field and sub-field of the plates in order, as last built; built
  // late when only asked to be (see SelectFirstInputField).
  mutable std::vector<TBaseField*> FieldOrder;
  std::vector<TBaseField*> Selection;
  TBaseField* RangeStart = nullptr;
  TBaseField* Focus = nullptr;
  TSelectionChange OnSelectionChange;
  TBeforeSelect OnBeforeSelect;
  std::string FilePath;
  int32_t ComboIndex = 0;
  mutable bool Modified = true;
  std::unique_ptr<TGenMng> Generator;
  std::unique_ptr<TFieldInterface> FieldAccess;
  bool FromCsv = false;
  // A semicolon-separated job read from a UTF-8 file: saved as UTF-8 again.
  bool CsvUtf8 = false;
  bool HasCustomStrips = false;

 private:
  void SelectionChanged(bool showField = false, TBaseField* field = nullptr);
  void LinkLoadedParts();
  void ForgetFieldsOf(const TArticolo* article);
  void FreeAllPlates();
  bool TabsShowThisJob() const;
  void InvalidatePaintBox();
  int32_t FieldOrderIndex(const TBaseField* field) const;
  void CollectFieldOrder() const;
  // Builds the field order when it was asked to be built and has not been.
  void BuildDueFieldOrder() const;
  void RemoveFromSelection(size_t index, TBaseField* marked);
  void SelectWhere(const std::function<bool(const TBaseField&)>& take);
  void SelectByGeneratorRows(const TTextList& texts, const std::function<bool(const TBaseField&, const std::string&)>& match);
  void InvertStrip(TAnchorPoint& anchor, const std::vector<TBaseField*>& tops);
  // Takes sets of another pool over into the shared pool for leaves, the
  // fields that showed them there: each set is interned for the texts of
  // the leaves that carry its id and no remap mark (an equal set of another
  // script stands in only when they read alike in it), and those leaves take
  // the id it gets here with the remap mark, so that no later set takes
  // them again.
  void InternSetsFor(std::vector<std::unique_ptr<TAttrField>> sets, const std::vector<TBaseField*>& leaves);
  void SelectFoundField(TBaseField* field);

  mutable bool fieldOrderDue_ = false;
  int32_t tabHolds_ = 0;
  int32_t heldTabIndex_ = -1;  // the tab to choose when the hold ends
};
