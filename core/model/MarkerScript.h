// How a text typed in Unicode enters markers. A marker's text is 8-bit in
// the code page of its font's script. When that script cannot hold the
// text and one script the marker's face offers holds all of it, the marker
// takes that script, as when the user picks it in the script box: its
// attribute set is split by the pool's multi-field edit, so the markers that
// share the set and are not concerned keep theirs. When no script of the
// face holds it (the program's own faces have one fixed script), the text is
// refused and nothing changes.
#pragma once

#include <QString>
#include <string>
#include <vector>

class TAttrMng;
class TBaseField;

// What writing one text into some markers takes.
struct TMarkerTextPlan {
  struct TEntry {
    TBaseField* Field = nullptr;
    // The character set the marker takes; -1 keeps its own.
    int Charset = -1;
    // The text in the code page of the marker's script (the one it takes).
    std::string Bytes;
  };
  std::vector<TEntry> Entries;
  // The characters that keep the text out; empty when it can be written.
  QString Refused;
  bool Ok() const { return Refused.isEmpty(); }
};

class TMarkerScript {
 public:
  // The character set of the marker's font; 1 (the default) for a marker
  // without attribute set.
  static int CharsetOf(const TBaseField& field);
  // The text scripts (character sets) the marker's face offers, in the
  // face's order; none for the program's own faces, whose script is fixed.
  static std::vector<int> OfferedCharsets(const TBaseField& field);
  // The script in which text enters the marker: its own when that holds
  // the text, else the first offered one that does; -1 when none does.
  static int CharsetFor(const QString& text, const TBaseField& field);

  // The characters that keep text out of the marker: those no script of its
  // face holds, or, when each of them has one, those its own script lacks.
  static QString RefusedCharacters(const QString& text, const TBaseField& field);
  // The plan for writing text into every field of fields. Refused (with
  // the characters no script of the face holds, or, when each of them has
  // some script, those the marker's own script lacks) when one of them
  // cannot take it.
  static TMarkerTextPlan Plan(const QString& text, const std::vector<TBaseField*>& fields);
  // Gives the markers of the plan the scripts it names; the texts are the
  // caller's to write.
  static void TakeScripts(const TMarkerTextPlan& plan);
  // Gives fields (all of one pool) the character set through the pool's
  // multi-field edit, with the sub-fields a colour-code field hands its text
  // to. The edit in progress (the properties window's selection) is put
  // back afterwards.
  static void TakeScript(TAttrMng& pool, const std::vector<TBaseField*>& fields, int charset);
};
