/*
 * Rewrites a PDF so that glyphs shown in tag colours carry the tags' text. It reads a file with
 * one classic cross-reference table, walks the page tree, and scans each page's single content
 * stream. Each glyph code shown in a tag colour is claimed for its font and tag. The tag colour
 * operands are rewritten black. Each claimed Type0 Identity-H font whose ToUnicode map lacks a
 * claimed code gains bfchar entries mapping that code to the tag's text. Changed objects are
 * collected by object number, and Assemble writes the file anew in its original object order with
 * a rebuilt table; any unreadable step makes the whole result nullopt, and with no change the
 * input comes back as it was.
 */
#include "qt/pdf_text_map.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace quotexa {

namespace {

// ---- Reading PDF syntax -------------------------------------------------

bool IsWhite(char c) {
    // The PDF white-space characters, NUL among them.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The PDF delimiters; '%' opens a comment that runs to the end of the line.
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

// Regular characters make up names, numbers and keywords; a run of them ends at white space or a
// delimiter.
bool IsRegular(char c) {
    return !IsWhite(c) && !IsDelimiter(c);
}

// One lexical unit of PDF syntax; its text and positions are views and offsets into the lexer's
// text.
struct Token {
    enum class Kind {
        Number,
        Name,
        HexString,
        LiteralString,
        ArrayOpen,
        ArrayClose,
        DictOpen,
        DictClose,
        Keyword,
        End,
        Bad
    };
    Kind kind = Kind::End;
    // A name without its slash, a hex string without its brackets; else as
    // written.
    std::string_view text;
    // Where the token is written, brackets and slash included.
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Turns text into tokens from a starting offset, one per Next. After a Bad token it stands at the
// end, so every later call gives End.
class Lexer {
public:
    explicit Lexer(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}

    // Skips white space and comments first. Only the first character chooses the kind, e.g. "<<"
    // DictOpen, "<48>" HexString with text "48", "Tj" Keyword, "-3" Number.
    Token Next() {
        SkipWhiteAndComments();
        const std::size_t begin = at_;
        if (at_ >= text_.size()) return {Token::Kind::End, {}, begin, begin};
        const char c = text_[at_];
        // The lambda reads at_ when it is called, so each token's end is where the scan stopped.
        const auto token = [&](Token::Kind kind, std::size_t from, std::size_t to) {
            return Token{kind, text_.substr(from, to - from), begin, at_};
        };
        if (c == '[' || c == ']') {
            ++at_;
            return token(c == '[' ? Token::Kind::ArrayOpen : Token::Kind::ArrayClose, begin, at_);
        }
        // "<<" and ">>" are tried first. A lone '<' opens a hex string running to the next '>',
        // and a lone '>' is an error.
        if (c == '<' || c == '>') {
            if (at_ + 1 < text_.size() && text_[at_ + 1] == c) {
                at_ += 2;
                return token(c == '<' ? Token::Kind::DictOpen : Token::Kind::DictClose, begin, at_);
            }
            if (c == '>') return Bad();
            const std::size_t close = text_.find('>', at_);
            if (close == std::string_view::npos) return Bad();
            at_ = close + 1;
            return token(Token::Kind::HexString, begin + 1, close);
        }
        if (c == '(') return LiteralString();
        // A name runs over regular characters; '#' escapes stay as written, undecoded.
        if (c == '/') {
            ++at_;
            while (at_ < text_.size() && IsRegular(text_[at_])) ++at_;
            return token(Token::Kind::Name, begin + 1, at_);
        }
        // Only ')', '{' or '}' can reach here, since the other delimiters are handled above or
        // skipped as comments.
        if (IsDelimiter(c)) return Bad();
        while (at_ < text_.size() && IsRegular(text_[at_])) ++at_;
        // A number is recognised by its first character only: "1.5.2" is still a Number token, and
        // WholeNumber or RealNumber rejects it later.
        const bool number = c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
        return token(number ? Token::Kind::Number : Token::Kind::Keyword, begin, at_);
    }

    // The offset just after the last token read.
    std::size_t At() const { return at_; }

private:
    // A comment is skipped up to its end-of-line character, which the next turn then eats as white
    // space.
    void SkipWhiteAndComments() {
        while (at_ < text_.size()) {
            if (IsWhite(text_[at_])) {
                ++at_;
            } else if (text_[at_] == '%') {
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
            } else {
                return;
            }
        }
    }

    // A string in parentheses: balanced parentheses and backslash escapes.
    Token LiteralString() {
        const std::size_t begin = at_;
        int depth = 0;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '\\') {
                ++at_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++at_;
                return {Token::Kind::LiteralString, text_.substr(begin, at_ - begin), begin, at_};
            }
        }
        return Bad();
    }

    // Moves to the end of the text so the lexer yields End from then on; the token marks where
    // reading failed.
    Token Bad() {
        const std::size_t begin = at_;
        at_ = text_.size();
        return {Token::Kind::Bad, {}, begin, begin};
    }

    std::string_view text_;
    std::size_t at_;
};

// A PDF object, as far as this file reads them.
struct Value {
    enum class Kind {
        Number,
        Name,
        Reference,
        HexString,
        LiteralString,
        Array,
        Dictionary,
        Keyword
    };
    Kind kind = Kind::Keyword;
    std::string_view text;
    int object = 0;  // the object a reference refers to
    std::vector<Value> items;
    // The entries are kept in written order; with duplicate keys, Find gives the first.
    std::vector<std::pair<std::string_view, Value>> entries;
    std::size_t begin = 0;
    std::size_t end = 0;

