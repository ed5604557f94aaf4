// Fonts of the layouts: a character height in pixels, drawn with faces
// whose widths fit the cells the layouts were drawn for: Latin letters and
// figures from a narrow face, ideographs from a face for simplified Chinese,
// emoji in colour. Each face is chosen once, from those installed; a face
// that is missing leaves its characters to the next.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quotexa {

// The installed face that draws simplified Chinese best (SimSun first).
QString ChineseFontFamily();

// The installed narrow face for Latin letters and figures, or empty.
QString LatinFontFamily();

// The installed colour emoji face, or empty.
QString EmojiFontFamily();

// The faces above that are installed, in the order Qt looks for a character.
QStringList LayoutFontFamilies();

// The layouts' faces at the given character height in pixels.
QFont LayoutFont(int pixelHeight);

// A window's default font: what controls without a height of their own use.
inline constexpr int kWindowFontHeight = 12;

}  // namespace quotexa
