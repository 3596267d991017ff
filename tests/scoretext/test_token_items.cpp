// The token list of the parse records keeps its first items inside itself; whatever is done to it, it
// holds what a std::vector holds after the same steps, on both sides of the inline size.
#include "Vek4.ABC.SymbolCommon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TPlain = std::vector<TrecVek4ABCTokenInfoItem>;

TrecVek4ABCTokenInfoItem Token(int32_t I) {
    TrecVek4ABCTokenInfoItem t;
    t.Initialize(static_cast<TVek4ABCTokenType>(I % ttReserved), TKtRange::Create(I, I + 1));
    return t;
}

// Uses nothing but push_back, so one body builds both list types; From keeps added items distinct
// from those already there.
template <typename TList> TList Filled(int32_t N, int32_t From = 0) {
    TList l;
    for (int32_t i = 0; i < N; ++i)
        l.push_back(Token(From + i));
    return l;
}

// The size assertion leaves only this helper, not the calling test, and keeps the loop from
// indexing past a shorter list. The last check walks the iterators, which could disagree with the
// index operator.
void ExpectSame(const TVek4ABCTokenInfoItems &Small, const TPlain &Plain, const std::string &Step) {
    ASSERT_EQ(Small.size(), Plain.size()) << Step;
    EXPECT_EQ(Small.empty(), Plain.empty()) << Step;
    for (size_t i = 0; i < Plain.size(); ++i)
        EXPECT_EQ(Small[i], Plain[i]) << Step << " item " << i;
    EXPECT_EQ(TPlain(Small.begin(), Small.end()), Plain) << Step;
}

} // namespace

TEST(TokenItems, DoesWhatAVectorDoes) {
    // Each step runs on a list of the given length, once as the token list and once as a vector.
    struct Step {
        const char *name;
        std::function<void(TVek4ABCTokenInfoItems &)> small;
        std::function<void(TPlain &)> plain;
    };
    // Do is a generic lambda, stored once for each list type, so both lists run the very same
    // source.
    const auto both = [](const char *Name, auto Do) { return Step{Name, Do, Do}; };
    const Step steps[] = {
        both("push one", [](auto &l) { l.push_back(Token(90)); }),
        both("push three", [](auto &l) {
            for (int i = 0; i < 3; ++i)
                l.push_back(Token(80 + i));
        }),
        both("push its own first", [](auto &l) {
            // The argument refers into the list itself, so growing must not lose the item before
            // it is copied.
            if (!l.empty()) l.push_back(l.front());
        }),
        both("clear and push", [](auto &l) {
            l.clear();
            l.push_back(Token(70));
        }),
        both("reserve ten", [](auto &l) { l.reserve(10); }),
        both("pop", [](auto &l) {
            if (!l.empty()) l.pop_back();
        }),
        both("insert two at the front", [](auto &l) {
            const TPlain more = Filled<TPlain>(2, 60);
            l.insert(l.begin(), more.data(), more.data() + more.size());
        }),
        both("insert three in the middle", [](auto &l) {
            const TPlain more = Filled<TPlain>(3, 50);
            // At length 0 the middle is both front and end; at length 7 the items go in before
            // index 3.
            l.insert(l.begin() + l.size() / 2, more.data(), more.data() + more.size());
        }),
        both("append itself", [](auto &l) {
            const auto copy = l;
            l.insert(l.end(), copy.begin(), copy.end());
        }),
        {"append its own items",
         [](TVek4ABCTokenInfoItems &l) { l.insert(l.end(), l.begin(), l.end()); },
         [](TPlain &l) {
             // A std::vector may not insert a range of its own items, so the reference result goes
             // through a copy. The token list gets its own iterators directly and must cope with
             // moving its storage while reading from it.
             const TPlain copy = l;
             l.insert(l.end(), copy.begin(), copy.end());
         }},
        both("copy from a short list", [](auto &l) { l = Filled<std::decay_t<decltype(l)>>(1, 40); }),
        both("copy from a long list", [](auto &l) { l = Filled<std::decay_t<decltype(l)>>(5, 30); }),
        both("move from a short list", [](auto &l) {
            // decltype of the parameter is a reference, so decay_t strips it to name the list type
            // to build.
            auto other = Filled<std::decay_t<decltype(l)>>(2, 20);
            l = std::move(other);
            EXPECT_TRUE(other.empty());
        }),
        both("move from a long list", [](auto &l) {
            auto other = Filled<std::decay_t<decltype(l)>>(6, 10);
            l = std::move(other);
            EXPECT_TRUE(other.empty());
        }),
        both("move out and back", [](auto &l) {
            auto other = std::move(l);
            EXPECT_TRUE(l.empty());
            // Copies into the list just moved from, which must therefore still be usable.
            l = other;
        }),
    };
    for (int32_t length : {0, 1, 2, 3, 7}) {
        for (const Step &step : steps) {
            const std::string name = std::to_string(length) + " items, " + step.name;
            // Both lists are built afresh for each step, so no step depends on the one before it.
            TVek4ABCTokenInfoItems small = Filled<TVek4ABCTokenInfoItems>(length);
            TPlain plain = Filled<TPlain>(length);
            step.small(small);
            step.plain(plain);
            ExpectSame(small, plain, name);
            const TVek4ABCTokenInfoItems copy = small;
            ExpectSame(copy, plain, name + ", copied");
            EXPECT_TRUE(copy == small) << name;
            TVek4ABCTokenInfoItems other = Filled<TVek4ABCTokenInfoItems>(length);
            // The other list holds the starting items, so the expected answer varies: "reserve
            // ten" leaves the lists equal, "push one" does not.
            EXPECT_EQ(other == small, Filled<TPlain>(length) == plain) << name;
        }
    }
}
