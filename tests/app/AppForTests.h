#pragma once
// Widgets need an application object; tests that make widgets call this first.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline bool EnsureWidgetApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// A main window's program folder for one test: widgets exist, ADir is the base folder and holds the
// default options, so the window starts as on any run but the first. BaseFolder_Clear undoes it.
inline void UseTemporaryProgramFolder(const QTemporaryDir &ADir) {
    ASSERT_TRUE(EnsureWidgetApplication());
    ASSERT_TRUE(ADir.isValid());
    BaseFolder_Set(ADir.path());
    ApplicationOptions().SetToDefault(true);
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
}
