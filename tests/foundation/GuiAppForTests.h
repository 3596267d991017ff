#pragma once
// Fonts and painters need a GUI application object; tests that use them call this first.

#include <QCoreApplication>
#include <QGuiApplication>

inline bool EnsureGuiApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QGuiApplication(argc, argv);
    }
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
