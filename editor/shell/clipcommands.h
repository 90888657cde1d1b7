#pragma once

#include <QObject>

#include <string>

#include "document/clip.h"

class TMain;

// Copy, paste and duplicate of the selected flights and ground groups on the main window's keys
// (Ctrl+C, Ctrl+V, Ctrl+D), through the system clipboard, so another running editor can paste
// them too. The rules live in the core (PasteClip); this applies them and reports.
class TClipCommands : public QObject {
    Q_OBJECT
public:
    TClipCommands(TMain& main, Document& document);

    void Copy();
    // At the mouse when it is over the map, else next to the originals.
    void Paste();
    void Duplicate();

private:
    void Apply(const TClip& clip, TPastePlace place, const std::string& verb);
    // The map point under the mouse; no point when the mouse is off the map.
    TPastePlace MousePlace() const;
    void Report(const QString& text);

    TMain& Main;
    Document& Doc;
};
