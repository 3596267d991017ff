#pragma once
// Posted window messages and timers need an application object; one serves every test of a program.
// A test program registers it once: VEKARN_QT_APPLICATION_ENVIRONMENT("test_name"), or
// VEKARN_GUI_APPLICATION_ENVIRONMENT("test_name") when its tests also build page models (fonts need a
// GUI application).
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(const char *AProgramName, bool AbGui = false)
        : ProgramName(AProgramName), bGui(AbGui) {}
    void SetUp() override {
        static int Argc = 1;
        static char *Argv[] = {const_cast<char *>(ProgramName), nullptr};
        App = bGui ? new QGuiApplication(Argc, Argv) : new QCoreApplication(Argc, Argv);
    }
    void TearDown() override { delete App; }

private:
    const char *ProgramName;
    bool bGui;
    QCoreApplication *App = nullptr;
};

#define VEKARN_QT_APPLICATION_ENVIRONMENT(Name)                                                           \
    namespace {                                                                                            \
    [[maybe_unused]] ::testing::Environment *const QtAppEnv =                                              \
        ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(Name));                           \
    }

#define VEKARN_GUI_APPLICATION_ENVIRONMENT(Name)                                                             \
    namespace {                                                                                              \
    [[maybe_unused]] ::testing::Environment *const QtAppEnv =                                                \
        ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(Name, true));                       \
    }
