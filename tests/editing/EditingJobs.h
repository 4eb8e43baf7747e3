// Jobs for the editing tests: strips filled by a generator run, and the
// fields of a strip by their place in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/AnchorPoint.h"
#include "core/model/Piastra.h"
#include "genrun/GenRunJobs.h"

namespace editing_jobs {

// The field at index of the strip on slot `slot` of the first plate.
inline TBaseField* StripField(TTrPrj& job, int32_t slot, int32_t index) {
  return job.Plate(0)->Anchor(slot)->StripField(index);
}

// The texts of a strip's fields in strip order.
inline std::vector<std::string> StripTexts(TTrPrj& job, int32_t slot) {
  std::vector<std::string> texts;
  const TAnchorPoint& anchor = *job.Plate(0)->Anchor(slot);
  for (int32_t i = 0; i < anchor.Fields->Count(); ++i) texts.push_back(anchor.StripField(i)->Text);
  return texts;
}

// The texts of the job's input fields in access order.
inline std::vector<std::string> InputTexts(TTrPrj& job) {
  std::vector<std::string> texts;
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) {
    if (fields.Field(i)->Kind == fkInput) texts.push_back(fields.Field(i)->Text);
  }
  return texts;
}

// A fixed generator row writing text, with reference as its reference text.
inline std::unique_ptr<TGenRec> Fixed(const std::string& text, const std::string& reference = "") {
  auto row = genrun_jobs::Range(text, text);
  row->Reference = reference;
  return row;
}

}  // namespace editing_jobs
