#pragma once

class TMain;
class Document;

// Creates the editor's other windows once, in a fixed order after the main window, and
// registers them in the main window's TEditorWindows. Tests call it too.
void CreateEditorWindows(TMain& main, Document& document);
