#pragma once

#include <QColor>

// The editor's fixed colour scheme: the caption colours that the dialogs paint their command
// panels and title columns with, and the face of the dialogs. Fixed rather than taken from the
// desktop so that every window matches the skin of the main window.
inline QColor ActiveCaptionColor() {
    return QColor(0x23, 0x38, 0x4c);
}
inline QColor CaptionTextColor() {
    return QColor(0xf2, 0xeb, 0xd3);
}
inline QColor InactiveCaptionTextColor() {
    return QColor(0x7d, 0x8c, 0x99);
}
inline QColor DialogFaceColor() {
    return QColor(0xd9, 0xd7, 0xcb);
}
// A command panel under the mouse.
inline QColor HotCaptionColor() {
    return QColor(0x33, 0x52, 0x6e);
}
