#pragma once

#include <QImage>

#include "widgets/dialogframe.h"

// The 400 x 300 key of the map symbols, painted from the symbol lists themselves so that it
// always shows what the map draws.
QImage LegendPicture();

// The symbol legend, shown modally from the command panel.
class TLegend : public TDialogFrame {
    Q_OBJECT
public:
    explicit TLegend(QWidget* parent = nullptr);

    // Places the legend over the map of the main window (its left edge leftFrame + 10 pixels
    // right of the window's, its top topFrame + 44 pixels below) and shows it modally.
    int ShowOver(const QWidget* mainWindow, int leftFrame, int topFrame);

    TCommandPanel* Panel1;
    QLabel* Picture;
};
