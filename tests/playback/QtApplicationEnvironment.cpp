// Posted window messages and timers need an application object; one serves every test.
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int Argc = 1;
        static char Name[] = "test_playback";
        static char *Argv[] = {Name, nullptr};
        App = new QCoreApplication(Argc, Argv);
    }
    void TearDown() override { delete App; }

private:
    QCoreApplication *App = nullptr;
};

[[maybe_unused]] ::testing::Environment *const Env =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
} // namespace
