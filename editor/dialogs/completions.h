#pragma once

#include <QPlainTextEdit>

#include "document/document.h"
#include "widgets/dialogframe.h"

// The mission's completion conditions, read-only.
class TCompletions : public TDialogFrame {
    Q_OBJECT
public:
    explicit TCompletions(const Document& document, QWidget* parent = nullptr);

    // Builds the list and shows it modally.
    int ShowCompletions();
    void Prepare();

    QPlainTextEdit* Comp;
    TCommandPanel* Panel1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Document& Doc;
};
