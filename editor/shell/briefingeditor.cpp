/*
 * Converts between the briefing's styled text (lines of characters, each with one of four colours
 * and an underline flag) and a Qt text document, and hosts the editor control built on it.
 * InsertStyledText writes runs of equal style at a cursor, ShowStyledText resets a whole document
 * through it, and StyledTextOf reads blocks and fragments back, with colours mapped through
 * BriefingColour and BriefColourOf. The control sends its styling commands and its pastes through
 * this round trip, so what they put in the document carries only colour and underline.
 */
#include "shell/briefingeditor.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/fonts.h"

namespace {
// Characters at code 256 and above become '?', since a styled character keeps a single char; for
// example U+00E9 stays as byte 0xE9, while U+20AC turns into '?'.
char Latin1Of(QChar c) {
    const char16_t u = c.unicode();
    return u < 256 ? static_cast<char>(u) : '?';
}

// Only the foreground and the underline are set, so an inserted run takes its font and size from
// the control.
QTextCharFormat FormatOf(const TStyledChar& c) {
    QTextCharFormat format;
    format.setForeground(BriefingColour(c.Colour));
    format.setFontUnderline(c.Underline);
    return format;
}

// The place of a control position in the styled text: its block is its line.
TTextPos PosOf(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    // A position past the last block maps to a line one beyond the text, which ApplyTextStyle's
    // clamp turns into the text's end. Within a block the column is the offset, for example
    // position 17 in a block starting at 10 gives column 7.
    if (!block.isValid()) return {static_cast<size_t>(document.blockCount()), 0};
    return {static_cast<size_t>(block.blockNumber()),
            static_cast<size_t>(std::max(0, position - block.position()))};
}
} // namespace

// White is also the fall-through result, so every enum value yields a colour without a default
// case.
QColor BriefingColour(TBriefColour colour) {
    switch (colour) {
    case TBriefColour::Red:
        return QColor(255, 0, 0);
    case TBriefColour::Green:
        return QColor(0, 128, 0);
    case TBriefColour::Yellow:
        return QColor(255, 255, 0);
    case TBriefColour::White:
        break;
    }
    return QColor(255, 255, 255);
}

// Compares QColor::rgb values, which ignore alpha. Red, Green and Yellow are tried in turn, and
// anything else, such as a pasted blue, reads as White.
TBriefColour BriefColourOf(const QColor& colour) {
    for (TBriefColour c : {TBriefColour::Red, TBriefColour::Green, TBriefColour::Yellow})
        if (colour.rgb() == BriefingColour(c).rgb()) return c;
    return TBriefColour::White;
}

void InsertStyledText(QTextCursor& cursor, const TStyledText& text) {
    // One edit block makes the whole insertion, including the removal of the selection, a single
    // undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (size_t i = 0; i < text.Lines.size(); ++i) {
        // Each line after the first starts a new block with default formats, so no paragraph or
        // character format from the cursor's place carries into the new line.
        if (i > 0) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // Runs of one style go in as one piece.
        const TStyledLine& line = text.Lines[i];
        size_t start = 0;
        while (start < line.size()) {
            // Scans ahead while colour and underline match the run's first character; a line
            // styled red, red, green, white goes in as three runs.
            size_t end = start + 1;
            while (end < line.size() && line[end].Colour == line[start].Colour &&
                   line[end].Underline == line[start].Underline)
                ++end;
            QString run;
            for (size_t k = start; k < end; ++k)
                run += QChar(static_cast<char16_t>(static_cast<unsigned char>(line[k].Ch)));
            cursor.insertText(run, FormatOf(line[start]));
            start = end;
        }
    }
    cursor.endEditBlock();
}

void ShowStyledText(QTextDocument& document, const TStyledText& text) {
    document.clear();
    QTextCursor cursor(&document);
    InsertStyledText(cursor, text);
    // Clearing the stacks after the reset keeps undo from stepping back into the content shown
    // before.
    document.clearUndoRedoStacks();
}

