// Rewriting of decimal numbers in hexadecimal or octal.
#pragma once

#include <string>
#include <string_view>

namespace vorivuva {

// The value of a decimal number text written in base 16 or 8. The whole part
// is converted exactly whatever its length; a fraction stays with the lowest
// digit, which is then written as decimal text (26.5 in base 16 is "1" then
// "10.5"). A negative value keeps its sign in front.
std::string DecimalToBase(std::string_view numberText, int base);

// The text with every run of the Digit class that begins with a digit "0" to
// "9" replaced by its value in the base; a text without any Digit-class
// character comes back unchanged.
std::string RewriteDigitRuns(std::string_view text, int base);

// The base a numbering letter asks for: "H" 16, "O" 8, anything else 10.
int BaseOfNumbering(std::string_view numbering);

}  // namespace vorivuva
