#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class QPainter;

// The bold 11-pixel face of field labels and of the message box.
QFont LabelFont();
// The bold 13-pixel face of command panel captions.
QFont CommandFont();

// A coloured command panel of the dialogs' left column (" OK", " Cancel", ...). A button, so
// that it acts on release over it, takes the keyboard focus (Space) and is found by its caption.
class TCommandPanel : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 85;
    static constexpr int PanelHeight = 25;

    TCommandPanel(const QString& caption, QWidget* parent);
    // Keeps the accessible name equal to the caption.
    void setText(const QString& caption);
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool FHot = false;
};

// A row of a list-like choice: a 15-pixel panel whose Tag is its slot number.
class TSlotPanel : public TCommandPanel {
    Q_OBJECT
public:
    static constexpr int RowHeight = 15;
    TSlotPanel(int slot, int width, QWidget* parent);
};

// The 5 x 11 marker that shows the current row, placed 2 pixels inside it.
class TSlotMarker : public QWidget {
    Q_OBJECT
public:
    explicit TSlotMarker(QWidget* parent);
    void PlaceOn(const QWidget* row);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws a dialog title reading upwards into a header of the given height: the first word from
// the left edge, a second one as a second column 35 pixels further right.
void DrawHeaderTitle(QPainter& painter, int headerHeight, const QStringList& words);

// The title column under the command panels. A click on it closes most dialogs.
class THeader : public QWidget {
    Q_OBJECT
public:
    explicit THeader(QWidget* parent);
    void SetTitle(const QStringList& words);
    const QStringList& Title() const { return FTitle; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList FTitle;
};

// What every dialog shares: a tool window with a blank caption, the 85-pixel left column with
// command panels at y = 0, 26, 52, 78 and the Header filling the rest of it.
class TDialogFrame : public QDialog {
    Q_OBJECT
public:
    static constexpr int ColumnWidth = 85;
    static constexpr int ContentLeft = 90;

    TDialogFrame(const QStringList& title, int clientWidth, int clientHeight,
                 QWidget* parent = nullptr);

    // The next command panel in the left column.
    TCommandPanel* AddCommand(const QString& caption);
    // A field label in the label font at a place of the content area.
    QLabel* AddLabel(const QString& text, int x, int y);

    THeader* Header;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Puts the Header under the command panels; a dialog with another layout places it itself.
    virtual void PlaceHeader();

private:
    int FCommands = 0;
};
