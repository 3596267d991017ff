/*
 * Checks small music records against tables of inputs and expected results: meters with their beat
 * and measure lengths, key signatures with their text and semitone numbers, and instrument names
 * by program number. Lengths are counted in quarter notes, so 4/4 is 4 and 6/8 is 3. How 3/8 is
 * beamed also depends on an option hook; the two tests that change it open a document scope first
 * and then set the hook or point it at a variable. Out-of-range input is tested beside the valid
 * cases, since callers get a fixed answer for it, such as -1, 0/0 or an empty text.
 */
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.GMInstrument.h"
#include "Vek4.Basic.KeySignature.h"
#include "Vek4.Basic.Meter.h"

#include <gtest/gtest.h>

namespace {

// Converting to a standard string lets a failed comparison print readable text.
std::string Str(const QString &S) {
    return S.toStdString();
}

} // namespace

TEST(Meter, BeatUnitForBeamingFollowsMeterAndOption) {
    struct TCase {
        int32_t FenZi, FenMu;
        bool bOption;
        float Unit;
        TVek4UCDV UCDV;
    };
    // The option matters for 3/8 alone: 6/8 and 9/8 group by dotted quarters even with it off, and
    // 2/8, 5/8 and 7/8 stay with eighths even with it on. 2/2 groups by quarters, not by its own
    // half-note beat.
    const TCase Cases[] = {
        {4, 4, true, 1.0f, dvgiuc4th},     {2, 2, false, 1.0f, dvgiuc4th},
        {0, 4, true, 1.0f, dvgiuc4th},     {6, 8, false, 1.5f, dvgiuc4thDot},
        {9, 8, false, 1.5f, dvgiuc4thDot}, {12, 8, true, 1.5f, dvgiuc4thDot},
        {3, 8, true, 1.5f, dvgiuc4thDot},  {3, 8, false, 0.5f, dvgiuc8th},
        {2, 8, true, 0.5f, dvgiuc8th},     {5, 8, true, 0.5f, dvgiuc8th},
        {7, 8, true, 0.5f, dvgiuc8th},     {0, 8, true, 0.5f, dvgiuc8th},
    };
    const TVek4DocumentScope Scope;
    for (const TCase &C : Cases) {
        SCOPED_TRACE(std::to_string(C.FenZi) + "/" + std::to_string(C.FenMu) + (C.bOption ? " option" : ""));
        // The hook keeps its value from one case to the next, so each case sets it before asking
        // the meter.
        OptionHook_UCDVIs4thDotForMeter38().Set(C.bOption);
        const TrecVek4Meter M = TrecVek4Meter::Create(C.FenZi, C.FenMu);
        EXPECT_EQ(M.GetDurationForDVGroup(), C.Unit);
        EXPECT_EQ(M.GetUCDV(), C.UCDV);
        EXPECT_EQ(M.DurationForDVGroupIs4th(), C.UCDV == dvgiuc4th);
        EXPECT_EQ(M.DurationForDVGroupIs8th(), C.UCDV == dvgiuc8th);
        EXPECT_EQ(M.DurationForDVGroupIs4thDot(), C.UCDV == dvgiuc4thDot);
    }
}

// The option is read live from the record the hook is attached to; its default groups 3/8 by dotted quarters.
TEST(Meter, ThreeEightOptionReadsTheAttachedRecord) {
    const TVek4DocumentScope Scope;
    const TrecVek4Meter M = TrecVek4Meter::Create(3, 8);
    // A hook built with true serves as the yardstick for the untouched option, so this has to run
    // before the hook is changed.
    EXPECT_EQ(TVek4BoolOptionHook(true).Get(), OptionHook_UCDVIs4thDotForMeter38().Get());
    bool bRecordField = false;
    // The hook keeps the address and not the value, so the variable must live as long as it is
    // attached. The same meter changes its answer as soon as the variable does.
    OptionHook_UCDVIs4thDotForMeter38().PointAt(&bRecordField);
    EXPECT_EQ(M.GetUCDV(), dvgiuc8th);
    bRecordField = true;
    EXPECT_EQ(M.GetUCDV(), dvgiuc4thDot);
    // Setting a value detaches the hook: the variable is still true, yet the meter now follows the
    // false just set. It also leaves no pointer to a local that is about to end.
    OptionHook_UCDVIs4thDotForMeter38().Set(false);
    EXPECT_FALSE(OptionHook_UCDVIs4thDotForMeter38().IsAttached());
    EXPECT_EQ(M.GetUCDV(), dvgiuc8th);
}