    // A linear search; it gives nullptr for a missing key and for any value that is not a
    // dictionary, whose entries are empty.
    const Value* Find(std::string_view key) const {
        for (const auto& [name, value] : entries) {
            if (name == key) return &value;
        }
        return nullptr;
    }
    bool IsName(std::string_view name) const { return kind == Kind::Name && text == name; }
};

// The whole text must parse as a decimal integer, so "12.0", "+5" and an empty text all give
// nullopt.
std::optional<long long> WholeNumber(std::string_view text) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Like WholeNumber, with the whole text read as a double, so a trailing character makes it fail.
std::optional<double> RealNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Reads values one after the other, references ("12 0 R") as one value.
class Parser {
public:
    explicit Parser(std::string_view text, std::size_t at = 0) : lexer_(text, at) {}

    // The next value, or a keyword (an operator of a content stream); nullopt
    // at the end or on a syntax error, which `Failed` tells apart.
    std::optional<Value> Next() {
        const Token token = Take();
        switch (token.kind) {
            case Token::Kind::End:
                return std::nullopt;
            case Token::Kind::Bad:
            case Token::Kind::ArrayClose:
            case Token::Kind::DictClose:
                failed_ = true;
                return std::nullopt;
            case Token::Kind::Number:
                return NumberOrReference(token);
            case Token::Kind::Name:
                return Value{Value::Kind::Name, token.text, 0, {}, {}, token.begin, token.end};
            case Token::Kind::HexString:
                return Value{Value::Kind::HexString, token.text, 0, {}, {}, token.begin, token.end};
            case Token::Kind::LiteralString:
                return Value{
                    Value::Kind::LiteralString, token.text, 0, {}, {}, token.begin, token.end};
            case Token::Kind::Keyword:
                return Value{Value::Kind::Keyword, token.text, 0, {}, {}, token.begin, token.end};
            case Token::Kind::ArrayOpen:
                return Array(token);
            case Token::Kind::DictOpen:
                return Dictionary(token);
        }
        // Reached only for a kind outside the enumeration.
        failed_ = true;
        return std::nullopt;
    }

    bool Failed() const { return failed_; }

    // Where the parser stands: after the last value read.
    std::size_t At() const { return ahead_.empty() ? lexer_.At() : ahead_.front().begin; }

private:
    // Queued tokens come first, so tokens come out in the order written.
    Token Take() {
        if (ahead_.empty()) return lexer_.Next();
        const Token token = ahead_.front();
        ahead_.pop_front();
        return token;
    }

    // Fills the queue up to index, which is at most 1 here.
    const Token& Peek(std::size_t index) {
        while (ahead_.size() <= index) ahead_.push_back(lexer_.Next());
        return ahead_[index];
    }

    // "12 0 R" becomes one Reference to 12, spanning from "12" to after "R". "3 4 re" stays the
    // Number 3, with 4 and re left queued.
    Value NumberOrReference(const Token& token) {
        const Token& generation = Peek(0);
        if (generation.kind == Token::Kind::Number && Peek(1).kind == Token::Kind::Keyword &&
            Peek(1).text == "R") {
            const std::optional<long long> object = WholeNumber(token.text);
            // Object numbers must lie from 1 below 1 << 23, which fits an int and matches the
            // table limit in ReadPdf; the generation must only be a whole number.
            if (object && *object > 0 && *object < (1 << 23) && WholeNumber(generation.text)) {
                const std::size_t end = Peek(1).end;
                ahead_.pop_front();
                ahead_.pop_front();
                return Value{Value::Kind::Reference,
                             token.text,
                             static_cast<int>(*object),
                             {},
                             {},
                             token.begin,
                             end};
            }
        }
        return Value{Value::Kind::Number, token.text, 0, {}, {}, token.begin, token.end};
    }

    // Reads items until the matching ']'. A missing ']' reaches End, Next gives nullopt, and the
    // whole array fails.
    std::optional<Value> Array(const Token& open) {
        Value array{Value::Kind::Array, {}, 0, {}, {}, open.begin, open.end};
        while (true) {
            if (Peek(0).kind == Token::Kind::ArrayClose) {
                array.end = Take().end;
                return array;
            }
            std::optional<Value> item = Next();
            if (!item) {
                failed_ = true;
                return std::nullopt;
            }
            array.items.push_back(std::move(*item));
        }
    }

