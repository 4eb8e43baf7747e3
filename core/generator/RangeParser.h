// The built-in range parser: splits a start and an end text into the seven
// parts of a generator row.
#pragma once

#include <string>

#include "core/generator/CharTable.h"
#include "core/generator/GenRec.h"

// Walks both texts side by side: where they agree the text is constant
// (prefix, middle, suffix), where they differ a counter begins (a run of
// digits with at most one decimal point, or a single letter). Blanks become
// character 160 and an empty part a single " ".
//
// On success writes the seven parts into row, gives row.Step the sign of
// counter 1's direction and sets GenDirection (not when the texts are equal).
// On failure the row's parts are left empty and nothing else changes.
void ParseGeneratorRange(const std::string& startText, const std::string& endText, TGenRec& row,
                         const TBaseTabChar& charTable);
