// Clipboard planners and voice-text wrapping on small scores.
// Correct output: a copied run keeps an arc only when both its marks lie in the run; attachments are
// re-anchored on the pasted copies and verses wholly inside the run start on their pasted notes; a paste
// of a record that does not fit the score is refused; the attachments of one symbol paste by the kind of
// the target; wrapping puts each score line on one text line and plans nothing for a wrapped text.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

namespace {

class ClipBoardPlanners : public EditHarnessTest {
protected:
    // R starts empty and a range that does not fit the score leaves it so; callers see the refusal
    // through IsEmpty(), not through a return value.
    TrecVek4ClipBoardData_StandardMode Extract(int32_t First, int32_t Last) {
        TrecVek4ClipBoardData_StandardMode R;
        _ExtractClipBoardDataFromBasicIndexRange(Model(), TKtRange::Create2(First, Last), R);
        return R;
    }
    // The planner only fills R with text replacements; Plan gives back both that result and the
    // document built from it. Count is an output the signature asks for and these tests do not
    // look at.
    TEditOutcome Paste(const TrecVek4ClipBoardData_StandardMode &AClip, int32_t APos, bool bLyrics) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            int32_t Count = 0;
            R.bResult = ClipBoard_StandardMode_CanPaste_FromBasicIndex(M, AClip, APos, bLyrics, Count,
                                                                       R.TextReplaceItems);
            return R;
        });
    }
};

TEST_F(ClipBoardPlanners, AnArcLeavingTheRunLosesOnlyTheMarkInsideIt) {
    LoadVoice(QStringLiteral("1 (2 3 4) 5 $"));
    struct Case {
        int32_t First, Last;
        const char *Text;
    };
    // The symbols 1, 2, 3, 4, 5 and $ have the indexes 0 to 5. The arc marks take no index of
    // their own, so the arc runs from 1 to 3.
    const Case Cases[] = {
        {0, 2, "1 2 3"},   // starts inside: its "(" goes
        {1, 3, "(2 3 4)"}, // wholly inside: both marks stay
        {2, 4, "3 4 5"},   // ends inside: its ")" goes
    };
    for (const Case &C : Cases) {
        const TrecVek4ClipBoardData_StandardMode R = Extract(C.First, C.Last);
        EXPECT_TEXT(R.ABCText_VoiceSection, QString::fromLatin1(C.Text)) << C.First;
        EXPECT_EQ(R.BasicSymbolCount, C.Last - C.First + 1);
        EXPECT_EQ(R.NoteCount, C.Last - C.First + 1);
    }
    EXPECT_TRUE(Extract(3, 9).IsEmpty()) << "a range past the score";
}

TEST_F(ClipBoardPlanners, AttachmentsComeAlongAndAreAnchoredOnTheirPastedSymbols) {
    Load(QStringLiteral(".Voice\r1 2 3 $\r.Attachments\r"
                        "Text@1,2(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r"
                        "Text@1,3(0.00,-2.50) = Default, b, {}, [U], $FF0000FF, False, False\r"));
    const TrecVek4ClipBoardData_StandardMode R = Extract(0, 1);
    ASSERT_EQ(R.AttachmentsInfoArray.size(), 1u) << "only the item on a copied symbol";
    EXPECT_EQ(R.AttachmentsInfoArray[0].BasicIndex, 1);
    // Index 3 is the "$", so the copies land before it at 3 and 4. The text "a" was on index 1 of
    // the run and so belongs on 3 + 1 = 4.
    const TEditOutcome P = Paste(R, 3, false);
    ASSERT_TRUE(P.Plan.bResult);
    TVek4SimpleBuffer &New = *P.Built->Model;
    ASSERT_EQ(New.Basic_GetCount(), 6);
    // "a" twice: on the original second note and on the pasted one; "b" still on the third note.
    std::vector<int32_t> Hosts;
    for (int32_t a = 0; a < New.Attach_GetCount(); ++a)
        if (const TrecVek4SectionItem_Attachments *I = New.Attachments_GetPtr_FromAttachIndex(a))
            Hosts.push_back(I->Text.Text_ABC == QStringLiteral("a") ? New.Attach_GetBasicIndex(a)
                                                                    : -New.Attach_GetBasicIndex(a));
    std::sort(Hosts.begin(), Hosts.end());
    EXPECT_EQ(Hosts, (std::vector<int32_t>{-2, 1, 4}));
}

