// The symbols of the symbol pickers (generator row editor, article editor):
// item n inserts the byte kGeneratorSymbols[n], a character of the program's
// symbol font.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 29> kGeneratorSymbols = {
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140,  // items 0-10
    147, 148, 149, 150, 151, 152, 153, 154, 155, 156,       // items 11-20
    159, 160, 172, 173, 183, 184, 223, 240};                // items 21-28

// The family of the program's symbol font.
inline constexpr char kSymbolFontFamily[] = "SymbolsElec";

// The picture of item index: its character in the symbol font on white,
// size pixels square. A null picture for an index out of the table.
QPixmap SymbolPicture(int index, int size = 20);

// The icon of item index for a picker: the icon of SymbolPicture(index) at
// its default size, the picture drawn only when the icon is first drawn (a
// picker lists every symbol, and a picker that is hidden need not draw any).
QIcon SymbolIcon(int index);
