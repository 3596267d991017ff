#pragma once
// Widgets need an application object; tests that make widgets call this first.

#include <QApplication>
#include <QCoreApplication>

inline bool EnsureWidgetApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
