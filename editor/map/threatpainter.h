#pragma once

#include <QPainter>

#include "document/document.h"
#include "map/mappainter.h"
#include "map/mapviewmodel.h"

// The threat rings over the map: each side's engagement rings filled translucent in the side's
// colour and drawn as one outline where they overlap, and from zoom 8 on the detection rings
// dashed. The rings stand where their groups are at the state's clock time while the clock is
// on, else at the groups' first waypoints.
void PaintThreatRings(QPainter& painter, const Document& document, const TMapViewModel& view,
                      const TMapPaintState& state);

// The zoom from which the detection rings show.
inline constexpr double DetectionRingZoom = 8;
