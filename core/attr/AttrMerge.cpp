// Equality of attribute sets and the property-wise copy, compare and apply of
// the pool's multi-field edit.
#include "core/attr/AttrMng.h"
#include "platform/text/AsciiCase.h"

namespace {

using TAttr = TAttrField;

// One row of kRules: the property flag it governs, how two sets compare on it, and how its value
// passes from one set to another. MergeSet works every mode through these two functions alone.
struct TPropertyRule {
  // Index of the flag that MergeSet reads and writes through Same, SetChanged, SetSame and
  // Changed.
  TAttrProp prop;
  // Plain == on the member or getter, except for the font name, which ignores ASCII case. In
  // mmCompare it is called with dest and src in that order.
  bool (*equal)(const TAttr& a, const TAttr& b);
  // A setter rule writes through the setter rather than the member, so whatever the setter does
  // runs as each property is taken over.
  void (*copy)(TAttr& dest, const TAttr& src);
};

// A property held in a public member of the set.
#define MEMBER_RULE(prop, member)                                       \
  TPropertyRule {                                                       \
    prop, [](const TAttr& a, const TAttr& b) { return a.member == b.member; }, \
        [](TAttr& d, const TAttr& s) { d.member = s.member; }           \
  }
// A property taken over through its setter.
#define SETTER_RULE(prop, getter, setter)                                   \
  TPropertyRule {                                                           \
    prop, [](const TAttr& a, const TAttr& b) { return a.getter() == b.getter(); }, \
        [](TAttr& d, const TAttr& s) { d.setter(s.getter()); }              \
  }

// The order matters: the kind comes before the picture path, so a picture set
// copied into another first becomes a picture set and then loads its picture.
const TPropertyRule kRules[] = {
    TPropertyRule{apFaceName,
                  [](const TAttr& a, const TAttr& b) { return EqualsIgnoringAsciiCase(a.Font.Name, b.Font.Name); },
                  [](TAttr& d, const TAttr& s) { d.Font.Name = s.Font.Name; }},
    MEMBER_RULE(apSize, Font.Size),
    MEMBER_RULE(apCharset, Font.Charset),
    MEMBER_RULE(apColor, Font.Color),
    MEMBER_RULE(apStyle, Font.Style),
    MEMBER_RULE(apCharWidth, CharWidth),
    SETTER_RULE(apAngle, Angle, SetAngle),
    SETTER_RULE(apHorzAlign, HorzAlign, SetHorzAlign),
    SETTER_RULE(apVertAlign, VertAlign, SetVertAlign),
    SETTER_RULE(apHorzSpacing, HorzSpacing, SetHorzSpacing),
    SETTER_RULE(apVertSpacing, VertSpacing, SetVertSpacing),
    MEMBER_RULE(apStrokeSteps, StrokeSteps),
    MEMBER_RULE(apMinSize, MinSize),
    MEMBER_RULE(apAutoReduce, AutoReduce),
    MEMBER_RULE(apWordWrap, WordWrap),
    MEMBER_RULE(apVertical, Vertical),
    MEMBER_RULE(apReserved20, Reserved20),
    SETTER_RULE(apKind, Kind, SetKind),
    SETTER_RULE(apPicturePath, PicturePath, SetPicturePath),
    MEMBER_RULE(apPictureLeft, PictureLeft),
    MEMBER_RULE(apPictureTop, PictureTop),
    MEMBER_RULE(apPictureWidth, PictureWidth),
    MEMBER_RULE(apPictureHeight, PictureHeight),
    MEMBER_RULE(apMirrorH, MirrorH),
    MEMBER_RULE(apMirrorV, MirrorV),
    MEMBER_RULE(apReserved29, Reserved29),
    MEMBER_RULE(apPictureBound, PictureBound),
    MEMBER_RULE(apBorderLeft, BorderLeft),
    MEMBER_RULE(apBorderTop, BorderTop),
    MEMBER_RULE(apBorderRight, BorderRight),
    MEMBER_RULE(apBorderBottom, BorderBottom),
    MEMBER_RULE(apBorderColor, BorderColor),
    MEMBER_RULE(apBorderWidth, BorderWidth),
    MEMBER_RULE(apMarginLeft, MarginLeft),
    MEMBER_RULE(apMarginTop, MarginTop),
    MEMBER_RULE(apMarginRight, MarginRight),
    MEMBER_RULE(apMarginBottom, MarginBottom),
    MEMBER_RULE(apReserved41, Reserved41),
    MEMBER_RULE(apReserved42, Reserved42),
    MEMBER_RULE(apBarcodeFile, BarcodeFile),
    MEMBER_RULE(apBarcodeRotation, BarcodeRotation),
};

#undef MEMBER_RULE
#undef SETTER_RULE

}  // namespace

