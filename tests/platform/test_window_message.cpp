// Messages posted to the main window arrive as events with their number and parameters, after
// the poster has returned, and only while a receiver is registered.
#include "KtTimer.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {
class Receiver : public QObject {
public:
    bool event(QEvent *E) override {
        if (E->type() != TKtWindowMessageEvent::EventType()) return QObject::event(E);
        const auto *M = static_cast<TKtWindowMessageEvent *>(E);
        Got.push_back({M->Msg, M->WParam, M->LParam});
        return true;
    }
    struct Item {
        uint32_t Msg;
        intptr_t W, L;
    };
    std::vector<Item> Got;
};
} // namespace

TEST(WindowMessage, PostedToTheRegisteredMainWindow) {
    EXPECT_FALSE(WindowMessage_PostToMainWindow(WM_USER + 1, 0, 0));
    auto R = std::make_unique<Receiver>();
    WindowMessage_RegisterMainWindow(R.get());
    ASSERT_TRUE(WindowMessage_PostToMainWindow(WM_USER + 123, 5, -2));
    EXPECT_TRUE(R->Got.empty()); // posted, not sent
    QCoreApplication::sendPostedEvents(R.get());
    ASSERT_EQ(R->Got.size(), 1u);
    EXPECT_EQ(R->Got[0].Msg, 1147u);
    EXPECT_EQ(R->Got[0].W, 5);
    EXPECT_EQ(R->Got[0].L, -2);
    R.reset();
    EXPECT_EQ(WindowMessage_GetMainWindow(), nullptr);
    EXPECT_FALSE(WindowMessage_PostToMainWindow(WM_USER + 123, 0, 0));
}

TEST(HiTimer, TicksDoNotNestAndSurviveFailures) {
    TKtHiTimer Timer(5, true);
    int Calls = 0;
    Timer.OnTimer = [&] {
        ++Calls;
        Timer.Tick(); // as a nested event loop would: dropped
        if (Calls == 1) throw std::runtime_error("failed tick");
    };
    Timer.Tick();
    Timer.Tick();
    EXPECT_EQ(Calls, 2);
    Timer.SetInterval(0);
    EXPECT_EQ(Timer.Interval(), 1000);
}
