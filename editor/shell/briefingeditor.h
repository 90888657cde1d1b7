#pragma once

#include <QColor>
#include <QTextEdit>

#include "files/briefing.h"
#include "shell/briefingstyle.h"

class QTextCursor;
class QTextDocument;

// The colours of the briefing mark-up as the control shows them.
QColor BriefingColour(TBriefColour colour);
// The tag colour of a shown colour; any colour the tags cannot say reads as white.
TBriefColour BriefColourOf(const QColor& colour);

// The control's content is always exactly a styled text: characters with one of the four
// colours and an underline flag, in the control's one font.
void ShowStyledText(QTextDocument& document, const TStyledText& text);
TStyledText StyledTextOf(const QTextDocument& document);
// Inserts at the cursor (replacing its selection), keeping only colour and underline.
void InsertStyledText(QTextCursor& cursor, const TStyledText& text);

// The main window's `Briefing` control: black, white bold text. Whatever is pasted or dropped
// into it keeps only what the file's tags can say, never a font, size or picture.
class TBriefingEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TBriefingEdit(QWidget* parent = nullptr);

    TStyledText Text() const { return StyledTextOf(*document()); }
    void SetText(const TStyledText& text) { ShowStyledText(*document(), text); }
    // Styles the selection (the text buttons); the selection and the scroll place stay.
    void StyleSelection(TTextStyle style);
    // Editable at 11 point, or read-only at 8 point for the read-me.
    void SetMode(bool editable);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
