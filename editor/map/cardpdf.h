#pragma once

#include <QString>

#include "document/document.h"
#include "files/briefing.h"
#include "files/missioncard.h"

enum class TCardPaper { A4, Letter };

// Writes the mission card as a PDF: page 1 the map cut with the flight's route and targets and
// its waypoint table, then the briefing in its colours. The texts are real text. Returns the
// empty text, or why the file could not be written.
QString WriteCardPdf(const Document& doc, const TStyledText& briefing, const TMissionCard& card,
                     TCardPaper paper, const QString& file);
