#pragma once

#include <QString>

#include <functional>

class Document;
class TMain;

// The mission check's windows: the Problems window (Check, F7), the question before a save
// writes a mission with errors, and the printable mission card (Card).
void CreateCheckWindows(TMain& main, Document& document);

// Asks where the mission card goes; the empty text cancels. Tests replace it.
using TCardFileAnswerer = std::function<QString(const QString& suggested)>;
void SetCardFileAnswerer(TCardFileAnswerer answerer);

// The question before a save that would write error-kind findings.
QString SaveGuardText(int errors);
