// The flag pictures of the language choice and the language menu: simple
// flags drawn by the program.
#pragma once

#include <QPixmap>
#include <cstdint>

// Flag of language 1 to 8 at the given size; a grey field for any other.
QPixmap FlagPicture(int32_t language, int width, int height);