    // Keys must be names, each followed by a value, so "<< /A >>" fails because ">>" stands where
    // the value should be.
    std::optional<Value> Dictionary(const Token& open) {
        Value dictionary{Value::Kind::Dictionary, {}, 0, {}, {}, open.begin, open.end};
        while (true) {
            const Token key = Take();
            if (key.kind == Token::Kind::DictClose) {
                dictionary.end = key.end;
                return dictionary;
            }
            std::optional<Value> value = key.kind == Token::Kind::Name ? Next() : std::nullopt;
            if (!value) {
                failed_ = true;
                return std::nullopt;
            }
            dictionary.entries.emplace_back(key.text, std::move(*value));
        }
    }

    Lexer lexer_;
    // Tokens read from the lexer but not yet taken, at most two.
    std::deque<Token> ahead_;
    // Set on the first syntax error and never cleared; it tells an error apart from the plain end.
    bool failed_ = false;
};

// The bytes of a hex string; an odd last digit counts as followed by 0.
std::optional<std::string> HexBytes(std::string_view hex) {
    // White space inside is skipped and any other non-hex character fails. "4 8 6" gives 0x48
    // 0x60, and "ABC" gives 0xAB 0xC0.
    std::string bytes;
    int high = -1;
    for (const char c : hex) {
        if (IsWhite(c)) continue;
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0) bytes.push_back(static_cast<char>(high * 16));
    return bytes;
}

// The two-byte codes of a string shown in a font of Identity-H encoding.
std::optional<std::vector<std::uint16_t>> GlyphCodes(const Value& shown) {
    if (shown.kind != Value::Kind::HexString) return std::nullopt;
    const std::optional<std::string> bytes = HexBytes(shown.text);
    if (!bytes || bytes->size() % 2 != 0) return std::nullopt;
    std::vector<std::uint16_t> codes;
    for (std::size_t at = 0; at < bytes->size(); at += 2) {
        codes.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>((*bytes)[at]) << 8 |
                                                   static_cast<unsigned char>((*bytes)[at + 1])));
    }
    return codes;
}

// ---- Streams ------------------------------------------------------------

std::optional<std::string> Inflate(std::string_view data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::string inflated;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_OK || result == Z_STREAM_END) {
            inflated.append(buffer, sizeof buffer - stream.avail_out);
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return inflated;
}

std::optional<std::string> Deflate(std::string_view data) {
    // compressBound sizes the buffer for the worst case; resize then trims it to what compress2
    // wrote.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string deflated(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    deflated.resize(size);
    return deflated;
}

// ---- The file -----------------------------------------------------------

constexpr std::size_t kXrefEntrySize = 20;

// All views point into the input bytes, which must outlive this and every value read from it.
struct PdfFile {
    std::string_view bytes;
    // Where the cross-reference table starts, and its entries as written.
    std::size_t xrefAt = 0;
    // Indexed by object number, from 0; free entries are kept so Assemble can copy them.
    std::vector<std::string_view> xrefEntries;
    // The objects in use: each one's text runs from its "N 0 obj" to the next
    // object or the cross-reference table.
    std::map<int, std::string_view> objects;
    // Object numbers sorted by offset; Assemble writes the objects back in this order.
    std::vector<int> objectsInFileOrder;
    std::string_view trailer;  // from "trailer" up to "startxref"
};