// Compares the set's Name and most table properties. Font.Charset, Id and RefCount take no part,
// so sets differing only in character set count as equal. Name, font name and barcode file ignore
// ASCII case.
bool TAttrMng::Equal(const TAttrField& a, const TAttrField& b) {
  return EqualsIgnoringAsciiCase(a.Name, b.Name) && EqualsIgnoringAsciiCase(a.Font.Name, b.Font.Name) &&
         a.Kind() == b.Kind() && a.Font.Size == b.Font.Size && a.Font.Color == b.Font.Color &&
         a.Font.Style == b.Font.Style && a.CharWidth == b.CharWidth && a.Angle() == b.Angle() &&
         a.HorzAlign() == b.HorzAlign() && a.VertAlign() == b.VertAlign() && a.HorzSpacing() == b.HorzSpacing() &&
         a.VertSpacing() == b.VertSpacing() && a.StrokeSteps == b.StrokeSteps && a.MinSize == b.MinSize &&
         a.AutoReduce == b.AutoReduce && a.WordWrap == b.WordWrap && a.Vertical == b.Vertical &&
         a.Reserved20 == b.Reserved20 && a.PicturePath() == b.PicturePath() && a.PictureLeft == b.PictureLeft &&
         a.PictureTop == b.PictureTop && a.PictureWidth == b.PictureWidth && a.PictureHeight == b.PictureHeight &&
         a.MirrorH == b.MirrorH && a.MirrorV == b.MirrorV && a.Reserved29 == b.Reserved29 &&
         a.PictureBound == b.PictureBound && a.BorderLeft == b.BorderLeft && a.BorderTop == b.BorderTop &&
         a.BorderRight == b.BorderRight && a.BorderBottom == b.BorderBottom && a.BorderColor == b.BorderColor &&
         a.BorderWidth == b.BorderWidth && a.MarginLeft == b.MarginLeft && a.MarginTop == b.MarginTop &&
         a.MarginRight == b.MarginRight && a.MarginBottom == b.MarginBottom && a.Reserved41 == b.Reserved41 &&
         a.Reserved42 == b.Reserved42 && EqualsIgnoringAsciiCase(a.BarcodeFile, b.BarcodeFile) &&
         a.BarcodeRotation == b.BarcodeRotation;
}

// A compare only ever clears same-flags: a property is the same in the edit
// when it is the same in every set added so far, not just in the last two.
void TAttrMng::MergeSet(TAttrField& dest, const TAttrField& src, TMergeMode mode) {
  // Rules run in table order, so in copy and apply the kind is written before the picture path.
  for (const TPropertyRule& rule : kRules) {
    // Read before the flags are cleared below; only mmCompare uses it.
    const bool wasSame = dest.Same(rule.prop);
    // Every mode clears Changed. A scratch set filled by mmCopy starts the edit with nothing
    // changed, and a set after mmApply carries no changed flags.
    dest.SetChanged(rule.prop, false);
    // Same is decided afresh by each mode. In mmApply it stays false for properties the scratch
    // set did not change.
    dest.SetSame(rule.prop, false);
    switch (mode) {
      case mmCopy:
        rule.copy(dest, src);
        // After a copy, dest holds src's value, so the property counts as the same across the edit
        // so far.
        dest.SetSame(rule.prop, true);
        break;
      case mmCompare:
        // Example with font sizes 10, 10, 12 added in turn: copy sets Same; the second compare
        // gives true && true; the third gives false. A fourth set with size 10 leaves it false,
        // because wasSame is false.
        dest.SetSame(rule.prop, wasSame && rule.equal(dest, src));
        break;
      case mmApply:
        // Only properties the user changed on the scratch set are written; every other property
        // keeps the set's own value.
        if (src.Changed(rule.prop)) {
          rule.copy(dest, src);
          dest.SetSame(rule.prop, true);
        }
        break;
    }
  }
}
