#include "core/attr/FitScale.h"

float FitScale(const TRect& target, const TRect& source) {
  const float wt = static_cast<float>(target.Width());
  const float ht = static_cast<float>(target.Height());
  const float ws = static_cast<float>(source.Width());
  const float hs = static_cast<float>(source.Height());
  // Nothing to fit into or nothing to fit: no ratio is defined, keep 1:1.
  if (wt == 0.0f || ht == 0.0f || ws == 0.0f || hs == 0.0f) return 1.0f;
  const float targetRatio = ht / wt;
  const float sourceRatio = hs / ws;
  if (targetRatio >= sourceRatio) return wt / ws;
  return ht / hs;
}