TStyledText StyledTextOf(const QTextDocument& document) {
    TStyledText out;
    // Each block starts a new line, and the fragments within it are runs of one character format.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out.Lines.emplace_back();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            const QBrush brush = format.foreground();
            TStyledChar styled;
            // A fragment without a foreground brush is in the control's default colour, which the
            // constructor makes white.
            styled.Colour =
                brush.style() == Qt::NoBrush ? TBriefColour::White : BriefColourOf(brush.color());
            styled.Underline = format.fontUnderline();
            for (const QChar c : fragment.text()) {
                // A soft line break inside a paragraph is a line of the file as well.
                if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                    out.Lines.emplace_back();
                    continue;
                }
                // Images and other embedded objects show as this placeholder and are dropped.
                if (c == QChar::ObjectReplacementCharacter) continue;
                styled.Ch = Latin1Of(c);
                out.Lines.back().push_back(styled);
            }
        }
    }
    // An empty control is no text rather than one empty line.
    if (out.Lines.size() == 1 && out.Lines[0].empty()) out.Lines.clear();
    return out;
}

TBriefingEdit::TBriefingEdit(QWidget* parent) : QTextEdit(parent) {
    // Accepting rich text lets drops and pastes arrive as HTML, which insertFromMimeData then
    // reduces to colour and underline.
    setAcceptRichText(true);
    setFont(FaceFont(TFace::Arial, 12, true));
    document()->setDocumentMargin(8);
    // The scroll bar in the skin's olive rather than the desktop's grey.
    setStyleSheet(QStringLiteral(
        "QTextEdit { background: black; color: white; selection-background-color: #4a593d;"
        " border: none; }"
        "QScrollBar:vertical { background: #1d2219; width: 14px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #5c694b; border: 1px solid #0b0d09;"
        " min-height: 24px; }"
        "QScrollBar::handle:vertical:hover { background: #6e7d5a; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // setTextColor sets the current format's foreground, so text typed into an empty control
    // starts with an explicit white.
    setTextColor(Qt::white);
}

void TBriefingEdit::SetMode(bool editable) {
    setReadOnly(!editable);
    // The read-only flag and the size change together, and this font replaces the one set in the
    // constructor.
    setFont(PointFont(TFace::Arial, editable ? 11 : 8, true));
}

void TBriefingEdit::StyleSelection(TTextStyle style) {
    const QTextCursor selection = textCursor();
    // Without a selection the style is for what is typed next, as in any rich-text editor.
    if (!selection.hasSelection()) {
        TStyledChar typed;
        const QTextCharFormat current = currentCharFormat();
        // The typed style goes through ApplyTextStyle on a one-character text, so the same rules
        // apply as for a selection; {0, 0} to {0, 1} covers exactly that character.
        typed.Colour = current.foreground().style() == Qt::NoBrush
                           ? TBriefColour::White
                           : BriefColourOf(current.foreground().color());
        typed.Underline = current.fontUnderline();
        TStyledText one{{{typed}}};
        ApplyTextStyle(one, {0, 0}, {0, 1}, style);
        setCurrentCharFormat(FormatOf(one.Lines[0][0]));
        return;
    }
    // Anchor and position are kept apart so that the restored selection has the same direction.
    const int anchor = selection.anchor(), position = selection.position();
    const int scroll = verticalScrollBar()->value();

    // The whole document is rebuilt from the restyled text instead of being formatted in place, so
    // its content stays a styled text; InsertStyledText's edit block makes this one undo step.
    TStyledText text = Text();
    ApplyTextStyle(text, PosOf(*document(), anchor), PosOf(*document(), position), style);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    InsertStyledText(all, text);

    QTextCursor restored(document());
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less, and the min keeps either end inside the rebuilt text.
    restored.setPosition(std::min(anchor, document()->characterCount() - 1));
    restored.setPosition(std::min(position, document()->characterCount() - 1),
                         QTextCursor::KeepAnchor);
    setTextCursor(restored);
    // Replacing the whole content moves the view, so the saved scroll value is put back last.
    verticalScrollBar()->setValue(scroll);
}

void TBriefingEdit::insertFromMimeData(const QMimeData* source) {
    if (!source) return;
    // The clipboard content is parsed into a scratch document first, so only what StyledTextOf
    // keeps reaches the control.
    QTextDocument pasted;
    // HTML is preferred over plain text; with neither one, nothing is inserted.
    if (source->hasHtml())
        pasted.setHtml(source->html());
    else if (source->hasText())
        pasted.setPlainText(source->text());
    else
        return;
    QTextCursor cursor = textCursor();
    InsertStyledText(cursor, StyledTextOf(pasted));
    // The cursor, now at the end of the insertion, is handed back so that typing continues there.
    setTextCursor(cursor);
}
