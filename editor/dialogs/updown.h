#pragma once

#include <QToolButton>
#include <QWidget>

// An up-down control: two stacked arrow buttons. It reports each click with its direction
// and keeps a position within its range, wrapping or stopping at the ends. With the keyboard
// focus the Up and Down keys click it.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(const QString& name, const QString& caption, QWidget* parent, int minimum = -20000,
            int maximum = 20000, bool wrap = true);

    int Position() const { return FPosition; }
    void SetPosition(int position);
    void Step(bool up);
    int Tag = 0;

    QToolButton* Up;
    QToolButton* Down;

signals:
    void Click(bool up);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FMinimum;
    int FMaximum;
    bool FWrap;
    int FPosition = 0;
};
