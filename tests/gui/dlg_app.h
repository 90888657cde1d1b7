#pragma once

#include <QApplication>

// The widget tests share one application object; whichever test runs first creates it.
inline void EnsureGuiApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
