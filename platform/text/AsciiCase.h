// Upper- and lower-casing of codes and names: ASCII letters only, whatever
// the locale.
#pragma once

#include <string>
#include <string_view>

char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// Negative, 0 or positive as a sorts before, with or after b ignoring ASCII case.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);
