#pragma once

#include <QLabel>

// A status bar readout: a label whose accessible name says what it shows ("Latitude and
// longitude") and whose value, the text it shows now, reaches a screen reader as its
// description, its value and its text.
class TReadout : public QLabel {
    Q_OBJECT
public:
    TReadout(const QString& name, const QString& text, QWidget* parent);
};
