#pragma once

#include <QAbstractButton>
#include <QProxyStyle>

// A button of the main window's command panels in the skin's look: raised olive, lit under
// the mouse, sunken with an amber caption while pressed or held down, dimmed when disabled.
class TPanelButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 24;

    TPanelButton(const QString& name, const QString& caption, QWidget* parent);
    // Keeps the accessible name equal to the caption.
    void SetCaption(const QString& caption);
    QSize sizeHint() const override { return {ButtonWidth, ButtonHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool Hot = false;
    bool KeyFocus = false; // the focus came from the keyboard, so it is shown
};

// The sunken olive well that holds a group of command panel buttons.
class TPanelWell : public QWidget {
    Q_OBJECT
public:
    TPanelWell(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The main window's hint timing: a hint shows after 500 ms (and stays 5 s, the buttons' own
// duration). Set on the buttons that carry hints.
class THintStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int WakeUpMs = 500;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