TEST(Meter, ValidityLengthsAndSpelling) {
    struct TCase {
        int32_t FenZi, FenMu;
        bool bValid, bValidNonFree;
        // The full length is numerator x 4 / denominator, even for some meters that are not valid:
        // 4/10 gives 1.6 and 100/4 gives 100. A zero denominator or a negative numerator gives 0.
        // The beat length is not derived that way throughout, as 99/9 and 4/10 report 1.
        float FullDV, DVPerBeat;
        const char *Text;
    };
    const TCase Cases[] = {
        {3, 4, true, true, 3.0f, 1.0f, "3/4"},         {6, 8, true, true, 3.0f, 0.5f, "6/8"},
        {0, 4, true, false, 0.0f, 1.0f, "0/4"},        {99, 9, true, true, 44.0f, 1.0f, "99/9"},
        {100, 4, false, false, 100.0f, 1.0f, "100/4"}, {4, 0, false, false, 0.0f, 1.0f, "4/0"},
        {4, 10, false, false, 1.6f, 1.0f, "4/10"},     {-1, 4, false, false, 0.0f, 1.0f, "-1/4"},
    };
    for (const TCase &C : Cases) {
        TrecVek4Meter M = TrecVek4Meter::Create(C.FenZi, C.FenMu);
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(M.IsValid(), C.bValid);
        // A numerator of 0 means a free beat. Such a meter is valid but has no measure length, so
        // code that divides a piece into measures needs this stricter test.
        EXPECT_EQ(M.IsValidAndNonFreeBeat(), C.bValidNonFree);
        EXPECT_FLOAT_EQ(M.GetFullDV(), C.FullDV);
        EXPECT_EQ(M.GetDVPerBeat(), C.DVPerBeat);
        EXPECT_EQ(Str(M.ToABCString(false)), C.Text);
        EXPECT_EQ(Str(M.ToABCString(true)), std::string("{") + C.Text + "}");
        // Check changes the record, turning an invalid meter into 4/4 and leaving a valid one
        // alone, so it has to come after the other comparisons.
        M.Check();
        EXPECT_EQ(M, C.bValid ? TrecVek4Meter::Create(C.FenZi, C.FenMu) : TrecVek4Meter::Create(4, 4));
    }
    TrecVek4Meter M;
    EXPECT_EQ(M, TrecVek4Meter::Create(4, 4));
    // The invalid meter is 0/0, which differs from the default of 4/4 that a new record starts
    // with.
    M.SetToInvalid();
    EXPECT_EQ(M, TrecVek4Meter::Create(0, 0));
    EXPECT_FALSE(M.IsValid());
}

TEST(Meter, BuiltInListAndLookUps) {
    const QStringList All = TrecVek4Meter::AllMetersList();
    const QStringList Expected = {QStringLiteral("散板"),
                                  "1/2",
                                  "2/2",
                                  "3/2",
                                  "1/4",
                                  "2/4",
                                  "3/4",
                                  "4/4",
                                  "5/4",
                                  "6/4",
                                  "7/4",
                                  "1/8",
                                  "2/8",
                                  "3/8",
                                  "4/8",
                                  "5/8",
                                  "6/8",
                                  "7/8",
                                  "9/8",
                                  "12/8"};
    EXPECT_EQ(All, Expected);
    // The position in the list is the meter's index, so number, text and record must agree in both
    // directions. Inserting an entry would shift the indexes of those behind it.
    for (int32_t I = 0; I < Meter_BuiltInCount; ++I) {
        const TrecVek4Meter M = TrecVek4Meter::FromIndex(I);
        EXPECT_EQ(M.IndexOf(), I);
        EXPECT_EQ(TrecVek4Meter::IndexOf(All[I]), I);
    }
    EXPECT_EQ(TrecVek4Meter::FromIndex(0), TrecVek4Meter::Create(0, 4));
    EXPECT_EQ(TrecVek4Meter::FromIndex(-1), TrecVek4Meter::Create(0, 0));
    // The list has 20 entries, so 20 is the first index past its end. Both ends give the invalid
    // 0/0 instead of the nearest entry.
    EXPECT_EQ(TrecVek4Meter::FromIndex(20), TrecVek4Meter::Create(0, 0));
    EXPECT_EQ(TrecVek4Meter::IndexOf(8, 8), -1);
    // The free meter is listed under its name, so the text "0/4" is not found although the record
    // 0/4 has index 0. The text must match exactly, and a leading blank is enough to miss.
    EXPECT_EQ(TrecVek4Meter::IndexOf(QStringLiteral("0/4")), -1);
    EXPECT_EQ(TrecVek4Meter::IndexOf(QStringLiteral(" 3/4")), -1);
}

