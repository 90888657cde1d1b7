#include "map/createwindows.h"

#include <QDir>

#include "dialogs/legend.h"
#include "map/mainsettings.h"
#include "map/mainwindow.h"
#include "map/search.h"
#include "map/selectfrom.h"
#include "wizard/generator.h"

namespace {

// The game folder as the settings file holds it now.
std::string CurrentGameFolder() {
    return ReadMainSettings(QDir::current().filePath(QStringLiteral("VORKA.INI")))
        .GameFolder.toStdString();
}

} // namespace

void CreateEditorWindows(TMain& main, Document& document) {
    // Each window registers itself here, in the order of creation.
    auto* wizard = new TGenerator(document, &main);
    wizard->MessBox = main.Mess;
    wizard->GameFolder = CurrentGameFolder;
    main.Windows.OpenWizard = [&main, wizard] { RunCombatWizard(main, *wizard); };
    main.Legend = new TLegend(&main);
    auto* search = new TSearch(document, &main);
    search->SelectFrom = new TSelectFrom(&main);
    search->MessBox = main.Mess;
    search->Owner = &main;
    main.Windows.Search = search;
}