TEST_F(ClipBoardPlanners, OnlyVersesWhollyInsideAreTakenAndStartOnTheirPastedNote) {
    // W1 has a syllable for each of the seven notes and so leaves the copied range 0 to 3. W2
    // covers the second and third notes and stays inside it.
    Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 $\r.Words\rW1: a b c d e f g\rW2@1,2: x y\r"));
    const TrecVek4ClipBoardData_StandardMode R = Extract(0, 3);
    ASSERT_EQ(R.LyricsInfoArray.size(), 1u);
    EXPECT_TEXT(R.LyricsInfoArray[0].ABCText, QStringLiteral("W2@1,2: x y"));
    EXPECT_EQ(R.LyricsInfoArray[0].StartOffset, 1);

    for (bool bLyrics : {false, true}) {
        const TEditOutcome P = Paste(R, 5, bLyrics);
        ASSERT_TRUE(P.Plan.bResult);
        TVek4SimpleBuffer &New = *P.Built->Model;
        // The score has two verses of its own; a third appears only when the lyrics are pasted
        // too.
        ASSERT_EQ(New.Lyric_GetVerseBufferCount(), bLyrics ? 3 : 2);
        if (!bLyrics) continue;
        const int32_t Last = New.Lyric_GetVerseBufferCount() - 1;
        EXPECT_EQ(New.Lyric_GetBasicIndexOfVerseStart(Last), 6) << "paste index 5 plus offset 1";
        // The same place in the text, counted from 1: index 6 is written as 7.
        EXPECT_TRUE(P.NewText.contains(QStringLiteral("@@7"))) << P.NewText.toStdString();
    }
}

TEST_F(ClipBoardPlanners, APasteThatDoesNotFitTheScoreIsRefused) {
    LoadVoice(QStringLiteral("1 2 3 $"));
    const TrecVek4ClipBoardData_StandardMode Good = Extract(0, 1);
    TrecVek4ClipBoardData_StandardMode Unreadable = Good;
    // The text now reads as one symbol while BasicSymbolCount still says two, so the record
    // contradicts itself.
    Unreadable.ABCText_VoiceSection = QStringLiteral("1");
    struct Case {
        const char *What;
        TrecVek4ClipBoardData_StandardMode Clip;
        int32_t Pos;
    };
    const Case Cases[] = {
        {"empty record", {}, 0},
        {"text no longer its symbols", Unreadable, 0},
        {"before the score", Good, -1},
        {"past the score", Good, Model().Basic_GetCount() + 1},
    };
    for (const Case &C : Cases)
        EXPECT_FALSE(Paste(C.Clip, C.Pos, false).Plan.bResult) << C.What;
    // The score has four symbols, so position 4, just behind the last one, is still a place to
    // insert; position 5 from the table above is not.
    const TEditOutcome AtEnd = Paste(Good, Model().Basic_GetCount(), false);
    ASSERT_TRUE(AtEnd.Plan.bResult) << "the document end";
    EXPECT_EQ(AtEnd.Built->Model->Basic_GetCount(), 6);
}

TEST_F(ClipBoardPlanners, CopyingARangeToAPositionLeavesTheUsersClipboard) {
    LoadVoice(QStringLiteral("1 2 3 $"));
    // "7" does not occur in the score, so a copy that went through this clipboard would show.
    Model().InternalStatus.ClipBoardData_StandardMode.Initialize(QStringLiteral("7"), 1, 1, {});
    const TEditOutcome P = Plan([](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult R;
        R.bResult = _CopyBasicIndexRangeToPos(M, TKtRange::Create2(0, 1), 3, R.TextReplaceItems, false);
        return R;
    });
    ASSERT_TRUE(P.Plan.bResult);
    EXPECT_EQ(P.Built->Model->Basic_GetCount(), 6);
    EXPECT_TEXT(Model().InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("7"));
}