TEST(Tact, BeatAndMeasureLengthsIncludingAZeroDenominator) {
    struct TCase {
        TTact Tact;
        // A beat is 4 / denominator quarters and a measure that times the numerator: 3/2 gives 2
        // and 6. A zero denominator gives 0 for both, unlike the meter record, where 4/0 still
        // reports a beat of 1.
        float PerBeat, PerMeasure;
    };
    const TCase Cases[] = {
        {TTact(), 1.0f, 4.0f},
        {TTact::Create(6, 8), 0.5f, 3.0f},
        {TTact::Create(3, 2), 2.0f, 6.0f},
        {TTact::Create(4, 0), 0.0f, 0.0f},
        {TTact::Create(0, 0), 0.0f, 0.0f},
    };
    for (const TCase &C : Cases) {
        EXPECT_FLOAT_EQ(C.Tact.Get4thPerBeat(), C.PerBeat);
        EXPECT_FLOAT_EQ(C.Tact.Get4thPerMeasure(), C.PerMeasure);
    }
    // A free meter is turned into 1/4, so the result has a measure of one quarter instead of none.
    EXPECT_EQ(TrecVek4Meter::Create(0, 4).ToTact(), TTact::Create(1, 4));
    EXPECT_EQ(TrecVek4Meter::Create(6, 8).ToTact(), TTact::Create(6, 8));
}

TEST(KeySignature, Spelling) {
    struct TCase {
        // Main keys 0 to 6 are the letters C, D, E, F, G, A, B. Outside them the text is empty,
        // without even the braces. The accidental is written before the letter, and 2 still gives
        // a single sharp sign.
        int32_t MainKey, Accidental;
        bool bWithOneIs;
        // The digit is written only in the form with an equals sign. 0 and 8 lie outside the scale
        // degrees 1 to 7 and are written as 1.
        int32_t Digit;
        bool bBraces;
        const char *Text;
    };
    const TCase Cases[] = {
        {0, 0, true, 1, false, "1=C"},  {2, -1, true, 1, false, "1=bE"}, {3, 1, true, 1, true, "{1=#F}"},
        {6, -1, false, 1, false, "bB"}, {6, 0, true, 0, false, "1=B"},   {6, 0, true, 5, false, "5=B"},
        {1, 0, true, 8, false, "1=D"},  {4, 2, false, 1, true, "{#G}"},  {-1, 0, true, 1, true, ""},
        {7, 0, false, 1, false, ""},
    };
    for (const TCase &C : Cases) {
        const TrecVek4KeySignature K{C.MainKey, C.Accidental, C.bWithOneIs, C.Digit};
        EXPECT_EQ(Str(K.ToABCString(C.bBraces)), C.Text);
    }
}

TEST(KeySignature, Key12BothWays) {
    // Semitone class: main key and accidental.
    const int32_t Spelled[12][2] = {{0, 0}, {0, 1}, {1, 0},  {2, -1}, {2, 0},  {3, 0},
                                    {3, 1}, {4, 0}, {5, -1}, {5, 0},  {6, -1}, {6, 0}};
    for (int32_t Class = 0; Class < 12; ++Class) {
        // Whole octaves must not change the spelling, also below zero, where a plain remainder
        // would be negative: -60 is C, just as 0 and 60 are.
        for (int32_t Offset : {0, 12, -12, -60, 60}) {
            // The record starts with values that no result can have, so both fields must really be
            // written, while the flag and the digit 5 have to survive.
            TrecVek4KeySignature K{-1, 7, true, 5};
            K.FromKey12(Class + Offset);
            EXPECT_EQ(K.MainKey, Spelled[Class][0]) << Class + Offset;
            EXPECT_EQ(K.Accidental, Spelled[Class][1]) << Class + Offset;
            EXPECT_TRUE(K.bWithOneIs && K.DigitWithinOneIs == 5);
            // Semitone numbers come back in the range -2 to 9, so B flat and B are -2 and -1
            // instead of 10 and 11.
            EXPECT_EQ(K.ToKey12(), Class > 9 ? Class - 12 : Class);
        }
    }
    TrecVek4KeySignature Untouched{2, 1, false, 1};
    // -61 is one below the lowest number handled, -60, and leaves the record unchanged.
    Untouched.FromKey12(-61);
    EXPECT_EQ(Untouched.MainKey, 2);
    EXPECT_EQ(Untouched.Accidental, 1);

    struct TCase {
        int32_t MainKey, Accidental, Key12;
    };
    // Accidentals count as one step at most: 3 on C gives 1, and -5 on F gives 5 - 1 = 4. B sharp
    // wraps round to 0, C flat is -1, and a main key outside 0 to 6 gives 0.
    const TCase Cases[] = {{5, 1, -2}, {6, -1, -2}, {6, 1, 0},  {0, -1, -1}, {6, 0, -1},
                           {0, 3, 1},  {3, -5, 4},  {-1, 1, 0}, {9, 0, 0}};
    for (const TCase &C : Cases)
        EXPECT_EQ((TrecVek4KeySignature{C.MainKey, C.Accidental, false, 1}.ToKey12()), C.Key12)
            << C.MainKey << " " << C.Accidental;
}

