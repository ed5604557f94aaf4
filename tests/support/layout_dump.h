// A window layout written out as text, one control a line: every property a
// definition holds (kind, name, parent page, geometry, texts, font, colours,
// flags, columns, items, pages, events). A test holds a layout to a stored
// copy, so that a change of how a layout is made cannot move a pixel.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "model/control_model.h"

namespace quotexa::test_support {

inline std::string DumpRect(const Rect& rect) {
    std::ostringstream out;
    out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
    return out.str();
}

inline std::string DumpControl(const ControlDef& c) {
    std::ostringstream out;
    const auto colour = [](const std::optional<std::uint32_t>& rgb) {
        if (!rgb) return std::string("-");
        std::ostringstream hex;
        hex << std::hex << *rgb;
        return hex.str();
    };
    out << static_cast<int>(c.kind) << " " << c.name << " page=" << c.page << " "
        << DumpRect(c.rect) << " font=" << c.fontHeight << " fg=" << colour(c.textColor)
        << " bg=" << colour(c.backColor) << " border=" << c.border
        << " align=" << static_cast<int>(c.align) << " disabled=" << c.disabled
        << " visible=" << c.visible << " readOnly=" << c.readOnly << " multi=" << c.multiLine
        << " vscroll=" << c.verticalScrollBar << " tab=" << c.tabStop
        << " docked=" << c.dockedAtBottom << " text=[" << c.text << "] tip=[" << c.tooltip
        << "] keys=[";
    for (const std::string& key : c.shortcuts) out << key << ";";
    out << "] columns=[";
    for (const ListColumn& column : c.columns) out << column.title << ":" << column.width << ";";
    out << "] items=[";
    for (const std::string& item : c.items) out << item << ";";
    out << "] pages=[";
    for (const TabPage& page : c.pages) {
        out << page.title << ":" << page.visible << page.enabled << ";";
    }
    out << "] events=[";
    for (EventKind event : c.events) out << static_cast<int>(event) << ";";
    out << "]";
    return out.str();
}

inline std::string DumpWindow(const WindowDef& window) {
    std::ostringstream out;
    out << "window " << static_cast<int>(window.id) << " [" << window.caption << "] "
        << DumpRect(window.rect) << " events=" << window.events.size() << "\n";
    for (const ControlDef& control : window.controls) out << DumpControl(control) << "\n";
    return out.str();
}

// The stored copy at the path; with QUOTEXA_WRITE_LAYOUT_COPIES set, the
// text given is written there first (to make the copy, once, from a layout
// known to be right).
inline std::string StoredCopy(const std::string& path, const std::string& text) {
    if (std::getenv("QUOTEXA_WRITE_LAYOUT_COPIES") != nullptr) std::ofstream(path) << text;
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

}  // namespace quotexa::test_support
