#pragma once
// A part of a record that nearly every record goes without, made only when it is first written. Until
// then it reads as a default-made T, shared by all records, so a long song's thousands of records carry a
// pointer instead of the part's room, and passes over them read fewer cache lines. Copies own their part
// (a deep copy); moves hand it over. T's own operator new (an arena's, say) makes the part.

#include <memory>

template <typename T> class TKtOnDemand {
public:
    TKtOnDemand() = default;
    TKtOnDemand(const TKtOnDemand &AOther) : FPart(Copy(AOther)) {}
    TKtOnDemand(TKtOnDemand &&) noexcept = default;
    TKtOnDemand &operator=(const TKtOnDemand &AOther) {
        if (this != &AOther) FPart = Copy(AOther);
        return *this;
    }
    TKtOnDemand &operator=(TKtOnDemand &&) noexcept = default;

    // The part, or the shared default while none was written.
    const T &Read() const { return FPart ? *FPart : kUnwritten; }
    // The part, made now if it was not yet.
    T &Write() {
        if (!FPart) FPart = std::make_unique<T>();
        return *FPart;
    }
    // Whether the part was ever written (it may have been cleared since).
    bool IsMade() const { return FPart != nullptr; }
    // The part if it was made, else nullptr: for clearing in place without making it.
    T *IfMade() { return FPart.get(); }

private:
    static std::unique_ptr<T> Copy(const TKtOnDemand &AOther) {
        return AOther.FPart ? std::make_unique<T>(*AOther.FPart) : nullptr;
    }

    static inline const T kUnwritten{};
    std::unique_ptr<T> FPart;
};
