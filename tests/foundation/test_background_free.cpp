// Objects handed to the freeing thread are freed there, in the order given, and all of them by the time
// the freer is gone.

#include "MyUtils.BackgroundFree.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes its name and whether it went on the test's thread into a shared log when it is freed.
struct TLogged {
    struct TLog {
        std::mutex Lock;
        std::vector<std::string> Names;
        int OnTestThread = 0;
    };
    TLogged(TLog &ALog, std::string AName) : Log(ALog), Name(std::move(AName)) {}
    ~TLogged() {
        const std::lock_guard<std::mutex> Lock(Log.Lock);
        Log.Names.push_back(Name);
        if (std::this_thread::get_id() == TestThread) ++Log.OnTestThread;
    }
    TLog &Log;
    std::string Name;
    static inline std::thread::id TestThread;
};

TEST(BackgroundFree, FreesOnItsThreadInTheOrderGiven) {
    TLogged::TestThread = std::this_thread::get_id();
    TLogged::TLog Log;
    TKtBackgroundFree Freer;
    EXPECT_EQ(Freer.Pending(), 0u);
    Freer.Free(std::make_unique<TLogged>(Log, "model 1"), std::make_unique<TLogged>(Log, "text 1"));
    Freer.Free(std::unique_ptr<TLogged>(), std::make_unique<TLogged>(Log, "text 2"));
    Freer.Free(std::unique_ptr<TLogged>()); // nothing to free
    Freer.Free(std::make_unique<TLogged>(Log, "model 3"), std::make_unique<int>(3));
    Freer.WaitUntilIdle();
    EXPECT_EQ(Freer.Pending(), 0u);
    EXPECT_EQ(Log.Names, (std::vector<std::string>{"model 1", "text 1", "text 2", "model 3"}));
    EXPECT_EQ(Log.OnTestThread, 0);
}

TEST(BackgroundFree, TheFreerGoesAfterEverythingItWasGiven) {
    TLogged::TestThread = std::this_thread::get_id();
    TLogged::TLog Log;
    {
        TKtBackgroundFree Freer;
        for (int i = 0; i < 50; ++i)
            Freer.Free(std::make_unique<TLogged>(Log, std::to_string(i)));
    }
    ASSERT_EQ(Log.Names.size(), 50u);
    EXPECT_EQ(Log.Names.back(), "49");
    // A freer that was never given anything starts no thread and ends at once.
    const TKtBackgroundFree Idle;
    EXPECT_EQ(Idle.Pending(), 0u);
}

} // namespace
