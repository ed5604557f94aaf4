/*
 * Answers lookups on the layout definitions: whether a control wires an event, the window-system
 * object name of a window id, and a window's control by name.
 */
#include "model/control_model.h"

#include <algorithm>
#include <utility>

namespace quotexa {

bool ControlDef::HasEvent(EventKind event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

std::string_view WindowIdName(WindowId window) {
    switch (window) {
        case WindowId::MainWindow:
            return "MainWindow";
        case WindowId::InfoWindow:
            return "InfoWindow";
        case WindowId::SaveQuoteWindow:
            return "SaveQuoteWindow";
        case WindowId::QuoteHistoryWindow:
            return "QuoteHistoryWindow";
        case WindowId::RepricingWindow:
            return "RepricingWindow";
        case WindowId::SheetTermsWindow:
            return "SheetTermsWindow";
    }
    // An id outside the listed enumerators falls through the switch and gets an empty name.
    return "";
}

const ControlDef* WindowDef::Find(std::string_view name) const {
    const auto found =
        std::find_if(controls.begin(), controls.end(),
                     [&](const ControlDef& control) { return control.name == name; });
    // The first control with the name wins, so a duplicate is never reached; nullptr when none
    // matches.
    return found == controls.end() ? nullptr : &*found;
}

ControlDef* WindowDef::Find(std::string_view name) {
    // Reuses the const search; casting away const is sound because this object is non-const here.
    return const_cast<ControlDef*>(std::as_const(*this).Find(name));
}

}  // namespace quotexa
