#pragma once
// Drives edit planners without a window: a score text built into a page model, a caret, selection or
// highlight set on it, then one planner call, its replacements applied and the text rebuilt, as the
// editor does. Every call is checked against the planner contract:
//  - planning changes neither the text nor the page model nor its selection and highlight;
//  - an answer of False leaves no valid replacement;
//  - on True every replacement lies inside the text and no two overlap, the new text reads without
//    more unread text than before, each ".Attachments" item that survives still hangs on the same symbol
//    (followed through the replacements) unless its header was rewritten, and the selection or
//    highlight planned fits the new model.

#include "../engine/EngineQueryTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBufferDump.h"
#include "Vek4.Edit.PlannerRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Texts are compared as UTF-8, so that a failure prints them readably.
inline std::string EditText_Str(const QString &AText) {
    return AText.toStdString();
}
#define EXPECT_TEXT(A, B) EXPECT_EQ(EditText_Str(A), EditText_Str(B))
// A document of one voice line.
inline QString EditText_Voice(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}

struct TEditOutcome {
    TrecVek4PlanResult Plan;
    QString NewText;                    // the text after the replacements (the old text on False)
    std::unique_ptr<TBuiltScore> Built; // the text rebuilt, with the planned selection or highlight
};

class EditHarnessTest : public EngineQueryTest {
protected:
    using TPlanner = std::function<TrecVek4PlanResult(TVek4SimpleBuffer &)>;