// Reads only the table named by the last "startxref", which must be one section starting at object
// 0 with every used object at generation 0; anything else gives nullopt.
std::optional<PdfFile> ReadPdf(std::string_view bytes) {
    PdfFile file;
    file.bytes = bytes;
    const std::size_t startxref = bytes.rfind("startxref");
    if (startxref == std::string_view::npos) return std::nullopt;
    Lexer tail(bytes, startxref + std::string_view("startxref").size());
    const std::optional<long long> xrefAt = WholeNumber(tail.Next().text);
    // The table must start after offset 0 and before the startxref keyword.
    if (!xrefAt || *xrefAt <= 0 || static_cast<std::size_t>(*xrefAt) >= startxref) {
        return std::nullopt;
    }
    file.xrefAt = static_cast<std::size_t>(*xrefAt);

    Lexer xref(bytes, file.xrefAt);
    const Token keyword = xref.Next();
    const Token first = xref.Next();
    const Token count = xref.Next();
    const std::optional<long long> entries = WholeNumber(count.text);
    if (keyword.text != "xref" || first.text != "0" || !entries || *entries < 1 ||
        *entries > (1 << 23)) {
        return std::nullopt;
    }
    // The entries start after the white space that ends the "xref / 0 N" header.
    std::size_t at = count.end;
    while (at < bytes.size() && IsWhite(bytes[at])) ++at;
    // For example, N = 5 gives a table of 100 bytes, which must end before startxref.
    const std::size_t tableEnd = at + static_cast<std::size_t>(*entries) * kXrefEntrySize;
    if (tableEnd > startxref) return std::nullopt;
    std::vector<std::pair<std::size_t, int>> offsets;
    for (int object = 0; object < *entries; ++object, at += kXrefEntrySize) {
        const std::string_view entry = bytes.substr(at, kXrefEntrySize);
        file.xrefEntries.push_back(entry);
        // Offset 17 holds the entry's type letter; free objects are kept but not read.
        if (entry[17] == 'f') continue;
        // "0000000017 00000 n \n" gives offset 17, which must lie between 0 and the table.
        const std::optional<long long> offset = WholeNumber(entry.substr(0, 10));
        if (entry[17] != 'n' || entry.substr(10, 7) != " 00000 " || !offset || *offset <= 0 ||
            static_cast<std::size_t>(*offset) >= file.xrefAt) {
            return std::nullopt;
        }
        offsets.emplace_back(static_cast<std::size_t>(*offset), object);
    }
    const std::size_t trailer = bytes.find("trailer", tableEnd);
    // With no object in use, nothing could be rewritten, and Assemble needs a first object.
    if (trailer == std::string_view::npos || trailer > startxref || offsets.empty()) {
        return std::nullopt;
    }
    file.trailer = bytes.substr(trailer, startxref - trailer);

    std::sort(offsets.begin(), offsets.end());
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        const auto [offset, object] = offsets[index];
        // The last object runs up to the table. Two entries with one offset give the first an
        // empty text, which the header check below rejects.
        const std::size_t end = index + 1 < offsets.size() ? offsets[index + 1].first : file.xrefAt;
        const std::string_view text = bytes.substr(offset, end - offset);
        // Each entry leads to its own object.
        Lexer header(text);
        // The text must open with "N 0 obj" for the entry's own number N.
        if (header.Next().text != std::to_string(object) || header.Next().text != "0" ||
            header.Next().text != "obj") {
            return std::nullopt;
        }
        file.objects[object] = text;
        file.objectsInFileOrder.push_back(object);
    }
    return file;
}

// An object's value and, for a stream, its data as written.
struct ObjectParts {
    Value value;
    std::optional<std::string_view> stream;
};

// Reads "N 0 obj", one value, then "endobj" or, after a dictionary, "stream" and exactly Length
// bytes of data.
std::optional<ObjectParts> ReadObject(const PdfFile& file, int object) {
    const auto found = file.objects.find(object);
    if (found == file.objects.end()) return std::nullopt;
    const std::string_view text = found->second;
    Parser parser(text);
    for (int word = 0; word < 3; ++word) {
        if (!parser.Next()) return std::nullopt;  // "N 0 obj"
    }
    std::optional<Value> value = parser.Next();
    if (!value) return std::nullopt;
    const std::optional<Value> after = parser.Next();
    // The value must be followed by a keyword; two values in one object fail.
    if (!after || after->kind != Value::Kind::Keyword) return std::nullopt;
    ObjectParts parts{std::move(*value), std::nullopt};
    if (after->text == "endobj") return parts;
    if (after->text != "stream" || parts.value.kind != Value::Kind::Dictionary) return std::nullopt;

    std::size_t at = after->end;
    // The data starts after a CRLF or LF; a lone CR is rejected.
    if (text.substr(at, 2) == "\r\n") {
        at += 2;
    } else if (text.substr(at, 1) == "\n") {
        at += 1;
    } else {
        return std::nullopt;
    }
    const Value* length = parts.value.Find("Length");
    if (length == nullptr) return std::nullopt;
    std::optional<long long> size;
    if (length->kind == Value::Kind::Number) {
        size = WholeNumber(length->text);
    } else if (length->kind == Value::Kind::Reference && length->object != object) {
        const std::optional<ObjectParts> stored = ReadObject(file, length->object);
        if (stored && stored->value.kind == Value::Kind::Number && !stored->stream) {
            size = WholeNumber(stored->value.text);
        }
    }
    // The data must lie within the object's text.
    if (!size || *size < 0 || at + static_cast<std::size_t>(*size) > text.size()) {
        return std::nullopt;
    }
    parts.stream = text.substr(at, static_cast<std::size_t>(*size));
    Lexer rest(text, at + static_cast<std::size_t>(*size));
    // Only white space or comments may stand between the data and "endstream".
    if (rest.Next().text != "endstream") return std::nullopt;
    return parts;
}

// A stream's data, decoded; only Flate is expected.
std::optional<std::string> StreamData(const ObjectParts& parts) {
    if (!parts.stream) return std::nullopt;
    const Value* filter = parts.value.Find("Filter");
    if (filter == nullptr) return std::string(*parts.stream);
    // Only a single /FlateDecode name passes; a filter array, even [/FlateDecode], and any
    // DecodeParms fail.
    if (!filter->IsName("FlateDecode") || parts.value.Find("DecodeParms") != nullptr) {
        return std::nullopt;
    }
    return Inflate(*parts.stream);
}

