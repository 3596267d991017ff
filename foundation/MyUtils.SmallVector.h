#pragma once
// A vector of plain values that keeps its first N values inside itself and only takes memory of its own
// when it grows past them. For the many short arrays the parse and the build make one of per record
// (one count per character of a syllable, say): those then cost no allocation at all, neither when made
// nor when the record is copied. Used like a std::vector of trivially copyable values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <typename T, uint32_t N>
class TKtSmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "TKtSmallVector holds plain values only");
    static_assert(N > 0);

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using pointer = T *;
    using const_pointer = const T *;
    using iterator = T *;
    using const_iterator = const T *;

    TKtSmallVector() = default;
    TKtSmallVector(size_t ACount, const T &AValue) { assign(ACount, AValue); }
    TKtSmallVector(std::initializer_list<T> AValues) { Append(AValues.begin(), AValues.size()); }
    // From a std::vector, so that code which fills one can hand it over as it is.
    TKtSmallVector(const std::vector<T> &AValues) { Append(AValues.data(), AValues.size()); }
    TKtSmallVector(const TKtSmallVector &Other) { Append(Other.data(), Other.FSize); }
    TKtSmallVector(TKtSmallVector &&Other) noexcept { TakeFrom(Other); }
    TKtSmallVector &operator=(const TKtSmallVector &Other) {
        if (this != &Other) {
            FSize = 0;
            Append(Other.data(), Other.FSize);
        }
        return *this;
    }
    TKtSmallVector &operator=(TKtSmallVector &&Other) noexcept {
        if (this != &Other) {
            Release();
            FCapacity = N;
            TakeFrom(Other);
        }
        return *this;
    }
    TKtSmallVector &operator=(std::initializer_list<T> AValues) {
        FSize = 0;
        Append(AValues.begin(), AValues.size());
        return *this;
    }
    ~TKtSmallVector() { Release(); }

    size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    size_t capacity() const { return FCapacity; }
    T *data() { return OnHeap() ? FHeap : reinterpret_cast<T *>(FInline); }
    const T *data() const { return OnHeap() ? FHeap : reinterpret_cast<const T *>(FInline); }
    iterator begin() { return data(); }
    iterator end() { return data() + FSize; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + FSize; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    T &operator[](size_t I) { return data()[I]; }
    const T &operator[](size_t I) const { return data()[I]; }
    T &front() { return data()[0]; }
    const T &front() const { return data()[0]; }
    T &back() { return data()[FSize - 1]; }
    const T &back() const { return data()[FSize - 1]; }

    void clear() { FSize = 0; }
    void reserve(size_t ACount) {
        if (ACount > FCapacity) Grow(ACount);
    }
    void resize(size_t ACount, const T &AValue = T()) {
        if (ACount > FSize) {
            reserve(ACount);
            std::fill(data() + FSize, data() + ACount, AValue);
        }
        FSize = static_cast<uint32_t>(ACount);
    }
    void assign(size_t ACount, const T &AValue) {
        const T value = AValue; // AValue may be one of the values
        FSize = 0;
        resize(ACount, value);
    }
    template <typename It>
    void assign(It AFirst, It ALast) {
        const std::vector<T> values(AFirst, ALast); // the range may be of this vector
        FSize = 0;
        Append(values.data(), values.size());
    }
    void push_back(const T &AValue) {
        if (FSize == FCapacity) {
            const T value = AValue;
            Grow(size_t(FSize) + 1);
            data()[FSize++] = value;
        } else {
            data()[FSize++] = AValue;
        }
    }
    void pop_back() { --FSize; }

    iterator insert(const_iterator APos, size_t ACount, const T &AValue) {
        const T value = AValue;
        const size_t at = OpenGap(APos, ACount);
        std::fill(data() + at, data() + at + ACount, value);
        return data() + at;
    }
    iterator insert(const_iterator APos, const T &AValue) { return insert(APos, 1, AValue); }
    template <typename It>
    iterator insert(const_iterator APos, It AFirst, It ALast) {
        const std::vector<T> values(AFirst, ALast); // the range may be of this vector
        return insert(APos, values.data(), values.data() + values.size());
    }
    iterator insert(const_iterator APos, const T *AFirst, const T *ALast) {
        if (AFirst >= begin() && AFirst < end()) { // values of this vector: copied before they move
            const std::vector<T> values(AFirst, ALast);
            return insert(APos, values.data(), values.data() + values.size());
        }
        const size_t n = size_t(ALast - AFirst);
        const size_t at = OpenGap(APos, n);
        if (n) std::memcpy(static_cast<void *>(data() + at), AFirst, n * sizeof(T));
        return data() + at;
    }
    iterator insert(const_iterator APos, T *AFirst, T *ALast) {
        return insert(APos, static_cast<const T *>(AFirst), static_cast<const T *>(ALast));
    }
    iterator insert(const_iterator APos, std::initializer_list<T> AValues) {
        return insert(APos, AValues.begin(), AValues.end());
    }
    iterator erase(const_iterator AFirst, const_iterator ALast) {
        T *const d = data();
        const size_t at = size_t(AFirst - d), n = size_t(ALast - AFirst);
        if (n > 0) {
            std::memmove(static_cast<void *>(d + at), d + at + n, (FSize - at - n) * sizeof(T));
            FSize -= static_cast<uint32_t>(n);
        }
        return d + at;
    }
    iterator erase(const_iterator APos) { return erase(APos, APos + 1); }

    friend bool operator==(const TKtSmallVector &A, const TKtSmallVector &B) {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    bool OnHeap() const { return FCapacity > N; }
    void Append(const T *AValues, size_t ACount) {
        reserve(size_t(FSize) + ACount);
        if (ACount) std::memcpy(static_cast<void *>(data() + FSize), AValues, ACount * sizeof(T));
        FSize += static_cast<uint32_t>(ACount);
    }
    // Room for ACount values at APos, the values from there on moved up; answers the index of APos.
    size_t OpenGap(const_iterator APos, size_t ACount) {
        const size_t at = size_t(APos - data());
        reserve(size_t(FSize) + ACount);
        T *const d = data();
        if (ACount) std::memmove(static_cast<void *>(d + at + ACount), d + at, (FSize - at) * sizeof(T));
        FSize += static_cast<uint32_t>(ACount);
        return at;
    }
    void Grow(size_t ACount) {
        if (ACount > UINT32_MAX / 2) throw std::length_error("TKtSmallVector");
        const size_t cap = std::max<size_t>({ACount, size_t(FCapacity) * 2, 2 * size_t(N)});
        T *const values = static_cast<T *>(::operator new(cap * sizeof(T)));
        if (FSize) std::memcpy(static_cast<void *>(values), data(), FSize * sizeof(T));
        Release();
        FHeap = values;
        FCapacity = static_cast<uint32_t>(cap);
    }
    void Release() {
        if (OnHeap()) ::operator delete(FHeap);
    }
    // Other is left empty, as a moved-from vector is. This vector holds no memory of its own.
    void TakeFrom(TKtSmallVector &Other) {
        if (Other.OnHeap())
            FHeap = Other.FHeap;
        else
            std::memcpy(static_cast<void *>(FInline), Other.FInline, sizeof(FInline));
        FSize = Other.FSize;
        FCapacity = Other.FCapacity;
        Other.FSize = 0;
        Other.FCapacity = N;
    }

    // The inline values are raw storage, so that values with default member initializers fit too.
    union {
        T *FHeap;
        alignas(T) unsigned char FInline[N * sizeof(T)];
    };
    uint32_t FSize = 0;
    uint32_t FCapacity = N;
};
