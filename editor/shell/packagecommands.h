#pragma once

#include <QString>

#include <functional>

class Document;
class TMain;

// The File page's Export and Install: a mission as one package file, and a package file
// installed into the game folder (also by a drop on the window and from the command line).
void CreatePackageCommands(TMain& main, Document& document);

// Asks for the package file to write (exporting) or to read; the empty text cancels. Tests
// replace it.
using TPackageFileAnswerer = std::function<QString(bool exporting, const QString& suggested)>;
void SetPackageFileAnswerer(TPackageFileAnswerer answerer);

// True for a file name that names a package, as a drop or the command line gives it.
bool IsPackageFile(const QString& file);
