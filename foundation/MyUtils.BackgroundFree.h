#pragma once
// Frees objects on a thread of its own, so that the thread that hands them over goes on at once: a page
// model of a long song takes milliseconds to free, and the user's next key should not wait for it.
//
// Only for objects whose destructors touch nothing another thread reads or writes meanwhile (no
// registries, no caches without locks, no toolkit objects bound to their thread): the owner first takes
// such an object out of any shared state on its own thread. Objects are freed one after the other in the
// order they were handed over; the thread starts with the first one and ends with the freer, which waits
// for everything handed over first.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

class TKtBackgroundFree {
public:
    TKtBackgroundFree() = default;
    ~TKtBackgroundFree();
    TKtBackgroundFree(const TKtBackgroundFree &) = delete;
    TKtBackgroundFree &operator=(const TKtBackgroundFree &) = delete;

    // Frees the objects on the freeing thread, in the order given (nullptr ones are skipped); here and
    // now when no thread or memory can be had for it.
    template <class... T> void Free(std::unique_ptr<T>... AObjects) noexcept {
        if ((... && !AObjects)) return;
        try {
            Push(std::make_unique<THeld<T...>>(std::move(AObjects)...));
        } catch (...) {
            (AObjects.reset(), ...);
        }
    }
    // Returns once everything handed over so far is freed.
    void WaitUntilIdle();
    // How many hand-overs are not freed yet.
    size_t Pending() const;

private:
    struct IHeld {
        virtual ~IHeld() = default;
    };
    template <class... T> struct THeld final : IHeld {
        explicit THeld(std::unique_ptr<T>... AObjects) : Objects(std::move(AObjects)...) {}
        // In the order given: the members of a tuple go in an order of the library's choosing.
        ~THeld() override {
            std::apply([](auto &...P) { (P.reset(), ...); }, Objects);
        }
        std::tuple<std::unique_ptr<T>...> Objects;
    };

    void Push(std::unique_ptr<IHeld> AHeld);
    void Run();

    mutable std::mutex FLock;
    std::condition_variable FWake, FIdle;
    std::deque<std::unique_ptr<IHeld>> FQueue;
    size_t FBusy = 0; // in the queue or being freed
    bool FbStop = false;
    std::thread FThread;
};