// ---- Finding the tagged glyphs ------------------------------------------

std::uint32_t ColourOf(const std::vector<Value>& operands) {
    std::uint32_t colour = 0;
    for (const Value& component : operands) {
        const std::optional<double> level = RealNumber(component.text);
        if (!level || *level < 0 || *level > 1) return 0xFFFFFFFF;
        colour = colour << 8 | static_cast<std::uint32_t>(std::lround(*level * 255));
    }
    return colour;
}

bool AreNumbers(const std::vector<Value>& operands, std::size_t count) {
    if (operands.size() != count) return false;
    for (const Value& operand : operands) {
        if (operand.kind != Value::Kind::Number) return false;
    }
    return true;
}

// Glyph codes by font object: the tag each code was first shown in.
using Claims = std::map<int, std::map<std::uint16_t, std::uint32_t>>;

struct ContentScan {
    // Where the tag colours' operands are written, to be written black.
    std::vector<std::pair<std::size_t, std::size_t>> tagColours;
};

// Reads one page's content: the colour and font in force (kept by q and Q)
// at each string shown. The first glyph of a text object shown in a tag's
// colour is the tag's character. A character repeated shows the same glyph
// again in that text object; a second, different glyph there (a character
// drawn as two) stands for no text of its own, so that none is read twice.
std::optional<ContentScan> ScanContent(std::string_view content, const PdfTextTags& tags,
                                       const std::map<std::string_view, int>& fonts,
                                       Claims& claims) {
    // The part of the graphics state followed here: the fill colour and the font resource name. q
    // pushes a copy, and Q pops all but the bottom one.
    struct State {
        std::uint32_t fill = 0;
        std::string_view font;
    };
    std::vector<State> states(1);
    // For each tag colour, the first glyph code it showed since the last BT.
    std::map<std::uint32_t, std::uint16_t> claimedInTextObject;
    ContentScan scan;
    std::vector<Value> operands;

    // Only strings shown while the fill colour is a tag, in a known font, as hex strings are read;
    // code 0 is skipped. In one text object, red showing <00410042> claims 0x41 and skips 0x42,
    // and later 0x41s claim again without effect.
    const auto show = [&](const Value& shown) {
        const State& state = states.back();
        if (!tags.contains(state.fill)) return;
        const auto font = fonts.find(state.font);
        const std::optional<std::vector<std::uint16_t>> codes = GlyphCodes(shown);
        if (font == fonts.end() || !codes) return;
        for (const std::uint16_t code : *codes) {
            if (code == 0) continue;
            const auto [claimed, first] = claimedInTextObject.emplace(state.fill, code);
            if (!first && claimed->second != code) continue;
            claims[font->second].emplace(code, state.fill);
        }
    };

    // Values pile up as operands until a keyword, which is the operator they belong to; they are
    // cleared after every operator.
    Parser parser(content);
    while (std::optional<Value> value = parser.Next()) {
        if (value->kind != Value::Kind::Keyword) {
            operands.push_back(std::move(*value));
            continue;
        }
        const std::string_view op = value->text;
        State& state = states.back();
        if (op == "q") {
            states.push_back(state);
        } else if (op == "Q") {
            if (states.size() > 1) states.pop_back();
        } else if (op == "BI") {
            // This fails the page, and with it the whole file.
            return std::nullopt;  // an inline image's data is no PDF syntax
        } else if (op == "rg" || op == "sc" || op == "scn" || op == "RG" || op == "SC" ||
                   op == "SCN") {
            // RG, SC and SCN set the stroke colour. They are blackened like the fill operators,
            // but only the fill colour decides what is a tag.
            const bool fill = op.front() != 'R' && op.front() != 'S';
            // Anything but exactly three numbers, such as "/P0 scn" or a grey level, counts as no
            // tag.
            const std::uint32_t colour = AreNumbers(operands, 3) ? ColourOf(operands) : 0xFFFFFFFF;
            if (tags.contains(colour)) {
                // The span runs from the first operand to the end of the last, in the decoded
                // content; WriteBlackened writes "0 0 0" in its place.
                scan.tagColours.emplace_back(operands.front().begin, operands.back().end);
            }
            if (fill) state.fill = colour;
        } else if (op == "g" || op == "k" || op == "cs") {
            // After these the fill colour is no tag until rg, sc or scn sets one again.
            state.fill = 0xFFFFFFFF;  // some other colour, or black anew
        } else if (op == "Tf") {
            if (operands.size() == 2 && operands[0].kind == Value::Kind::Name) {
                state.font = operands[0].text;
            }
        } else if (op == "BT") {
            // A new text object starts with no glyphs claimed per colour.
            claimedInTextObject.clear();
        } else if ((op == "Tj" || op == "'" || op == "\"") && !operands.empty()) {
            show(operands.back());
        } else if (op == "TJ" && !operands.empty() && operands.back().kind == Value::Kind::Array) {
            // Numbers in a TJ array are kerning; GlyphCodes gives them nullopt, so show skips
            // them.
            for (const Value& item : operands.back().items) show(item);
        }
        operands.clear();
    }
    // A syntax error anywhere in the content fails the page.
    if (parser.Failed()) return std::nullopt;
    return scan;
}

