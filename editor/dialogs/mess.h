#pragma once

#include <QString>

#include <functional>

#include "dialogs/dialogframe.h"

// The editor's message box. Created once and reused for every message.
class TMess : public TDialogFrame {
    Q_OBJECT
public:
    explicit TMess(QWidget* parent = nullptr);

    // Shows the text modally, near the owner or centred on the screen without one. Button set
    // bit 0 shows " OK", bit 1 " Cancel", bit 2 a third button whose caption ThirdCaption
    // holds. Returns 1 for " OK", 2 for " Cancel", for a click on the Header and for closing
    // the window, 3 for the third button.
    int Prompt(QWidget* owner, const QString& text, int buttons);
    // Tests script the answers: while an answerer is set, Prompt prepares the box as usual but
    // returns the answerer's result (1 OK, 2 Cancel) instead of waiting for the user.
    using TAnswerer = std::function<int(const QString& text, int buttons)>;
    static void SetAnswerer(TAnswerer answerer);
    static const TAnswerer& Answerer();
    // Everything Prompt does before it shows the box.
    void Prepare(QWidget* owner, const QString& text, int buttons);

    void reject() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TCommandPanel* CancelButton;
    TCommandPanel* OKButton;
    TCommandPanel* ThirdButton;
    QString ThirdCaption;

protected:
    void PlaceHeader() override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The one message box of the program, created on first use (needs a QApplication) and reused,
// for code that reports to the user without a window of its own at hand.
TMess& Mess();