    void Load(const QString &AText) { Score = std::make_unique<TBuiltScore>(AText); }
    void LoadVoice(const QString &AVoice) {
        Load(QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r"));
    }
    TVek4SimpleBuffer &Model() { return *Score->Model; }
    const QString &Text() const { return Score->Text->GetABCText(); }
    void SetCaret(int32_t ABasicIndex, bool bRight) { Model().Selection_Set(Caret(ABasicIndex, bRight)); }
    // The symbols First to Last.
    void SetSelection(int32_t First, int32_t Last) {
        TrecVek4Selection S;
        S.Initialize(TrecVek4CaretPos_Index::Create(First, false),
                     TrecVek4CaretPos_Index::Create(Last, true));
        Model().Selection_Set(S);
    }
    static TrecVek4Selection Caret(int32_t ABasicIndex, bool bRight) {
        TrecVek4Selection S;
        S.InitializeToEmpty(ABasicIndex, bRight);
        return S;
    }

    TEditOutcome Plan(const TPlanner &APlanner) {
        TEditOutcome R;
        const QString Before = Text();
        const QString DumpBefore = SimpleBuffer_Dump(Model());
        const TrecVek4Selection SelectionBefore = Model().Selection_Get();
        const TrecVek4Highlight HighlightBefore = Model().Highlight_Get();
        R.Plan = APlanner(Model());
        EXPECT_EQ(Text(), Before) << "planning changed the text";
        EXPECT_EQ(SimpleBuffer_Dump(Model()), DumpBefore) << "planning changed the page model";
        EXPECT_EQ(Model().Selection_Get(), SelectionBefore) << "planning changed the selection";
        EXPECT_EQ(Model().Highlight_Get(), HighlightBefore) << "planning changed the highlight";
        R.NewText = Before;
        if (!R.Plan.bResult) {
            for (const TrecVek4ABCTextReplaceItem &I : R.Plan.TextReplaceItems)
                EXPECT_TRUE(I.IsInvalid())
                    << "a refusal left a valid replacement at " << I.TextRange.StartIndex;
            return R;
        }
        CheckBoundsAndOverlap(R.Plan.TextReplaceItems, static_cast<int32_t>(Before.size()));
        R.NewText = ABC_ApplyReplaceItems(Before, R.Plan.TextReplaceItems);
        R.Built = std::make_unique<TBuiltScore>(R.NewText);
        EXPECT_LE(UnreadCount(*R.Built->Text), UnreadCount(*Score->Text)) << "the new text reads worse:\n"
                                                                          << R.NewText.toStdString();
        CheckAttachmentHosts(R.Plan.TextReplaceItems, *R.Built);
        TVek4SimpleBuffer &New = *R.Built->Model;
        if (R.Plan.bWithSelection) {
            New.Selection_Set(R.Plan.NewSelection);
            if (!New.IsEmpty_Basic()) {
                EXPECT_TRUE(New.Selection_Check(false)) << "the planned selection does not fit";
            }
        }
        if (R.Plan.bWithHighlight && !R.Plan.NewHighlight.IsEmpty()) {
            EXPECT_NE(New.GetSymbolFromSymbolBufferIndex(HighlightIndex(R.Plan.NewHighlight)), nullptr)
                << "the planned highlight names no symbol";
        }
        return R;
    }

    // A planner of the registry by name.
    TEditOutcome Plan(const char *AName, std::vector<int32_t> AArgs = {}) {
        const TrecVek4PlannerEntry *E = Edit_FindPlanner(QLatin1String(AName));
        EXPECT_NE(E, nullptr) << AName;
        if (!E) return {};
        EXPECT_EQ(E->ArgCount, static_cast<int32_t>(AArgs.size())) << AName;
        return Plan([&](TVek4SimpleBuffer &M) { return E->Run(M, AArgs); });
    }

    // The characters of voice lines and the ".Attachments" lines that no record took: the reader is
    // total, so what it could not read is simply left out.
    static int32_t UnreadCount(const TVek4ABCBuffer &B) {
        const QString &T = B.GetABCText();
        std::vector<bool> Taken(size_t(T.size()), false);
        for (const auto &P : B.Section_Voice.Buffer)
            for (int32_t i = std::max(0, P->ABCTextRange.StartIndex);
                 i <= P->ABCTextRange.GetEndIndex() && i < int32_t(T.size()); ++i)
                Taken[size_t(i)] = true;
        int32_t Count = 0;
        for (int32_t L = 0; L < B.GetABCLinesCount(); ++L) {
            const TVek4ABCLineType Type = B.LineTypeArray[size_t(L)];
            if (Type == altSectionAttachments_Continue && B.LineIsNonEmpy(L)) ++Count;
            if (Type != altSectionVoice_Continue) continue;
            for (const TKtRange &Piece : B.NonCommentRangesArrayArray[size_t(L)])
                for (int32_t i = Piece.StartIndex; Piece.StartIndex >= 0 && i <= Piece.GetEndIndex(); ++i)
                    if (!Taken[size_t(i)] && !T[i].isSpace()) ++Count;
        }
        return Count;
    }

private:
    static TrecVek4SymbolBufferIndex HighlightIndex(const TrecVek4Highlight &H) {
        TrecVek4SymbolBufferIndex I;
        if (H.IsBasic()) I.InitializeToBasic(H.BasicIndex);
        if (H.IsAttach()) I.InitializeToAttach(H.AttachIndex);
        if (H.IsPage()) I.InitializeToPage(H.PageSymbolIndex);
        return I;
    }

    static void CheckBoundsAndOverlap(const TVek4ABCTextReplaceItems &Items, int32_t TextLength) {
        for (const TrecVek4ABCTextReplaceItem &I : Items) {
            EXPECT_FALSE(I.IsInvalid()) << "the plan holds an invalid item";
            EXPECT_GE(I.TextRange.StartIndex, 0);
            EXPECT_LE(I.TextRange.StartIndex + I.TextRange.Length, TextLength)
                << "a replacement ends past the text";
        }
        for (size_t a = 0; a < Items.size(); ++a)
            for (size_t b = a + 1; b < Items.size(); ++b) {
                const TKtRange A = Items[a].TextRange, B = Items[b].TextRange;
                const int32_t AEnd = A.StartIndex + A.Length, BEnd = B.StartIndex + B.Length;
                // Equal insertion points and an insertion at either end of a range are allowed.
                const bool Overlap =
                    A.Length > 0 && B.Length > 0
                        ? A.StartIndex < BEnd && B.StartIndex < AEnd
                        : (A.Length > 0 ? A.StartIndex < B.StartIndex && B.StartIndex < AEnd
                                        : B.StartIndex < A.StartIndex && A.StartIndex < BEnd);
                EXPECT_FALSE(Overlap) << "replacements at " << A.StartIndex << "+" << A.Length << " and "
                                      << B.StartIndex << "+" << B.Length << " overlap";
            }
    }

    enum TFate { fMoved, fReplaced, fDeleted };
    // Where a character of the old text stands after the replacements.
    static TFate MapPos(const TVek4ABCTextReplaceItems &Items, int32_t Pos, int32_t &NewPos) {
        int32_t Delta = 0;
        TFate Fate = fMoved;
        for (const TrecVek4ABCTextReplaceItem &I : Items) {
            const int32_t S = I.TextRange.StartIndex, L = I.TextRange.Length, N = int32_t(I.NewText.size());
            if (L == 0) {
                if (S <= Pos) Delta += N;
            } else if (S + L <= Pos) {
                Delta += N - L;
            } else if (S <= Pos) {
                Fate = (S == Pos && N > 0) ? fReplaced : fDeleted;
            }
        }
        NewPos = Pos + Delta;
        return Fate;
    }

    // The basic symbol whose text holds a position (a token written in front of a symbol, such as grace
    // notes, moves the old start of its text inside it); -1.
    static int32_t BasicAtTextPos(const TBuiltScore &B, int32_t Pos) {
        const auto &Voice = B.Text->Section_Voice.Buffer;
        for (int32_t i = 0; i < B.Model->Basic_GetCount(); ++i) {
            const int32_t Item =
                B.Model->Basic_GetSymbol(i)->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
            if (Item >= 0 && Item < int32_t(Voice.size()) && Voice[size_t(Item)]->ABCTextRange.Include(Pos))
                return i;
        }
        return -1;
    }

    // The basic symbol the first attach symbol built from an ".Attachments" item hangs on; -1 for none.
    static int32_t HostOfItem(const TVek4SimpleBuffer &M, int32_t AItem) {
        for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
            const TVek4Symbol *S = M.Attach_GetSymbol(a);
            if (S->CalcInfo.SymbolABCTextInfo.IsAttachments() &&
                S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex() == AItem)
                return S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
        }
        return -1;
    }