TEST(KeySignature, DefaultsAndComparison) {
    TrecVek4KeySignature K;
    EXPECT_TRUE(K.IsValid());
    EXPECT_EQ(Str(K.ToABCString(false)), "C");
    K.SetToInvalid();
    EXPECT_FALSE(K.IsValid());
    EXPECT_EQ(K.DigitWithinOneIs, 0);
    // Only the main key and the accidental are compared. Digit and form affect the writing, not
    // the key.
    EXPECT_TRUE((TrecVek4KeySignature{4, 1, true, 5}.SameWith(TrecVek4KeySignature{4, 1, false, 1})));
    EXPECT_FALSE((TrecVek4KeySignature{4, 1, true, 5}.SameWith(TrecVek4KeySignature{4, -1, true, 5})));

    TrecVek4KeyAndMeters KM;
    KM.Meters = {TrecVek4Meter::Create(0, 0), TrecVek4Meter::Create(4, 10)};
    EXPECT_FALSE(KM.MetersIsValid());
    // One valid meter is enough for the list to count as valid, and the two broken entries may
    // stay in it. An empty list is not valid.
    KM.Meters.push_back(TrecVek4Meter::Create(0, 4));
    EXPECT_TRUE(KM.MetersIsValid());
    KM.SetToInvalid();
    EXPECT_FALSE(KM.Key.IsValid());
    EXPECT_TRUE(KM.Meters.empty());
    EXPECT_FALSE(KM.MetersIsValid());
}

TEST(GMInstrument, NamesOfAllProgramsAndNothingOutside) {
    // Programs count from 0 and the displayed numbers from 1, so program 127 is shown as #128.
    for (int32_t P = 0; P < GMInstrument_Count; ++P) {
        const QString Name = GetGMInstrumentName(P, false);
        EXPECT_FALSE(Name.isEmpty()) << P;
        // Names have no blank, so the one after the number is the only one in the numbered form.
        EXPECT_FALSE(Name.contains(QLatin1Char(' '))) << P;
        EXPECT_FALSE(GetGMInstrumentName_English(P).isEmpty()) << P;
        EXPECT_EQ(GetGMInstrumentName(P, true), QStringLiteral("#%1 ").arg(P + 1) + Name);
    }
    EXPECT_EQ(Str(GetGMInstrumentName(0, true)), "#1 钢琴");
    EXPECT_EQ(Str(GetGMInstrumentName(24, false)), "吉他(尼龙弦)");
    EXPECT_EQ(Str(GetGMInstrumentName(83, false)), "前导乐4(chiff)");
    EXPECT_EQ(Str(GetGMInstrumentName(127, true)), "#128 枪声");
    EXPECT_EQ(Str(GetGMInstrumentName_English(0)), "Acoustic Grand Piano");
    EXPECT_EQ(Str(GetGMInstrumentName_English(87)), "Lead 8 (bass + lead)");
    EXPECT_EQ(Str(GetGMInstrumentName_English(127)), "Gunshot");
    // Outside 0 to 127 the text is empty even when the number is asked for, so no lone "#129 " can
    // appear.
    for (int32_t P : {-1, 128}) {
        EXPECT_TRUE(GetGMInstrumentName(P, true).isEmpty());
        EXPECT_TRUE(GetGMInstrumentName(P, false).isEmpty());
        EXPECT_TRUE(GetGMInstrumentName_English(P).isEmpty());
    }
}
