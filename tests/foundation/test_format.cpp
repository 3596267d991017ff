// The locale-independent number writer: "." always, decimal ties away from zero.
#include "MyUtils.Format.h"

#include <clocale>
#include <gtest/gtest.h>

// Inputs such as 0.125, 3.125 and 2.5 are exact in binary, so they are real ties: 0.125 must give
// 0.13 where rounding to even would give 0.12. The -0.0001 row also requires that a value rounded
// to zero loses its minus sign.
TEST(Format, FixedTextRoundsTiesAwayFromZero) {
    struct Case { double value; int decimals; const char *text; };
    const Case cases[] = {
        {0.125, 2, "0.13"}, {3.125, 2, "3.13"}, {-0.125, 2, "-0.13"}, {2.4, 2, "2.40"},
        {0.0, 3, "0.000"},  {-0.0001, 2, "0.00"}, {9.995, 2, "9.99"}, /* 9.995 is below the tie in binary */
        {9.9951, 2, "10.00"}, {1.5, 0, "2"}, {-2.5, 0, "-3"}, {215.9, 2, "215.90"}, {1.0f / 3, 3, "0.333"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToFixedText(c.value, c.decimals).toStdString(), c.text) << c.value;
}

TEST(Format, FixedTextIgnoresTheLocale) {
    const char *old = std::setlocale(LC_ALL, nullptr);
    // The text setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the locale changes.
    const std::string saved = old ? old : "C";
    // A failed setlocale changes nothing, so the early return of the skip leaves nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(FloatToFixedText(1.5, 2).toStdString(), "1.50");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Format, TypedNumbersReadWithAPointOnly) {
    struct Case { const char *text; bool ok; float value; };
    const Case cases[] = {
        {"1.5", true, 1.5f}, {" -2.25 ", true, -2.25f}, {".5", true, 0.5f}, {"1e3", true, 1000.0f},
        {"1,5", false, 0}, {"1,000", false, 0}, {"", false, 0}, {"abc", false, 0}, {"1.5.2", false, 0},
        {"inf", false, 0}, {"nan", false, 0}, {"1e40", false, 0}, /* beyond the float range */
    };
    for (const Case &c : cases) {
        // -7 occurs nowhere in the table, so a refused text that wrote 0 would be noticed.
        float v = -7;
        EXPECT_EQ(TextToFloat(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -7.0f) << c.text; // a refused text leaves the value alone
    }
}
