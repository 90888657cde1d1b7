#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

// What a user's choice in a drop-down list does: the item becomes current and the box reports
// it as activated, which runs the dialog's change handler.
inline bool Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0) return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
}

inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

inline void ClickTimes(QWidget* widget, int times) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(widget, Qt::LeftButton);
}
