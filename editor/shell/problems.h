#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "files/missioncheck.h"

class QLabel;
class QListWidget;
class QPushButton;

// A count with its word, "1 error" or "2 errors".
QString Counted(int count, const QString& word);

// The modeless "Problems" window: every finding of the mission check, errors first in the
// rules' order. Enter or a double click on a row goes to the object it names.
class TProblems : public QDialog {
    Q_OBJECT
public:
    explicit TProblems(QWidget* parent = nullptr);

    // The findings of the document as it stands.
    std::function<std::vector<TFinding>()> Findings;
    // Selects the object and centres the map on it.
    std::function<void(const TFindingObject&)> GoTo;

    // Lists the findings again, keeping the current row where it can.
    void Refresh();
    void ShowProblems();
    // What Enter or a double click on a row does.
    void ProblemListActivated(int row);

    QLabel* Summary;
    QListWidget* ProblemList;
    QPushButton* CloseButton;
    std::vector<TFinding> Shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