// ---- Writing ------------------------------------------------------------

std::string Hex4(unsigned value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFFu);
    return digits;
}

// The glyph codes a ToUnicode map gives a text to.
std::optional<std::set<std::uint16_t>> MappedCodes(std::string_view cmap) {
    std::set<std::uint16_t> mapped;
    Parser parser(cmap);
    std::vector<Value> operands;
    const auto code = [](const Value& value) -> std::optional<std::uint16_t> {
        const std::optional<std::vector<std::uint16_t>> codes = GlyphCodes(value);
        if (!codes || codes->size() != 1) return std::nullopt;
        return codes->front();
    };
    std::string_view section;
    while (std::optional<Value> value = parser.Next()) {
        if (value->kind != Value::Kind::Keyword) {
            operands.push_back(std::move(*value));
            continue;
        }
        if (value->text == "beginbfchar" || value->text == "beginbfrange") {
            section = value->text;
            operands.clear();
        } else if (value->text == "endbfchar" || value->text == "endbfrange") {
            // The source codes sit at at and at + width - 2: both at the same operand for a pair,
            // the first two for a triple. An array destination in a bfrange is one value, so the
            // counting still holds.
            const std::size_t width = section == "beginbfchar" ? 2 : 3;
            if (operands.size() % width != 0) return std::nullopt;
            for (std::size_t at = 0; at < operands.size(); at += width) {
                const std::optional<std::uint16_t> low = code(operands[at]);
                const std::optional<std::uint16_t> high = code(operands[at + width - 2]);
                // Each source must be one two-byte code, and a range may not run backwards.
                if (!low || !high || *high < *low) return std::nullopt;
                // The counter is wider than 16 bits, so a range ending at FFFF still stops.
                for (unsigned mappedCode = *low; mappedCode <= *high; ++mappedCode) {
                    mapped.insert(static_cast<std::uint16_t>(mappedCode));
                }
            }
            section = {};
            operands.clear();
        } else if (section.empty()) {
            operands.clear();
        }
    }
    if (parser.Failed()) return std::nullopt;
    return mapped;
}

// Writes generation 0 with the data framed by newlines; the dictionary's Length must equal the
// data's size.
std::string StreamObject(int object, std::string_view dictionary, std::string_view data) {
    return std::to_string(object) + " 0 obj\n" + std::string(dictionary) + "\nstream\n" +
           std::string(data) + "\nendstream\nendobj\n";
}

// Gives the font's ToUnicode map the claimed glyphs it lacks: the map is
// written anew into `written` when it lacks any. False when the font or its
// map cannot be read.
bool CompleteFontMap(const PdfFile& file, int font,
                     const std::map<std::uint16_t, std::uint32_t>& codes, const PdfTextTags& tags,
                     std::map<int, std::string>& written) {
    // Each claimed code has a tag colour that passed tags.contains in ScanContent, so tags.at
    // below finds it.
    const std::optional<ObjectParts> fontParts = ReadObject(file, font);
    if (!fontParts) return false;
    const Value* toUnicode = fontParts->value.Find("ToUnicode");
    const Value* subtype = fontParts->value.Find("Subtype");
    const Value* encoding = fontParts->value.Find("Encoding");
    // A font of another kind shows no glyph codes this file reads; it keeps
    // its text as it is.
    if (toUnicode == nullptr || toUnicode->kind != Value::Kind::Reference || subtype == nullptr ||
        !subtype->IsName("Type0") || encoding == nullptr || !encoding->IsName("Identity-H")) {
        // Such a font gets no entries, and its claims are dropped.
        return true;
    }
    const int mapObject = toUnicode->object;
    const std::optional<ObjectParts> mapParts = ReadObject(file, mapObject);
    if (!mapParts) return false;
    const std::optional<std::string> cmap = StreamData(*mapParts);
    if (!cmap) return false;
    const std::optional<std::set<std::uint16_t>> mapped = MappedCodes(*cmap);
    // The new sections go just before the last "endcmap", after the map's own sections.
    const std::size_t end = cmap->rfind("endcmap");
    if (!mapped || end == std::string::npos) return false;

    std::vector<std::string> entries;
    for (const auto& [code, tag] : codes) {
        // Codes the map already covers keep their text.
        if (mapped->contains(code)) continue;
        // A tag whose text is one UTF-16 unit gives, e.g., "<0041> <4E2D>"; longer texts give one
        // four-digit group per unit.
        std::string entry = "<" + Hex4(code) + "> <";
        for (const char16_t unit : tags.at(tag)) entry += Hex4(unit);
        entries.push_back(entry + ">\n");
    }
    // Nothing missing: the map object stays as written.
    if (entries.empty()) return true;
    // At most a hundred entries to a section.
    std::string added;
    // For example, 250 entries give sections of 100, 100 and 50.
    for (std::size_t at = 0; at < entries.size(); at += 100) {
        const std::size_t count = std::min<std::size_t>(100, entries.size() - at);
        added += std::to_string(count) + " beginbfchar\n";
        for (std::size_t index = at; index < at + count; ++index) added += entries[index];
        added += "endbfchar\n";
    }
    const std::string completed = cmap->substr(0, end) + added + cmap->substr(end);
    // The map is written uncompressed with a direct Length, and its other dictionary entries,
    // Filter among them, are dropped.
    written[mapObject] = StreamObject(
        mapObject, "<< /Length " + std::to_string(completed.size()) + " >>", completed);
    return true;
}

