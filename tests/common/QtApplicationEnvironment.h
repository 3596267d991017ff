#pragma once
// Posted window messages and timers need an application object; one serves every test of a program.
// A test program registers it once: VEKARN_QT_APPLICATION_ENVIRONMENT("test_name").
#include <QCoreApplication>

#include <gtest/gtest.h>

class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(const char *AProgramName) : ProgramName(AProgramName) {}
    void SetUp() override {
        static int Argc = 1;
        static char *Argv[] = {const_cast<char *>(ProgramName), nullptr};
        App = new QCoreApplication(Argc, Argv);
    }
    void TearDown() override { delete App; }

private:
    const char *ProgramName;
    QCoreApplication *App = nullptr;
};

#define VEKARN_QT_APPLICATION_ENVIRONMENT(Name)                                                           \
    namespace {                                                                                            \
    [[maybe_unused]] ::testing::Environment *const QtAppEnv =                                              \
        ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(Name));                           \
    }
