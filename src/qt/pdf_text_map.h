// The text behind the glyphs of a PDF made by Qt's writer, completed for the
// characters beyond U+FFFF.
//
// A reader finds the text of a glyph in its font's ToUnicode map. Qt's PDF
// writer fills that map by looking up every character of the Basic
// Multilingual Plane in the font and writes nothing for a glyph reached only
// through a higher code point: an emoji in a model name is drawn, but a text
// search or a copy of the page leaves it out (pdftotext even tears the line
// apart around it).
//
// The drawing tags such a character's glyphs: it draws the character in a
// colour of its own, a step off black that no other text of the page has.
// CompleteTextMap reads the PDF's pages, gives each glyph shown in a tag's
// colour, that its font's map lacks, the tag's text, and turns the tagged
// text black again. The file is otherwise written back as it was, object for
// object; only the changed objects and the cross-reference table differ.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quotexa {

// The texts of the tags, by the tag's colour (0xRRGGBB, never 0: black is
// no tag). Each text is what one glyph stands for, in UTF-16.
using PdfTextTags = std::map<std::uint32_t, std::u16string>;

// The PDF with the tagged glyphs in the ToUnicode maps and drawn black; the
// PDF as it is when no tag is given. nullopt when the file is not laid out as
// Qt's writer lays it out (one cross-reference table, Type 0 fonts with
// Identity-H encoding, pages of one content stream each) or is damaged: the
// caller then draws it again without tags.
std::optional<std::string> CompleteTextMap(std::string_view pdf, const PdfTextTags& tags);

}  // namespace quotexa
