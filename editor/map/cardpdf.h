#pragma once

#include <QImage>
#include <QString>

#include "document/document.h"
#include "files/briefing.h"
#include "files/missioncard.h"
#include "map/mapart.h"
#include "map/mapviewmodel.h"

enum class TCardPaper { A4, Letter };

// Writes the mission card as a PDF: page 1 the map cut with the flight's route and targets and
// its waypoint table, then the briefing in its colours. The texts are real text. Returns the
// empty text, or why the file could not be written.
QString WriteCardPdf(const Document& doc, const TStyledText& briefing, const TMissionCard& card,
                     TCardPaper paper, const QString& file);

// The view the card's map image is drawn with: the card's cut, square, filling the image.
TMapViewModel CardMapView(const TMissionCard& card);
// The card's map: the cut drawn as the editor draws the flight selected, without the editing
// aids (leg midpoint markers, waypoint numbers), its targets ringed.
QImage CardMapImage(const Document& doc, const TMissionCard& card, const TMapArt& art);
