// Fonts of the layouts: a character height in pixels, drawn with faces
// whose widths fit the cells the layouts were drawn for: Latin letters and
// figures from a narrow face, ideographs from a face for simplified Chinese,
// emoji in colour. Each face is chosen once, from those installed; a face
// that is missing leaves its characters to the next.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace quotexa {

// The installed face that draws simplified Chinese best (SimSun first).
QString ChineseFontFamily();

// The installed narrow face for Latin letters and figures, or empty.
QString LatinFontFamily();

// The installed colour emoji face, or empty.
QString EmojiFontFamily();

// The installed face that draws emoji and the other symbols beyond U+FFFF as
// outlines, or empty. Paper needs outlines: the colour emoji face is
// bitmaps, of which Qt's PDF writer (and so a printed page) draws nothing.
QString OutlineSymbolFontFamily();

// The faces above that are installed, in the order Qt looks for a character.
QStringList LayoutFontFamilies();

// The layouts' faces at the given character height in pixels.
QFont LayoutFont(int pixelHeight);

// A window's default font: what controls without a height of their own use.
inline constexpr int kWindowFontHeight = 12;

// The smallest character height a text is drawn at to fit its cell.
inline constexpr int kSmallestFittedHeight = 9;

// `layoutFont`, or the same faces a few pixels smaller where a text needs it
// to show whole (`fits` tells, for a font, whether it does): the layouts'
// cells were drawn for short texts, and a longer one from the catalogue (a
// four-character warranty in a two-character cell) is then shown whole
// rather than cut off. Never below kSmallestFittedHeight: a text that would
// not fit even there keeps the layout's height and is cut off as before,
// since a smaller one would only be harder to read.
QFont FittedFont(const QFont& layoutFont, const std::function<bool(const QFont&)>& fits);

}  // namespace quotexa
