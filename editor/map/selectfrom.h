#pragma once

#include <QStringList>

#include <functional>
#include <vector>

#include "widgets/dialogframe.h"

// The choice window: lists the descriptions of the objects under the mouse when a click or a
// drop hit several, with a mark on those that are selected. Modal; created once and reused.
class TSelectFrom : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int RowGap = 17;

    explicit TSelectFrom(QWidget* parent = nullptr);

    // Fills the list, places the window at the screen point (kept on the screen) and runs it.
    // Returns the chosen entry, or -1 when the user cancels.
    int Choose(int x, int y, const QStringList& entries, const std::vector<bool>& marked,
               const QString& caption);
    // Everything Choose does before it waits for the user.
    void Prepare(int x, int y, const QStringList& entries, const std::vector<bool>& marked,
                 const QString& caption);

    // Tests script the choice: while an answerer is set, Choose prepares the window as usual
    // but returns the answerer's entry (-1 cancels) instead of waiting for the user.
    using TAnswerer = std::function<int(const QStringList& entries, const QString& caption)>;
    static void SetAnswerer(TAnswerer answerer);
    static const TAnswerer& Answerer();

    TCommandPanel* SelectButton;
    TCommandPanel* CancelButton;
    std::vector<TSlotPanel*> Entries;
    std::vector<TSlotMarker*> Markers;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Place();
    QPoint FOpenAt;
    int FocusedEntry() const;
    int FCurrent = -1;
};
