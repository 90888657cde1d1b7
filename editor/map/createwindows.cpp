#include "map/createwindows.h"

#include "map/mainwindow.h"

void CreateEditorWindows(TMain& main, Document& document) {
    // Each window registers itself here, in the order of creation.
    (void)main;
    (void)document;
}
