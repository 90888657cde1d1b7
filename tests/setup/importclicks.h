#pragma once

#include <QTest>

#include "setup/import.h"

// Clicks (or double-clicks) a row of the load/save form's list, as the user does.
inline void ClickEntry(TImport* form, int row, bool twice = false) {
    QWidget* view = form->AvailMissions->viewport();
    const QPoint at = form->AvailMissions->visualItemRect(form->AvailMissions->item(row)).center();
    if (twice)
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
}
