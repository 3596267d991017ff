#pragma once
// Stands in for the main window in tests of windows that post to it, and keeps what reaches it.

#include "Vek4.Platform.WindowMessage.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

using TPosted = std::tuple<uint32_t, intptr_t, intptr_t>;

class TPostRecorder : public QObject {
public:
    TPostRecorder() { WindowMessage_RegisterMainWindow(this); }
    ~TPostRecorder() override { WindowMessage_RegisterMainWindow(nullptr); }
    // What was posted since the last call, in posting order.
    std::vector<TPosted> Take() {
        QCoreApplication::sendPostedEvents(this, TKtWindowMessageEvent::EventType());
        return std::exchange(Posted, {});
    }

protected:
    bool event(QEvent *AEvent) override {
        if (AEvent->type() != TKtWindowMessageEvent::EventType()) return QObject::event(AEvent);
        const auto *M = static_cast<TKtWindowMessageEvent *>(AEvent);
        Posted.emplace_back(M->Msg, M->WParam, M->LParam);
        return true;
    }

private:
    std::vector<TPosted> Posted;
};
