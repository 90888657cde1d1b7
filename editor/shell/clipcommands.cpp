/*
 * Binds Ctrl+C, Ctrl+V and Ctrl+D on the main window to copy, paste and duplicate of the
 * selection. Copy puts the clip on the clipboard in two forms, the editor's own bytes and text;
 * Paste prefers the bytes and falls back to the text. Paste and Duplicate both end in Apply, which
 * closes any pending history step, runs PasteClip, records a new step and reports the result
 * through Main.Mouse's note.
 */
#include "shell/clipcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QShortcut>

#include <algorithm>

#include "files/clipforms.h"
#include "map/picking.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"

TClipCommands::TClipCommands(TMain& main, Document& document)
    : QObject(&main), Main(main), Doc(document) {
    const auto bind = [this](QKeyCombination keys, void (TClipCommands::*command)()) {
        // Each shortcut is parented to the main window, which owns and deletes it.
        auto* shortcut = new QShortcut(QKeySequence(keys), &Main);
        // Only while the main window is active: a dialog's fields keep their own keys.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    bind(Qt::CTRL | Qt::Key_C, &TClipCommands::Copy);
    bind(Qt::CTRL | Qt::Key_V, &TClipCommands::Paste);
    bind(Qt::CTRL | Qt::Key_D, &TClipCommands::Duplicate);
}

void TClipCommands::Report(const QString& text) {
    Main.Mouse.Note(QLatin1Char(' ') + text);
}

void TClipCommands::Copy() {
    // CopySelection gathers the selected flights and groups, and an empty clip means nothing is
    // selected.
    const TClip clip = CopySelection(Doc);
    if (clip.Empty()) {
        Report(QStringLiteral("Nothing selected to copy"));
        return;
    }
    // The clipboard takes ownership of the mime data once setMimeData is called.
    auto* data = new QMimeData;
    const std::string bytes = ClipBytes(clip);
    // The byte form carries the whole clip for another editor, and the text form is there for any
    // other program.
    data->setData(QString::fromLatin1(ClipMediaType),
                  QByteArray(bytes.data(), qsizetype(bytes.size())));
    data->setText(QString::fromLatin1(ClipText(clip, Doc)));
    QGuiApplication::clipboard()->setMimeData(data);
    Report(QStringLiteral("Copied ") +
           QString::fromStdString(ClipObjectsText(clip.FlightCount(), clip.GroupCount())));
}

void TClipCommands::Paste() {
    TClip clip;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString media = QString::fromLatin1(ClipMediaType);
    bool read = false;
    // If the byte form is missing or fails to parse, read stays false and the text form is tried.
    if (data && data->hasFormat(media)) {
        const QByteArray bytes = data->data(media);
        read = ClipFromBytes(std::string_view(bytes.constData(), size_t(bytes.size())), clip);
    }
    // Another build of the editor, or any program, leaves only the text.
    if (!read && data && data->hasText()) {
        // toLatin1 turns characters outside Latin-1 into '?'.
        const std::string why = ClipFromText(data->text().toLatin1().toStdString(), clip);
        // Text that does not parse as a clip stops the paste and shows the reason.
        if (!why.empty()) {
            Main.Prompt(QStringLiteral("Nothing pasted:|n ") + QString::fromStdString(why));
            return;
        }
    }
    // When neither form was read, the clip goes to Apply as it stands, and PasteClip's result
    // decides the outcome.
    Apply(clip, MousePlace(), "paste");
}

void TClipCommands::Duplicate() {
    const TClip clip = CopySelection(Doc);
    if (clip.Empty()) {
        Report(QStringLiteral("Nothing selected to duplicate"));
        return;
    }
    // The default place has no point, so the copies go next to the originals.
    Apply(clip, TPastePlace{}, "duplication");
}

void TClipCommands::Apply(const TClip& clip, TPastePlace place, const std::string& verb) {
    TEditHistory* history = Main.Windows.History;
    // An edit still pending stays a step of its own.
    if (history) history->Check();
    // A take-off or landing lands on an airfield that a drop there would take.
    place.Reach = PickRadius(Main.Map->Model.Zoom);
    const TPasteResult result = PasteClip(Doc, clip, place);
    // A refused paste is shown as a prompt and records no history step.
    if (!result.Ok) {
        Main.Prompt(QString::fromStdString(result.Message));
        return;
    }
    const std::string objects = ClipObjectsText(result.Flights, result.Groups);
    // The step label joins the verb and the objects' text, as "paste of " followed by
    // ClipObjectsText's wording.
    if (history) history->RecordStep(verb + " of " + objects);
    QString text = QString::fromLatin1(verb == "paste" ? "Pasted " : "Duplicated ") +
                   QString::fromStdString(objects);
    // One cleared target adds ", 1 target cleared", and three add ", 3 targets cleared".
    if (result.ClearedTargets > 0)
        text += QStringLiteral(", %1 target%2 cleared")
                    .arg(result.ClearedTargets)
                    .arg(result.ClearedTargets == 1 ? "" : "s");
    if (!result.Airfields.empty())
        text += QStringLiteral(", ") +
                QString::fromLatin1(AirfieldSettleText(result.Airfields).c_str());
    Report(text);
    // A repaint and a panel refresh show the new objects.
    Main.Invalidate();
    Main.RefreshPanel();
}

TPastePlace TClipCommands::MousePlace() const {
    const QPoint global = QCursor::pos();
    const QPoint at = Main.mapFromGlobal(global);
    const QRect viewport = TMain::ViewportFor(Main.size());
    // A hidden main window or a mouse outside the viewport gives the empty place, so the paste
    // goes next to the originals.
    if (!Main.isVisible() || !viewport.contains(at)) return {};
    // Another window over the map hides it from the mouse.
    if (const QWidget* under = QApplication::widgetAt(global); under && under->window() != &Main)
        return {};
    const TMapViewModel& model = Main.Map->Model;
    // The mouse point is taken relative to the viewport's top-left corner before the model
    // converts it to map units.
    const double x = model.ScreenToMapX(at.x() - viewport.left());
    const double y = model.ScreenToMapY(at.y() - viewport.top());
    // Clamping to 0..MapUnits keeps a point at the map's edge inside the map; the leading true
    // marks a point as given, unlike the default place.
    return {true, static_cast<int32_t>(std::clamp(x, 0.0, double(MapUnits))),
            static_cast<int32_t>(std::clamp(y, 0.0, double(MapUnits)))};
}
