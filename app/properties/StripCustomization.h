// The customisation list of a strip field, built from its present
// sub-fields: the settings item (direction, pitch, optional header) and one
// marker item per sub-field, in strip order, with its width in whole
// pitches. Used by the main window's strip customisation command.
#pragma once

#include <cstdint>
#include <memory>

class TBaseField;
class TCollection;

// Two lengths (0.01 mm) closer than 2 mm.
bool NearlyEqual(int32_t a, int32_t b);
// Looks for a pitch that the smaller of pitch and length fits a whole
// number of times (1 to 40) into the larger, shrinking the candidate by
// 2, 3, ... 40 after each round; pitch takes the candidate found.
bool CommonPitch(int32_t& pitch, int32_t length);
// The default pitch for a length that is (nearly) one of its multiples;
// else the length itself.
int32_t SnapPitch(int32_t length);

// The list for field, or none when its sub-fields do not form a regular
// strip (no common pitch, unequal heights or widths across the strip, or a
// pitch below 0.01 mm).
std::unique_ptr<TCollection> BuildStripCustomization(TBaseField& field);