TEST_F(ClipBoardPlanners, TheAttachmentsOfOneSymbolPasteByTheKindOfTheTarget) {
    Load(QStringLiteral(".Voice\r1 2 | 3/4 3 4 $\r.Attachments\r"
                        "Text@1,1(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r"
                        "Arc@1,1(0.00,-1.60) = Left, 1, 10.00, 5.00, 0, False, 0, True\r"
                        "Branch@1,1(0.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"));
    // The case table below relies on these indexes: "1 2 | 3/4" gives the notes 0 and 1, the
    // barline 2 and the meter 3.
    ASSERT_TRUE(Model().Basic_IsBarline(2));
    ASSERT_TRUE(Model().Basic_IsMeter(3));
    TVek4ClipBoard_Kind3 Clip;
    ASSERT_TRUE(ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Model(), 0, Clip));
    ASSERT_EQ(Clip.Items.size(), 3u);
    struct Case {
        const char *Target;
        int32_t Index;
        int32_t Lines;
    };
    // Three lines were copied from the first note. A note takes all three, a barline two and a
    // meter one: the planner leaves lines out by the kind of the target.
    const Case Cases[] = {{"note", 1, 3}, {"barline", 2, 2}, {"meter", 3, 1}};
    for (const Case &C : Cases) {
        const TEditOutcome P = Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(M, C.Index, Clip,
                                                                                     R.TextReplaceItems);
            return R;
        });
        ASSERT_TRUE(P.Plan.bResult) << C.Target;
        // Each case plans on the same loaded score, whose own count stays at three, so the lines
        // of one case do not add to those of the next.
        const int32_t Added = P.Built->Model->Attachments_GetCount() - Model().Attachments_GetCount();
        EXPECT_EQ(Added, C.Lines) << C.Target;
        EXPECT_EQ(P.Built->Model->GetABCBuffer().Section_Attachments.ABCTextRange_SectionName.IsValid(),
                  true);
    }
    // Starts as a full record, so that a failed copy which cleared its output first would show.
    TVek4ClipBoard_Kind3 Kept = Clip;
    EXPECT_FALSE(ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Model(), 1, Kept))
        << "a symbol without attachments";
    EXPECT_EQ(Kept.Items.size(), 3u) << "a copy that finds nothing keeps the clipboard";
}

TEST_F(ClipBoardPlanners, WrappingPutsEachScoreLineOnOneTextLine) {
    struct Case {
        const char *Voice, *Wrapped;
    };
    // In the first case the break becomes a blank, or "2" and "3" would run together; in the
    // second it just goes, as a blank is there already. In the third the blank after "$" ends up
    // at the start of the new line. In the fourth, joining the lines would pull "2 $" into the
    // comment.
    const Case Cases[] = {
        {"1 2\r3 4 $", "1 2 3 4 $"},            // tokens kept apart by the break alone
        {"1 2 \r3 4 $", "1 2 3 4 $"},           // the blank before the break stays
        {"1 2 $ 3 4 $", "1 2 $\r 3 4 $"},       // a break after the first line's Return
        {"1\r// c\r2 $ 3", "1\r// c\r2 $\r 3"}, // a line comment keeps its breaks
    };
    for (const Case &C : Cases) {
        LoadVoice(QString::fromLatin1(C.Voice));
        const TEditOutcome P = Plan("FormatABCText_SectionVoice_Wrap");
        ASSERT_TRUE(P.Plan.bResult) << C.Voice;
        EXPECT_TEXT(P.NewText, EditText_Voice(C.Wrapped));
        // The result is loaded as the new input and planned again: the second run must find
        // nothing to do, so wrapping can be repeated without changing the text further.
        Load(P.NewText);
        EXPECT_FALSE(Plan("FormatABCText_SectionVoice_Wrap").Plan.bResult)
            << "wrapped already: " << C.Wrapped;
    }
}

} // namespace