    void CheckAttachmentHosts(const TVek4ABCTextReplaceItems &Items, const TBuiltScore &New) const {
        const TBuiltScore &Old = *Score;
        const auto &OldItems = Old.Text->Section_Attachments.Buffer;
        const auto &NewItems = New.Text->Section_Attachments.Buffer;
        const auto &OldVoice = Old.Text->Section_Voice.Buffer;
        for (int32_t i = 0; i < int32_t(OldItems.size()); ++i) {
            const int32_t Host = HostOfItem(*Old.Model, i);
            if (Host < 0) continue;
            int32_t ItemPos = -1;
            // An item deleted, or rewritten from its start (its header: re-anchored on purpose), is not
            // followed.
            if (MapPos(Items, OldItems[size_t(i)].ParseInfo.ABCTextRange.StartIndex, ItemPos) != fMoved)
                continue;
            const auto It = std::find_if(NewItems.begin(), NewItems.end(), [&](const auto &N) {
                return N.ParseInfo.ABCTextRange.StartIndex == ItemPos;
            });
            ASSERT_NE(It, NewItems.end()) << "attachment item " << i << " no longer reads";
            const int32_t HostItem =
                Old.Model->Basic_GetSymbol(Host)->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
            int32_t HostPos = -1;
            const TFate HostFate =
                MapPos(Items, OldVoice[size_t(HostItem)]->ABCTextRange.StartIndex, HostPos);
            EXPECT_NE(HostFate, fDeleted) << "attachment item " << i << " outlived its symbol " << Host;
            if (HostFate == fDeleted) continue;
            EXPECT_EQ(HostOfItem(*New.Model, int32_t(It - NewItems.begin())), BasicAtTextPos(New, HostPos))
                << "attachment item " << i << " left its symbol " << Host;
        }
    }

protected:
    std::unique_ptr<TBuiltScore> Score;
};
