#pragma once

#include <QLineEdit>
#include <QTreeWidget>

#include <functional>
#include <vector>

#include "document/objectlist.h"
#include "map/pickrec.h"
#include "widgets/dialogframe.h"

// The Find window: every flight and ground group of the document, one row each, filtered as
// the user types; Enter or a double click goes to the object on the map and closes the window.
class TFind : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFind(const Document& document, QWidget* parent = nullptr);

    // Shows the window with the filter text selected, so that typing replaces it.
    void Open();
    // Lists the document again, keeping the filter and, where it still exists, the current row.
    void Relist();
    // Shows the rows that match the filter text.
    void FilterChange();
    // Goes to the current row's object and closes; nothing when no row is current.
    void GoClick();

    // Selects and shows an object on the map (kind, mission and slot of its pick record).
    std::function<void(const TPickRec&)> GoTo;

    QLineEdit* FindText;
    QTreeWidget* FindList;
    TCommandPanel* GoButton;
    TCommandPanel* CloseButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitColumns();

    const Document& Doc;
    std::vector<TObjectRow> Rows;
};
