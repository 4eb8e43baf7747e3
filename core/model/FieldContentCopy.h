// Copying what one field shows onto another field: its attribute set, its
// text and, field by field, its sub-fields. Used by inverting the order of
// fields and by print preparation.
#pragma once

class TBaseField;

// Target takes Source's attribute set, text and visibility; its sub-fields
// take those of Source's sub-fields in order. A target without sub-fields
// first gets copies of Source's. For articles whose name holds "TL2K02" the
// target keeps its own text angle, through a copy of Source's set in its
// pool that keeps the script Source's text is written in.
void CopyFieldContent(TBaseField& source, TBaseField& target);

// As CopyFieldContent, and every target field takes the selection mark of
// its own source field too.
void CopyFieldContentWithMark(TBaseField& source, TBaseField& target);

// Target's sub-fields become copies of Source's, bound to Target, its article
// and its anchor slot; without sub-fields in Source, Target's are freed.
void CopyChildFields(const TBaseField& source, TBaseField& target);