// The page objects in the order of the page tree, from the trailer's root.
std::optional<std::vector<int>> Pages(const PdfFile& file) {
    // The trailer text starts with "trailer", followed by its dictionary.
    Parser trailer(file.trailer);
    const std::optional<Value> keyword = trailer.Next();
    const std::optional<Value> dictionary = trailer.Next();
    if (!keyword || keyword->text != "trailer" || !dictionary) return std::nullopt;
    const Value* root = dictionary->Find("Root");
    if (root == nullptr || root->kind != Value::Kind::Reference) return std::nullopt;
    const std::optional<ObjectParts> catalogue = ReadObject(file, root->object);
    if (!catalogue) return std::nullopt;
    const Value* tree = catalogue->value.Find("Pages");
    if (tree == nullptr || tree->kind != Value::Kind::Reference) return std::nullopt;

    std::vector<int> pages;
    std::set<int> seen;
    // A depth-first walk with an explicit stack of node object numbers.
    std::vector<int> nodes{tree->object};
    while (!nodes.empty()) {
        const int node = nodes.back();
        nodes.pop_back();
        // A node met twice, in a cycle or as a shared kid, fails the walk.
        if (!seen.insert(node).second) return std::nullopt;
        const std::optional<ObjectParts> parts = ReadObject(file, node);
        if (!parts) return std::nullopt;
        const Value* type = parts->value.Find("Type");
        // A Page is a leaf; its kids, if any, are not read.
        if (type != nullptr && type->IsName("Page")) {
            pages.push_back(node);
            continue;
        }
        const Value* kids = parts->value.Find("Kids");
        // Any other node must be a Pages node whose Kids is an array of references.
        if (type == nullptr || !type->IsName("Pages") || kids == nullptr ||
            kids->kind != Value::Kind::Array) {
            return std::nullopt;
        }
        // Last kid first on the stack: the pages come out in their order.
        for (auto kid = kids->items.rbegin(); kid != kids->items.rend(); ++kid) {
            if (kid->kind != Value::Kind::Reference) return std::nullopt;
            nodes.push_back(kid->object);
        }
    }
    return pages;
}

// The content stream with the tag colours written black, compressed as it
// was; its length object too when the length is one.
bool WriteBlackened(const PdfFile& file, int object, const ObjectParts& parts,
                    std::string_view content, const ContentScan& scan,
                    std::map<int, std::string>& written) {
    // The spans come in content order and do not overlap, so each copies the text up to it, then
    // writes "0 0 0", e.g. "1 0 0 rg" becomes "0 0 0 rg".
    std::string blackened;
    std::size_t from = 0;
    for (const auto& [begin, end] : scan.tagColours) {
        blackened.append(content.substr(from, begin - from));
        blackened.append("0 0 0");
        from = end;
    }
    blackened.append(content.substr(from));
    std::optional<std::string> data = blackened;
    // StreamData let only FlateDecode through, so a Filter here means Flate, compressed again at
    // the default level.
    if (parts.value.Find("Filter") != nullptr) data = Deflate(blackened);
    if (!data) return false;

    const Value* length = parts.value.Find("Length");
    if (length == nullptr) return false;
    const std::string size = std::to_string(data->size());
    // The dictionary's offsets, and the Length's, are offsets in the object's own text, where
    // ReadObject parsed them.
    const std::string_view text = file.objects.at(object);
    const Value& dictionaryValue = parts.value;
    std::string dictionary(
        text.substr(dictionaryValue.begin, dictionaryValue.end - dictionaryValue.begin));
    if (length->kind == Value::Kind::Reference) {
        // A stored length becomes a bare number object, and the dictionary stays as written.
        written[length->object] = std::to_string(length->object) + " 0 obj\n" + size + "\nendobj\n";
    } else {
        // A direct Length has its number text replaced, e.g. "<< /Length 120 /Filter /FlateDecode
        // >>" becomes "<< /Length 98 /Filter /FlateDecode >>".
        dictionary =
            std::string(text.substr(dictionaryValue.begin, length->begin - dictionaryValue.begin)) +
            size + std::string(text.substr(length->end, dictionaryValue.end - length->end));
    }
    written[object] = StreamObject(object, dictionary, *data);
    return true;
}

