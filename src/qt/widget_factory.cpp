/*
 * Turns each control definition into a Qt widget chosen by its kind. For each event the definition
 * lists, it connects the widget's own signal or handler to the shared raise callback with that
 * event's kind. A key gets window-level shortcuts on the parent and no widget. A window or file
 * dialog gets nothing here. Every widget and shortcut is created with a parent as its Qt owner, so
 * it is deleted along with that parent.
 */
#include "qt/widget_factory.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "qt/browser_box.h"
#include "qt/control_style.h"
#include "qt/edit_box.h"
#include "qt/list_view.h"
#include "qt/picture_label.h"
#include "qt/qt_text.h"
#include "qt/status_bar.h"
#include "qt/tab_control.h"

namespace quotexa {

namespace {

QWidget* CreateButton(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    auto* button = new QPushButton(ToQString(def.text), parent);
    ApplyControlStyle(*button, def);
    // Without this, a focused button in a dialog would become the default button and take the
    // Enter key.
    button->setAutoDefault(false);
    if (def.HasEvent(EventKind::Clicked)) {
        // Connected only when the definition lists Clicked, so a button without it raises nothing;
        // the button is the context object, so the connection ends with it.
        QObject::connect(button, &QPushButton::clicked, button,
                         [raise] { raise(EventKind::Clicked); });
    }
    // Keys that click the button anywhere in its window. Qt matches a
    // window's shortcut only while its widget is shown and enabled, so of the
    // pages' buttons that share a key only the current page's takes it.
    for (const std::string& keys : def.shortcuts) {
        // Each shortcut is a child of the button, so it is deleted with the button, and the
        // button's shown and enabled state decides whether the key fires.
        auto* shortcut = new QShortcut(QKeySequence(ToQString(keys)), button);
        shortcut->setContext(Qt::WindowShortcut);
        // Going through click() emits clicked, so a key press is reported through the same Clicked
        // connection above, and raises nothing when that connection was not made.
        QObject::connect(shortcut, &QShortcut::activated, button, [button] { button->click(); });
    }
    return button;
}

QWidget* CreateLabel(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    auto* label = new PictureLabel(def, parent);
    if (def.HasEvent(EventKind::DoubleClicked)) {
        label->SetDoubleClickHandler([raise] { raise(EventKind::DoubleClicked); });
    }
    return label;
}

QWidget* CreateEditBox(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    const bool reportsTyping = def.HasEvent(EventKind::TextChanged);
    // A multi-line box reports only TextChanged; Submitted and Dismissed are wired for single-line
    // boxes alone.
    if (def.multiLine) {
        auto* box = new MultiLineEditBox(def, parent);
        if (reportsTyping) box->SetTextChangedHandler([raise] { raise(EventKind::TextChanged); });
        return box;
    }
    auto* box = new LineEditBox(def, parent);
    if (reportsTyping) box->SetTextChangedHandler([raise] { raise(EventKind::TextChanged); });
    // Left empty when the matching event is not listed; both are handed over in one call, empty or
    // not.
    std::function<void()> onEnter;
    std::function<void()> onEscape;
    if (def.HasEvent(EventKind::Submitted)) onEnter = [raise] { raise(EventKind::Submitted); };
    if (def.HasEvent(EventKind::Dismissed)) onEscape = [raise] { raise(EventKind::Dismissed); };
    box->SetKeyHandlers(std::move(onEnter), std::move(onEscape));
    return box;
}

QWidget* CreateListView(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    auto* list = new ListView(def, parent);
    if (def.HasEvent(EventKind::CurrentItemChanged)) {
        list->SetCurrentItemChangedHandler([raise] { raise(EventKind::CurrentItemChanged); });
    }
    return list;
}

// A key without a face: shortcuts of the window itself, which the window
// system keeps from it while a modal window blocks it.
void CreateKey(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    // Without a Clicked event a key has nothing to report, so no shortcut is made at all.
    if (!def.HasEvent(EventKind::Clicked)) return;
    for (const std::string& keys : def.shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(ToQString(keys)), parent);
        shortcut->setObjectName(ToQString(def.name));
        shortcut->setContext(Qt::WindowShortcut);
        // The parent is the context object, so the connection lasts as long as the window that
        // owns the shortcut.
        QObject::connect(shortcut, &QShortcut::activated, parent,
                         [raise] { raise(EventKind::Clicked); });
    }
}

}  // namespace

QWidget* CreateControlWidget(const ControlDef& def, QWidget* parent, const RaiseEvent& raise) {
    switch (def.kind) {
        case ControlKind::Button:
            return CreateButton(def, parent, raise);
        case ControlKind::Label:
        case ControlKind::TransparentLabel:
            return CreateLabel(def, parent, raise);
        case ControlKind::EditBox:
            return CreateEditBox(def, parent, raise);
        case ControlKind::ListView:
            return CreateListView(def, parent, raise);
        case ControlKind::TabControl:
            return new TabControl(def, parent);
        case ControlKind::BrowserBox:
            return new BrowserBox(def, parent);
        case ControlKind::StatusBar:
            return new StatusBar(def, parent);
        case ControlKind::Key:
            CreateKey(def, parent, raise);
            // Returns nullptr even though shortcuts were made: they belong to the parent, not to a
            // widget of their own.
            return nullptr;
        case ControlKind::Window:
        case ControlKind::FileDialog:
            return nullptr;
    }
    return nullptr;
}

}  // namespace quotexa
