// What the field order dialog needs of the article editor: release the
// selection, select a child field, and restack the child boxes after the
// children were reordered.
#pragma once

class TBaseField;

class TFieldsOrderHost {
 public:
  virtual ~TFieldsOrderHost() = default;
  virtual void ReleaseSelection() = 0;
  // Adds the child's box to the selection.
  virtual void AttachToHandle(TBaseField* child) = 0;
  // Stacks the child boxes in the order of the element's children.
  virtual void RestackPaintBoxes() = 0;
};
