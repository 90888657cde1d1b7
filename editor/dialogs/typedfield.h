#pragma once

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QObject>
#include <functional>
#include <vector>

#include "dialogs/updown.h"

// Lets a value field beside up-down arrows be typed into: digits, Tab to the next part of a
// clock, Enter (or leaving the field, or a click elsewhere in its window) to take the value.
// The value goes to a setter that keeps the arrows' limits; show then puts the value held back
// into the field, also after text that could not be read. Up and Down in the field step the
// arrows of the part under the cursor.
class TTypedField : public QObject {
    Q_OBJECT
public:
    enum TKind { Clock, Number };
    // steppers: one up-down per part (hours, minutes, seconds for a clock), or fewer; a part
    // without its own takes the last one.
    TTypedField(QLineEdit* field, TKind kind, std::function<void(int32_t)> accept,
                std::function<void()> show, std::vector<TUpDown*> steppers);

    // Takes the typed text when it changed; false when it could not be read (the field then
    // shows the value again).
    bool Accept();
    // Whether typing is possible now (a field may show a value it cannot change).
    void SetTypable(bool on);
    // Enter after typing takes the value and then does what Enter does in the dialog (its OK),
    // rather than waiting for a second press.
    bool EnterActs = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PartAtCursor() const;
    void SelectPart(int part);
    void StepPart(bool up);
    void WatchClicks(bool on);

    QLineEdit* Field;
    TKind Kind;
    std::function<void(int32_t)> AcceptValue;
    std::function<void()> Show;
    std::vector<TUpDown*> Steppers;
    bool Watching = false; // typed text waits: clicks elsewhere in the window take it first
};

// Lets a date field be typed into the same way: a click picks the section under it (day,
// month, year), digits replace it, Tab goes to the next section, and Enter after typing takes
// the date and then does what Enter does in the dialog (its OK).
class TTypedDate : public QObject {
    Q_OBJECT
public:
    explicit TTypedDate(QDateTimeEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDateTimeEdit* Field;
    bool Advanced = false; // the last digit moved the field to the next section
};
