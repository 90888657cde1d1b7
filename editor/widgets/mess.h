#pragma once

#include <QString>

#include <functional>

#include "widgets/dialogframe.h"

// The editor's message box. Created once and reused for every message.
class TMess : public TDialogFrame {
    Q_OBJECT
public:
    explicit TMess(QWidget* parent = nullptr);

    // Shows the text modally, near the owner or centred on the screen without one. Button set
    // bit 0 shows " OK", bit 1 " Cancel", bit 2 " Don't save" (with " Save" for " OK"; see
    // PromptLayout), or thirdCaption when given. Returns 1 for " OK", 2 for " Cancel", for a
    // click on the Header and for closing the window, 3 for the third answer. Enter gives the
    // focused answer, at first " OK". The owner's window is active again afterwards.
    int Prompt(QWidget* owner, const QString& text, int buttons, const QString& thirdCaption = {});
    // The same, beside a screen point the message is about, clear of the screen band from
    // keepClearTop down (a status bar) when there is room above it.
    int PromptBeside(QWidget* owner, QPoint at, int keepClearTop, const QString& text, int buttons);
    // Next to the window rather than over it, so that its controls stay in view.
    int PromptBesideWindow(QWidget* window, const QString& text, int buttons);
    // Tests script the answers: while an answerer is set, Prompt prepares the box as usual but
    // returns the answerer's result (1 OK, 2 Cancel, 3 Don't save) instead of waiting for the user.
    using TAnswerer = std::function<int(const QString& text, int buttons)>;
    static void SetAnswerer(TAnswerer answerer);
    static const TAnswerer& Answerer();
    // Everything Prompt does before it shows the box.
    void Prepare(QWidget* owner, const QString& text, int buttons,
                 const QString& thirdCaption = {});

    void reject() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TCommandPanel* CancelButton;
    TCommandPanel* OKButton;
    TCommandPanel* DiscardButton;

protected:
    void PlaceHeader() override;
    // The answerer's answer, else the user's, after which the owner's window gets the keyboard
    // back.
    int Ask(QWidget* owner, const QString& text, int buttons);
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Gives the keyboard back to a window once a modal window over it has closed: without that the
// next click on it may only activate it, and its keys go nowhere until then.
void ReactivateWindow(QWidget* window);
// From now on, whenever a modal window that has a parent closes, or a modeless one that had the
// keyboard, the parent's window gets the keyboard back (the dialog that opened a box, or the main
// window). Installed once.
void WatchModalWindows();

// The one message box of the program, created on first use (needs a QApplication) and reused,
// for code that reports to the user without a window of its own at hand.
TMess& Mess();
