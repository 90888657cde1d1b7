#pragma once

#include <QApplication>

// The widgets and fonts need one application object for the whole test program; whichever
// test comes first creates it, and it lives until the program ends.
inline void EnsureMapTestApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// As the first member of a fixture: the application exists before any picture member.
struct TMapTestAppGuard {
    TMapTestAppGuard() { EnsureMapTestApp(); }
};
