#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>

#include "dialogs/newworldview.h"
#include "dialogs/updown.h"
#include "document/document.h"
#include "widgets/dialogframe.h"

class TFailures;
class TCompletions;

// Fills the 4-connected area of the colour found at the seed with the new colour.
void FloodFill(QImage& image, QPoint seed, QColor colour);
// The allegiance picture of the committed artwork, as loaded (200 x 200).
const QImage& AllegianceArtwork();
// The artwork with each nation on the map filled in its side's colour. Starts from the
// artwork every time: a fill over an earlier fill would run into a neighbour of that colour.
QImage ColouredAllegiance(const QImage& artwork, const std::array<int32_t, NationCount>& sides);

// The picture of the nations: reports where it was clicked and where the mouse is. From the
// keyboard, the arrow keys step through the nations on it and Space clicks the one reached.
class TAllegiance : public QAbstractButton {
    Q_OBJECT
public:
    explicit TAllegiance(QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }

signals:
    void ClickedAt(QPoint at);
    void HoveredAt(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QImage FPicture;
    int FKeyNation = -1; // the nation reached with the arrow keys
};

// A nation outside the map: a panel in its side's colour.
class TNationPanel : public TCommandPanel {
    Q_OBJECT
public:
    TNationPanel(const QString& caption, int nation, QWidget* parent);
    void SetSide(int side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FSide = 2;
};

// Creates a new world (sides, start time, player nation, single or multiplayer) or changes
// the start time of the current one. Changes stay in the dialog until " OK".
class TNewWorld : public TDialogFrame {
    Q_OBJECT
public:
    explicit TNewWorld(Document& document, QWidget* parent = nullptr);

    // Prepares the dialog for the mode, refreshes and shows it modally.
    int ShowWorld(bool editMode);
    // Everything ShowWorld does before it shows the dialog.
    void Prepare(bool editMode);
    void Refresh();

    void AllegianceMouseUp(QPoint at);
    void AllegianceMouseMove(QPoint at);
    void Panel5Click(int nation);
    void TimeOfDayChange(int item);
    void HoursClick(const TUpDown* upDown, bool up);
    void DateChange(QDate date);
    void Panel4Click();
    void Panel11Click();
    void Panel2Click();

    TNewWorldState State;

    QLineEdit* Time;
    TUpDown* Hours;
    TUpDown* Minutes;
    TUpDown* Seconds;
    QComboBox* TimeOfDay;
    QDateEdit* Date;
    TAllegiance* Allegiance;
    QLabel* CountryLabel;
    std::array<TNationPanel*, 5> NationPanels{}; // Panel5 .. Panel9
    QComboBox* PlayerNation;
    QCheckBox* Multiplayer;
    TCommandPanel* Panel1;
    TCommandPanel* Panel11;
    TCommandPanel* Panel2;
    TCommandPanel* Panel4;

    TFailures* Failures = nullptr;
    TCompletions* Completions = nullptr;
    // Repaints the main window after " OK".
    std::function<void()> Repaint;
    // Presets the load/save form for the new world.
    std::function<void(const TImportPreset&)> PresetImport;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowDate();

    Document& Doc;
};
