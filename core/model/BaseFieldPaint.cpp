// A field drawn on its own in the field layout editor.
#include "core/attr/AttrMng.h"
#include "core/attr/DrawFlags.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "platform/canvas/Canvas.h"

// Draws in the box's device units from 0,0. The solid brush and pen are used only for the
// rectangle and the previous ones are restored before the text is drawn. Text is drawn only when
// there is an attribute set id and an article pool.
void TBaseField::EditorPaint() {
  TFieldPaintBox* const box = PaintBox();
  if (box == nullptr) return;
  Canvas* canvas = box->PaintCanvas();
  if (canvas == nullptr) return;
  int32_t width = Width, height = Height;
  box->ModelToDevice(width, height, Zoom);
  const LogBrush oldBrush = canvas->SelectBrush(LogBrush{kBrushSolid, 0x00FFFF, 0});
  const LogPen oldPen = canvas->SelectPen(LogPen{kPenSolid, 0, 0x0000FF});
  canvas->Rectangle(0, 0, width, height);
  canvas->SelectBrush(oldBrush);
  canvas->SelectPen(oldPen);
  if (AttrId != 0 && Article != nullptr && Article->Pool() != nullptr) {
    Article->Pool()->DrawText(AttrId, *canvas, Text, TModelRect{0, 0, Width, Height}, Zoom, dmScreen, dmScreen,
                              dfEditView, 0, 0, Overflow);
  }
}

void TBaseField::PaintAll() {
  // A field with children draws nothing of its own; only leaves with a box paint.
  if (HasChildren()) {
    for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->PaintAll();
  } else if (PaintBox() != nullptr) {
    EditorPaint();
  }
}
