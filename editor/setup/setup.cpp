/*
 * The setup dialog shows the game folder and lets the user change it by picking the game program
 * in a file dialog, keeping the settings file in step with the main window. Settings are read when
 * it is built, and written when it opens and on OK; with an empty ini path they live only in
 * memory. FirstActivation runs first: it clears stray files, opens the dialog in first-start mode
 * when the settings are not valid, and then recovers the game folder. The folder text is held by
 * the main shell, and the line edit passes each change on to it.
 */
#include "setup/setup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

#include "files/commitrecord.h"
#include "files/gamepaths.h"
#include "map/editorshell.h"
#include "setup/gamefolder.h"
#include "widgets/mess.h"

namespace {
const QStringList FirstStartTitle = {QStringLiteral("First Time"), QStringLiteral("Setup")};
const QStringList SetupTitle = {QStringLiteral("Setup")};

// Returns an empty string when the dialog is cancelled or nothing is selected. An empty start
// folder falls back to the current directory.
QString DefaultChooseProgram(QWidget* parent, const QString& startFolder) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    dialog.setNameFilter(QStringLiteral("ORV Game (%1)").arg(QLatin1String(GameProgram)));
    dialog.selectFile(QLatin1String(GameProgram));
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

TSetup::TSetup(TEditorShell& main, const QString& iniPath, QWidget* parent)
    : TDialogFrame(SetupTitle, ClientWidth, ClientHeight, parent), Main(main), FIniPath(iniPath) {
    setObjectName(QStringLiteral("TSetup"));
    Panel2 = AddCommand(QStringLiteral(" OK"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = AddCommand(QStringLiteral(" Cancel"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Header->setObjectName(QStringLiteral("Header"));

    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setPixmap(QPixmap(QStringLiteral(":/skin/Credit0.png")));
    Picture->setGeometry(ContentLeft + 8, 24, 320, 120);

    LocationLabel = AddLabel(QStringLiteral("Location of Game"), ContentLeft + 2, 168);
    GameFolder = new QLineEdit(this);
    GameFolder->setObjectName(QStringLiteral("GameFolder"));
    GameFolder->setAccessibleName(QStringLiteral("Location of Game"));
    GameFolder->setReadOnly(true);
    GameFolder->setGeometry(ContentLeft + 2, 186, ClientWidth - ContentLeft - 88, 22);
    LocationLabel->setBuddy(GameFolder);

    SpeedButton1 = new QPushButton(QStringLiteral("Browse"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAccessibleName(QStringLiteral("Browse"));
    SpeedButton1->setGeometry(ClientWidth - 80, 185, 74, 24);
    SpeedButton1->setAutoDefault(false);

    // Tab goes Browse, OK, Cancel, then the read-only folder field.
    setTabOrder(SpeedButton1, Panel2);
    setTabOrder(Panel2, Panel1);
    setTabOrder(Panel1, GameFolder);

    // The main window decides from it whether the game can be launched.
    connect(GameFolder, &QLineEdit::textChanged, this, [this](const QString& text) {
        Main.SetGameFolderText(text);
        Main.RefreshPanel();
    });
    // ChooseProgram can be replaced, so SpeedButton1Click checks it before calling it.
    ChooseProgram = [this](const QString& start) { return DefaultChooseProgram(this, start); };
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TSetup::SpeedButton1Click);
    connect(Panel2, &QAbstractButton::clicked, this, &TSetup::Panel2Click);
    connect(Panel1, &QAbstractButton::clicked, this, &TSetup::Panel1Click);
    // Clicking the header cancels, like the Cancel button.
    connect(Header, &THeader::clicked, this, &TSetup::Panel1Click);

    ReadSettings();
}

// Reads from the shell, not the line edit; the textChanged handler keeps the two equal.
QString TSetup::Folder() const {
    return Main.GameFolderText();
}

int TSetup::Ask(const QString& text, int buttons) {
    TMess& mess = Main.MessBox();
    // The box is parented on the dialog while it shows, else on the main window, so messages from
    // FirstActivation before the dialog opens still have a parent.
    return mess.Prompt(isVisible() ? static_cast<QWidget*>(this) : &Main.Window(), text, buttons);
}

bool TSetup::ReadSettings() {
    // Reports valid, so FirstActivation never opens the first-start dialog without a settings
    // file.
    if (FIniPath.isEmpty()) return true; // settings kept in memory only
    const TMainSettings settings = ReadMainSettings(FIniPath);
    GameFolder->setText(settings.GameFolder);
    Main.ApplySettings(settings);
    return settings.Valid;
}

bool TSetup::WriteSettings() {
    TMainSettings settings = Main.CurrentSettings();
    settings.GameFolder = Folder();
    if (FIniPath.isEmpty()) return true;
    const QString message = WriteMainSettings(FIniPath, settings);
    // An empty message means the file was written; otherwise the message is shown and false
    // returned.
    if (message.isEmpty()) return true;
    Ask(message, 1);
    return false;
}

void TSetup::OpenSetup(bool firstStart) {
    FirstStart = firstStart;
    GameFolder->setText(Main.GameFolderText());
    Header->SetTitle(firstStart ? FirstStartTitle : SetupTitle);
    // The current settings are stored before the dialog runs, so they are written even if the user
    // cancels.
    WriteSettings();
    move(Main.FormPosition());
    // Enter presses the focused button: Browse when there is no game folder yet, else OK.
    if (firstStart)
        SpeedButton1->setFocus();
    else
        Panel2->setFocus();
    exec();
}

void TSetup::FirstActivation() {
    // What a crash left of a replaced settings file or recovery copy.
    if (!FIniPath.isEmpty()) RemoveStrayFiles(QFileInfo(FIniPath).absolutePath().toStdString());
    // Invalid settings open the first-start dialog; writing and then reading back makes the main
    // window apply what was chosen, since ReadSettings calls ApplySettings.
    if (!ReadSettings()) {
        OpenSetup(true);
        WriteSettings();
        ReadSettings();
    }
    OpenGameFolder();
}

void TSetup::OpenGameFolder() {
    const std::string game = Folder().toStdString();
    if (game.empty()) return;
    // The returned text is what a recovery of an interrupted save did; empty when there was
    // nothing to recover.
    const std::string told = RecoverGameFolder(GameRoot(game));
    if (!told.empty()) Ask(QString::fromStdString(told), 1);
}

void TSetup::SpeedButton1Click() {
    const QString picked = ChooseProgram ? ChooseProgram(GameFolder->text()) : QString();
    if (picked.isEmpty()) return;
    // setText fires textChanged, which updates the shell before OpenGameFolder reads Folder(); the
    // order matters.
    GameFolder->setText(QString::fromStdString(GameFolderOfProgram(picked.toStdString())));
    OpenGameFolder();
    const std::filesystem::path game = GameRoot(GameFolder->text().toStdString());
    if (MissingRequirements(game).empty()) return;
    // Any answer but 1 declines, and the user is told add-ons will not run.
    if (Ask(QStringLiteral("VORKA needs to create som folders and files. Add-ons will not work "
                           "without these."),
            3) != 1) {
        Ask(QStringLiteral("You will not be able to run add-ons with ORV"), 1);
        return;
    }
    const TPrepareResult prepared = PrepareGameFolder(game);
    // Each message from preparing the folder is shown in its own box.
    for (const std::string& message : prepared.Messages) Ask(QString::fromStdString(message), 1);
}

void TSetup::Panel2Click() {
    WriteSettings();
    accept();
}

void TSetup::Panel1Click() {
    QDialog::reject();
}

// Escape and closing the window go through Panel1Click.
void TSetup::reject() {
    Panel1Click();
}

void TSetup::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter is handled here: on a widget that is not a button it acts as OK, saving the settings;
    // on a button it clicks that button.
    if (enter && !qobject_cast<QAbstractButton*>(focusWidget())) {
        Panel2Click();
        return;
    }
    if (enter) {
        static_cast<QAbstractButton*>(focusWidget())->click();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
