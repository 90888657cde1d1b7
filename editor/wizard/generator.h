#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QProgressBar>

#include <array>
#include <functional>
#include <random>
#include <string>

#include "files/missionfiles.h"
#include "widgets/dialogframe.h"
#include "widgets/objects.h"
#include "wizard/wizardlogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TEditorShell;
class TMess;
class Document;

// A progress bar used as a slider: the mouse drags its position, the arrow keys step it.
class TWizardSlider : public QProgressBar {
    Q_OBJECT
public:
    TWizardSlider(int minimum, int maximum, QWidget* parent);
    bool Dragging = false;

signals:
    void Moved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFromMouse(int x);
};

// A picture that acts as a button (the combat kinds, the mission kinds, the airfields).
class TWizardImage : public QAbstractButton {
    Q_OBJECT
public:
    TWizardImage(int tag, QSize size, QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }
    int Tag;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
};

// The Combat Wizard: five pages of questions, then one of the two libraries composes a mission
// into the game folder's wizard folder and the editor loads it.
class TGenerator : public TDialogFrame {
    Q_OBJECT
public:
    explicit TGenerator(Document& document, QWidget* parent = nullptr);

    // Starts on page 0 with the previous run's settings and shows the wizard modally. Returns 1
    // after a generation (Loaded then holds the load's briefing and view), else 0.
    int Run();
    // Whether the briefing should be shown after the run, whatever its result: the ticked box of
    // the chosen kind.
    bool WantsBriefing() const;

    // Where the game folder comes from, read when a generation starts.
    std::function<std::string()> GameFolder;
    // The folder both libraries are loaded from: the program's own.
    QString LibraryFolder;
    // Prepares the load/save form so that a later save goes to the right slot.
    std::function<void(const TImportPreset&)> PrepareImport;
    TMess* MessBox = nullptr;

    TWizardState State;
    TLoadResult Loaded;

    QStackedWidget* Level;
    QPushButton* Previous;
    QPushButton* Next;
    std::array<TWizardImage*, 3> MissionType{};
    std::array<QLabel*, 3> MissionTypeLabel{};
    TWizardSlider* A2AComplexity;
    TWizardSlider* A2ADifficulty;
    TWizardSlider* Proximity;
    QRadioButton* GunsOnly;
    QRadioButton* Missiles;
    QRadioButton* RandomLoadout;
    QCheckBox* RandomMission;
    QCheckBox* UFO;
    QCheckBox* Brief1;
    std::array<TWizardImage*, 9> Strike{};
    std::array<QLabel*, 9> StrikeLabel{};
    TWizardSlider* Complexity;
    TWizardSlider* Difficulty;
    QCheckBox* IncludeAwacs;
    QCheckBox* IncludeFailures;
    QCheckBox* StartInAir;
    QCheckBox* Multiplay;
    QCheckBox* Brief2;
    QRadioButton* FlyAsLead;
    QRadioButton* FlyAsWingman;
    QRadioButton* FlyAsAwacs;
    QComboBox* TimeOfDay;
    std::array<TWizardImage*, WizardAirfields> AF{};
    std::array<QRadioButton*, WizardAirfields> Home{};
    QLabel* Panel1;
    QLabel* Panel2;

    // The handlers, named as the controls' events.
    void NextClick();
    void PreviousClick();
    void MissionTypeClick(int kind);
    void StrikeClick(int image);
    void AFClick(int airfield);
    void HomeClick(int airfield);
    void Refresh();

protected:
    void PlaceHeader() override;

private:
    QWidget* MissionTypePage();
    QWidget* Air2AirPage();
    QWidget* TargetPage();
    QWidget* DifficultyPage();
    QWidget* BasesPage();
    TWizardSlider* AddSlider(QWidget* page, const QString& caption, int minimum, int maximum,
                             const QString& low, const QString& high, int y);
    // The controls' values into the state, before a rule runs.
    void Collect();
    bool Generate(TWizardAction action);
    void Tell(const QString& text);
    static void QUARLEN_CALL InfoBox(const char* first, const char* second);

    Document& Doc;
    TImageList KindImages;
    TImageList StrikePictures;
    TImageList AirfieldPictures;
    std::mt19937 Random;
    bool Refreshing = false;
};

// The main window's Combat Wizard command: places the wizard, runs it and shows what it made.
void RunCombatWizard(TEditorShell& main, TGenerator& wizard);
