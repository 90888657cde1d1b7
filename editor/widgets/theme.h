#pragma once

#include <QColor>

// The editor's fixed colour scheme: the caption colours that the dialogs paint their command
// panels and title columns with, and the face of the dialogs. Fixed rather than taken from the
// desktop so that every window matches the olive skin of the main window.
inline QColor ActiveCaptionColor() {
    return QColor(0x35, 0x40, 0x2c);
}
inline QColor CaptionTextColor() {
    return QColor(0xec, 0xe5, 0xc2);
}
inline QColor InactiveCaptionTextColor() {
    return QColor(0x8a, 0x92, 0x7a);
}
inline QColor DialogFaceColor() {
    return QColor(0xdc, 0xd9, 0xc8);
}
// A command panel under the mouse.
inline QColor HotCaptionColor() {
    return QColor(0x4a, 0x59, 0x3d);
}
// The amber of the skin's trim, for accents.
inline QColor AccentColor() {
    return QColor(0xd4, 0xa6, 0x3a);
}
