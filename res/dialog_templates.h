// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog templates as data: every control with its id, kind, text and place in dialog
// units. shell/dialog_builder turns a template into Qt widgets.
#include <span>

namespace telvaro::res {

enum class ControlKind {
    PushButton,
    CheckBox,
    GroupBox,
    Edit,
    Static,
    Icon,        // a picture of the application icon (or of `resource`)
    BlackFrame,  // a thin black rectangle
    Bitmap,      // bitmap `resource` at its own size
    DatePicker,  // date with a drop-down calendar
};

// Control styles that matter to the builder.
enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kDefault = 1u << 2,  // default push button
    kReadOnly = 1u << 3,
    kPassword = 1u << 4,  // masked edit
    kAutoHScroll = 1u << 5,
    kMultiline = 1u << 6,
    kVScroll = 1u << 7,
    kBorder = 1u << 8,
    kLeftText = 1u << 9,  // check box text left of the box
    kRight = 1u << 10,    // text right-aligned
    kVCenter = 1u << 11,
    kCenter = 1u << 12,        // text centred
    kStaticEdge = 1u << 13,    // thin sunken edge
    kModalFrameEx = 1u << 14,  // thick sunken edge
    kTransparent = 1u << 15,
    kSunken = 1u << 16,
    kNoPrefix = 1u << 17,  // '&' is shown as it is
    kLongDate = 1u << 18,
    kDropDown = 1u << 19,  // date picker with a drop-down calendar
};

struct ControlTemplate {
    int id;  // -1: a control nobody refers to by id
    ControlKind kind;
    const char* text;  // UTF-8
    int x, y, cx, cy;  // dialog units
    unsigned style;
    const char* name;  // object name of the widget
    int resource = 0;  // icon or bitmap id
    // What a screen reader calls a control that shows no text of its own (a label
    // right before an edit names it instead).
    const char* accessibleName = nullptr;
};

enum DialogStyle : unsigned {
    kChild = 1u << 0,       // a form inside a window, no frame of its own
    kModalFrame = 1u << 1,  // raised dialog frame
    kCaption = 1u << 2,     // title bar
    kSysMenu = 1u << 3,     // close button on the title bar
};

struct DialogTemplate {
    int id;
    int cx, cy;  // dialog units
    unsigned style;
    const char* caption;
    const char* fontName;
    int pointSize;
    std::span<const ControlTemplate> controls;  // template order = tab order
    // What a screen reader calls a dialog without a caption.
    const char* accessibleName = nullptr;
};

// nullptr when there is no template with that id.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace telvaro::res
