/*
 * Passes objects through one locked queue to a single worker thread, which destroys them outside
 * the lock so that a push never waits for a destructor. The busy count falls only after the
 * destruction, which the idle wait relies on. The destructor lets the worker drain the queue
 * before it joins.
 */
#include "MyUtils.BackgroundFree.h"

TKtBackgroundFree::~TKtBackgroundFree() {
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        FbStop = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
}

void TKtBackgroundFree::Push(std::unique_ptr<IHeld> AHeld) {
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        // Started before queuing: if no thread can be made, the exception leaves queue and count
        // untouched.
        if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
        FQueue.push_back(std::move(AHeld));
        ++FBusy;
    }
    FWake.notify_one();
}

void TKtBackgroundFree::Run() {
    std::unique_lock<std::mutex> Lock(FLock);
    for (;;) {
        FWake.wait(Lock, [this] { return FbStop || !FQueue.empty(); });
        if (FQueue.empty()) return; // stopping with nothing left
        std::unique_ptr<IHeld> Held = std::move(FQueue.front());
        FQueue.pop_front();
        Lock.unlock();
        Held.reset();
        Lock.lock();
        if (--FBusy == 0) FIdle.notify_all();
    }
}

void TKtBackgroundFree::WaitUntilIdle() {
    std::unique_lock<std::mutex> Lock(FLock);
    FIdle.wait(Lock, [this] { return FBusy == 0; });
}

size_t TKtBackgroundFree::Pending() const {
    const std::lock_guard<std::mutex> Lock(FLock);
    return FBusy;
}
