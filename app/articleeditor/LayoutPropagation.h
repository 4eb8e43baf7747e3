// The model half of the article editor: merging an element's attached
// fields into its children for editing and splitting them off again,
// handing the current element's layout on to the elements that follow,
// clearing the preview texts, the numbering of the root article and its
// sub-articles, and the user counts of the attribute sets the editor
// changes. Works on articles and fields only.
#pragma once

#include <cstdint>
#include <vector>

class TArticolo;
class TBaseField;

class TLayoutPropagation {
 public:
  // Appends the element's attached fields to its children (creating the
  // child collection when needed) and frees the attached collection.
  static void MergeAttached(TBaseField& element);
  // Moves the non-editable children of the element, in order, to its
  // attached collection; frees the child collection when none remains.
  static void SplitAttached(TBaseField& element);
  static void MergeAll(TArticolo& article);
  static void SplitAll(TArticolo& article);
  // Hands current's layout on to the elements of article that follow it,
  // up to the first customised one: deep copies of its children, or, when
  // it has none, its text and attribute set id.
  static void PropagateLayout(TArticolo& article, const TBaseField& current);
  // Every element's text and that of every editable child emptied; the
  // fixed texts of non-editable fields stay.
  static void ClearTexts(TArticolo& article);
  // Raises the user count of every set in the pool's edit to at least the
  // number of the article's fields (of every kind, with their children and
  // attached fields) that carry its id. Counts are never lowered.
  static void RaiseUserCounts(TArticolo& article);
  // Every field of the article: its template fields of every kind with
  // their children and attached fields.
  static std::vector<TBaseField*> AllFields(const TArticolo& article);

  // The number of articles the editor numbers: the root and its
  // sub-articles.
  static int32_t ArticleCount(const TArticolo& root);
  // A typed article number rounded and held within 1..count.
  static int32_t ClampArticleNumber(double value, int32_t count);
  // Article 1 is the root, article v sub-article v-1.
  static TArticolo* ArticleOfNumber(TArticolo& root, int32_t number);
  // A typed element number rounded; 0 when it is outside 1..count.
  static int32_t ElementNumber(double value, int32_t count);
};