// Copies everything before the first object, such as the header line, then each object in file
// order, rewritten ones from written, noting each new offset.
std::string Assemble(const PdfFile& file, const std::map<int, std::string>& written) {
    std::string pdf;
    // The first object's view points into bytes, so the pointer difference is its offset.
    const std::size_t firstObject = static_cast<std::size_t>(
        file.objects.at(file.objectsInFileOrder.front()).data() - file.bytes.data());
    pdf.append(file.bytes.substr(0, firstObject));
    std::map<int, std::size_t> offsets;
    for (const int object : file.objectsInFileOrder) {
        offsets[object] = pdf.size();
        const auto changed = written.find(object);
        pdf.append(changed != written.end() ? std::string_view(changed->second)
                                            : file.objects.at(object));
    }
    const std::size_t xrefAt = pdf.size();
    // The table keeps the original's size and starts at object 0.
    pdf += "xref\n0 " + std::to_string(file.xrefEntries.size()) + "\n";
    for (std::size_t object = 0; object < file.xrefEntries.size(); ++object) {
        const auto offset = offsets.find(static_cast<int>(object));
        if (offset == offsets.end()) {
            // Entries of objects not read, the free ones, are copied as written.
            pdf.append(file.xrefEntries[object]);
            continue;
        }
        char entry[kXrefEntrySize + 1];
        // The format gives exactly 20 characters; the buffer adds one for the NUL, which is not
        // appended.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset->second);
        pdf.append(entry, kXrefEntrySize);
    }
    // The trailer is copied as written, and startxref now names the new table; any bytes after the
    // original startxref are not copied.
    pdf.append(file.trailer);
    pdf += "startxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

// Called with the file's bytes and the tag colours with their texts; gives the rewritten file, or
// nullopt when any part cannot be read.
std::optional<std::string> CompleteTextMap(std::string_view pdf, const PdfTextTags& tags) {
    // With no tags nothing can be claimed, so the file is not even read.
    if (tags.empty()) return std::string(pdf);
    const std::optional<PdfFile> file = ReadPdf(pdf);
    if (!file) return std::nullopt;

    const std::optional<std::vector<int>> pages = Pages(*file);
    if (!pages) return std::nullopt;

    Claims claims;
    std::map<int, std::string> written;
    std::set<int> contents;
    for (const int object : *pages) {
        const std::optional<ObjectParts> page = ReadObject(*file, object);
        if (!page) return std::nullopt;
        const Value* content = page->value.Find("Contents");
        // Contents must be one reference not used by an earlier page; a stream array or a shared
        // stream fails the whole file.
        if (content == nullptr || content->kind != Value::Kind::Reference ||
            !contents.insert(content->object).second) {
            return std::nullopt;
        }
        const Value* resources = page->value.Find("Resources");
        std::optional<ObjectParts> stored;
        // A referenced Resources dictionary is read into stored, which keeps it alive while
        // resources points into it.
        if (resources != nullptr && resources->kind == Value::Kind::Reference) {
            stored = ReadObject(*file, resources->object);
            if (!stored) return std::nullopt;
            resources = &stored->value;
        }
        std::map<std::string_view, int> fonts;
        // A Font entry written as a reference has no entries here, so that page has no fonts and
        // its tags claim nothing.
        const Value* fontNames = resources != nullptr ? resources->Find("Font") : nullptr;
        if (fontNames != nullptr) {
            for (const auto& [name, font] : fontNames->entries) {
                if (font.kind == Value::Kind::Reference) fonts[name] = font.object;
            }
        }

        const std::optional<ObjectParts> parts = ReadObject(*file, content->object);
        if (!parts) return std::nullopt;
        const std::optional<std::string> data = StreamData(*parts);
        if (!data) return std::nullopt;
        const std::optional<ContentScan> scan = ScanContent(*data, tags, fonts, claims);
        if (!scan) return std::nullopt;
        // Only content that used a tag colour is rewritten.
        if (!scan->tagColours.empty() &&
            !WriteBlackened(*file, content->object, *parts, *data, *scan, written)) {
            return std::nullopt;
        }
    }

    // Fonts are completed only after every page, since one font's claims gather from all pages.
    for (const auto& [font, codes] : claims) {
        if (!CompleteFontMap(*file, font, codes, tags, written)) return std::nullopt;
    }
    // Nothing changed: the input comes back byte for byte.
    if (written.empty()) return std::string(pdf);
    return Assemble(*file, written);
}

}  // namespace quotexa
