// The logic of the properties window: loading the controls' values from
// the selected fields, the edit protocol that writes one property into
// every selected field's attribute set at once, the text entry, the value
// conversions and fallbacks of the boxes, and when the defaults buttons may
// be used. The window wires its widgets to it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <string>

#include "core/attr/AttrField.h"

class TAttrMng;
class TTrPrj;

// What the controls show after a load: the property's value when it is
// common to the fields, else its neutral value.
struct TPropValues {
  size_t FieldCount = 0;
  std::string Text;  // the common text; empty when the texts differ
  std::string FaceName;
  int Charset = -1;  // -1: no script item
  int Size = 0;
  int MinSize = 0;
  bool AutoReduce = false;
  uint32_t Color = 0xFFFFFF;
  int StyleIndex = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
  double CharWidth = 0;
  int AngleDegrees = 0;
  double HorzSpacing = 0;  // mm
  double VertSpacing = 0;  // mm
  bool Vertical = false;
  int HorzAlign = 1;
  int VertAlign = 1;
  std::string PicturePath;
  double PictureLeft = 0;  // mm
  double PictureTop = 0;
  double PictureWidth = 0;
  double PictureHeight = 0;
  bool MirrorX = false;
  bool MirrorY = false;
  bool FitToField = false;
  int Kind = -1;  // -1: the fields' kinds differ
};

// The text box's font for a face: the face itself, "ARIAL" for none, and
// for the program's own faces a readable face with its charset.
struct TTextBoxFont {
  std::string Face;
  std::optional<int> Charset;  // set only for the program's own faces
};

class TPropEditor {
 public:
  TTrPrj* Job() const { return job_; }
  // Binds job (or none); forgets the scratch set of the job bound before and
  // takes the job's modified flag.
  void SetJob(TTrPrj* job);
  // The bound job's scratch set as the last load found it; none before a
  // load of the bound job.
  TAttrField* EditSet() const { return editSet_; }

  // Set while the window writes its controls: every edit is ignored.
  bool Updating() const { return updating_ > 0; }
  class TUpdating {
   public:
    explicit TUpdating(TPropEditor& editor) : editor_(editor) { ++editor_.updating_; }
    ~TUpdating() { --editor_.updating_; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

   private:
    TPropEditor& editor_;
  };

  bool Modified() const { return modified_; }
  void SetModified(bool value);

  // Puts the selected fields into the pool's edit and answers what the
  // controls show; none when no job is bound or it has no pool.
  std::optional<TPropValues> LoadFromSelection();
  // The values of the current scratch set (without a new load).
  TPropValues ScratchValues() const;
  // What the controls show for a scratch set (FieldCount and Text left
  // empty).
  static TPropValues ValuesOf(const TAttrField& scratch);

  // Whether an attribute edit may reach the model now.
  bool CanEdit() const;
  // The edit protocol: write runs on the scratch set, then prop's changed
  // flag is set, the edit applied to every set in edit and the selection
  // redrawn. False (and nothing done) when no edit may reach the model.
  bool Edit(TAttrProp prop, const std::function<void(TAttrField&)>& write);
  // Applies what another dialog wrote into the scratch set (with its
  // changed flags): the job is marked, the edit applied and the selection
  // redrawn. False (and nothing done) when no edit may reach the model.
  bool ApplyAndRedraw();
  // Edits that store more than one property or call more than a setter.
  bool EditFace(const std::string& face);
  bool EditStyle(int index);
  bool EditFitToField(bool checked);
  // Kind buttons: the kind into the scratch set; a picture also fits the
  // picture to the smallest field and gives every selected field the text
  // "Picture".
  bool EditKind(uint8_t kind);
  // The chosen picture file: path, then the "Picture" texts.
  bool EditPicturePath(const std::string& path);
  // The picture rectangle at 0, 0 with the smallest width and height of the
  // fields in edit; false while updating.
  bool FitPictureToField();

  // What a text entry did.
  struct TTextEntry {
    bool Entered = false;
    // The characters no script of a marker's face holds; the job is left
    // unchanged.
    QString Refused;
    // The script the markers took (-1: they kept theirs).
    int TakenCharset = -1;
  };
  // The text entry (line breaks as CR LF): every selected field takes the
  // text in the code page of its font's script, after taking a script of
  // its face when its own cannot hold the text; its generator row follows
  // and it is redrawn. Nothing entered when updating or no job is bound.
  TTextEntry EnterText(const QString& text);
  // The code page the text boxes show the selection's text in: that of the
  // first selected field's script.
  int SelectionCodePage() const;

  // Each selected field redrawn on the plate, then OnRedrawPreview.
  void RedrawSelection();
  std::function<void()> OnRedrawPreview;

  // The minimum size the box proposes: the percentage of the scratch set's
  // size.
  int ProposedMinSize() const;
  // Whether the defaults buttons may be used, given whether Conferma is.
  bool DefaultsEnabled(bool confirmEnabled) const;
  void SaveAsDefault();
  void RestoreDefaults();

  // Conversions of the boxes' values.
  static int32_t MillimetresToStored(double mm);
  static double StoredToMillimetres(int32_t value);
  static int32_t DegreesToStored(double degrees);
  static int StyleIndex(uint8_t style);
  static uint8_t StyleOfIndex(int index);
  // "<hint> 2.8 mm" for size 8; the hint alone for size 0.
  static std::string SizeHint(const std::string& hint, int size);
  static TTextBoxFont TextBoxFont(const std::string& face, int language);

 private:
  TAttrMng* Pool() const;
  void SetSelectedTexts(const std::string& text);

  TTrPrj* job_ = nullptr;
  TAttrField* editSet_ = nullptr;
  int updating_ = 0;
  bool modified_ = false;
};
