// The editors of existing symbols, opened by a double click or on the highlight: what opens for which
// symbol, that a refused check or a cancelled editor changes nothing, and that an editor's answer is
// written back to the symbol's own line as one undo step.

#include "EditCommandsTest.h"

#include "Vek4.ABC.SectionAttachments.h"

namespace {

// A text whose content is a drawing. Its points start 0,0 then 10,0 then 10,5, which the drawing
// test relies on when it moves the second one. AttachOf finds this symbol by exact match, so the
// score has to embed the constant unchanged.
const QString kLac = QStringLiteral("{lac:0,0,10,0,10,5,False,False,False,True,True,False}");

// One symbol of every kind an editor opens for. Voice: 0 note (with its articulation, in a slur to 1),
// 1 note, 2 note, 3 note, 4 barline with a volta, 5..8 notes, 9 the end.
QString Score() {
    // Each attachment line begins with a different kind, position and offset, because a test below
    // finds its line by that prefix. The two Text lines differ in position as well as in content.
    // The string is built anew on each call, so tests compare the host's text with it directly to
    // prove that nothing changed.
    return QStringLiteral(".Voice\r({DunYin}1 2) 3 4 |[1. 5 6 7 1 :|\r.Words\rW1: la la la la\r.Attachments\r"
                          "Text@1,4(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False\r"
                          "Text@2,2(0.00,-2.50) = Default, ") +
           kLac +
           QStringLiteral(", {}, [U], $FF0000FF, False, False\r"
                          "FangZi@2,1(0.00,-2.89) = Left, 12.00, 1., True\r"
                          "Arc@1,1(0.00,-1.60) = Full, 1, 10.00\r"
                          "Dynamic@1,1(0.50,-2.50) = 15.00, True\r"
                          "Often@1,2(0.00,-1.70) = Force-mf, {}\r"
                          "Extend@2,2(0.00,-2.50) = {\\xF0A0}\r"
                          "Branch@2,3(0.00,-3.00) = False, 4, 4, 0, {5 6}, {}\r"
                          "Brace@1,1(-1.50,-0.50) = HuaKuoHao, Left, 20.0, []\r");
}

} // namespace

// Symbols are looked up by kind instead of by fixed attach index, so a line added to the score
// does not shift the tests' targets. Barlines and notes are the exception: they are given by their
// index in the voice, as listed above the score.
class SymbolEditorsTest : public EditCommandsTest {
protected:
    // The first symbol of the kind in the attach buffer (an attachment's line holding AText when given).
    int32_t AttachOf(TVek4SymbolType AType, const QString &AText = QString()) {
        // Scans in buffer order and returns the first match, or -1 when there is none. The score
        // holds two texts, so callers pass "abc" or the drawing to choose one. The symbols without
        // an attachment record have a null P and can only be found when AText is empty.
        TVek4SimpleBuffer &M = Host->Model();
        for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
            if (M.Attach_GetSymbolType(a) != AType) continue;
            const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(a);
            if (AText.isEmpty() || (P && P->Text.Text_ABC == AText)) return a;
        }
        return -1;
    }
    // The EditHighlight commands take no index, so this is how a test tells them their target.
    void HighlightAttach(int32_t AAttach) {
        TrecVek4Highlight H;
        H.InitializeToAttach(AAttach);
        Host->PutHighlight(H);
    }
    // Filters the host's call log by substring and keeps its order, leaving out whatever else was
    // logged. Tests that must see no call of any kind look at Calls itself.
    QStringList Dialogs() const { return Host->Calls.filter(QStringLiteral("?Dialog")); }
    // Passes the command through the shared check-then-run helper: c true asks CanRun, c false
    // really runs. It suits commands whose check and run agree. A cancelled editor passes the
    // check but returns false from the run, so those tests call Table->Run directly.
    bool Run(const QString &AId, const TVek4CommandArgs &AArgs = {}) {
        return CheckOnlyCalcThenRun(
            [&](bool c) { return c ? Table->CanRun(AId, AArgs) : Table->Run(AId, AArgs); });
    }
};

TEST_F(SymbolEditorsTest, ARefusedCheckOpensNoDialog) {
    // Outside standard and extend mode a barline cannot be changed: its editor stays shut.
    Open(Score());
    Host->EditMode = emLayout;
    // An answer is scripted although no editor should open: if one did, the double barline would
    // show up in the text comparison below.
    Host->BarlineEdit = [](TrecVek4FormInfo_EditBarline &I) { I.Value.BarlineStyle = blsDouble; };
    EXPECT_FALSE(Run(QStringLiteral("Operation_DblClick_Barline"), CommandArgs_I(4)));
    EXPECT_TRUE(Dialogs().isEmpty());
    EXPECT_EQ(Host->Text(), Score());

    // In standard mode it opens and its answer is written.
    Open(Score());
    // Open has started over in standard mode, so the mode is not set here, but the scripted answer
    // has to be given again.
    Host->BarlineEdit = [](TrecVek4FormInfo_EditBarline &I) { I.Value.BarlineStyle = blsDouble; };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_Barline"), CommandArgs_I(4)));
    EXPECT_EQ(Dialogs(), QStringList{QStringLiteral("?Dialog: barline")});
    EXPECT_NE(Host->Text(), Score());
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(SymbolEditorsTest, BadTargetsAndCancelChangeNothing) {
    Open(Score());
    // Taken once and used after later calls of Open: the same score gives the same attach index
    // each time.
    const int32_t Text = AttachOf(sbstAttachText, QStringLiteral("abc"));
    // Every row pairs a command with a target it cannot edit: a symbol of another kind, an index
    // past the end, a memo that the score does not have, or no highlight.
    struct TCase {
        const char *Id;
        int32_t Index;
    } Cases[] = {
        {"Operation_DblClick_Barline", 0},      // a note
        {"Operation_DblClick_Note", 4},         // a barline
        {"Operation_DblClick_AttachArc", Text}, // a text
        {"Operation_DblClick_AttachText", 9999}, {"Operation_DblClick_Memo", 0},
        {"EditHighlight_AttachText", 0}, // nothing highlighted
    };
    for (const TCase &C : Cases) {
        Open(Score());
        // With the editors set to confirm, a false result can only come from the refused target
        // and not from a cancel.
        Host->bConfirmAttachEditors = true;
        EXPECT_FALSE(Table->Run(QLatin1String(C.Id), CommandArgs_I(C.Index))) << C.Id;
        EXPECT_TRUE(Host->Calls.isEmpty()) << C.Id << Host->Calls.join(u' ').toStdString();
    }
    // Cancelled: the editor opened, nothing else happened.
    Open(Score());
    // bConfirmAttachEditors is left unset here, which is what cancels the editor. The whole call
    // log is compared on the next line, so any further recorded call would fail the test as well.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_DblClick_AttachText"), CommandArgs_I(Text)));
    EXPECT_EQ(Host->Calls, QStringList{QStringLiteral("?Dialog: text")});
    EXPECT_EQ(Host->Text(), Score());
}

TEST_F(SymbolEditorsTest, EditorsRewriteOnlyTheirLine) {
    // Each attachment kind through its editor, double-clicked in standard mode and highlighted in extend
    // mode: the answer's new offset lands on that line alone, as one undo step.
    struct TCase {
        // Old serves twice: it finds the line in the score, and its part before the bracket is the
        // start of the expected new line.
        TVek4SymbolType Type;
        const char *DblClick;
        const char *Highlight;
        const char *Old;
    } Cases[] = {
        {sbstAttachText, "Operation_DblClick_AttachText", "EditHighlight_AttachText", "Text@1,4(0.00,-2.50)"},
        {sbstAttachFangZi, "Operation_DblClick_AttachFangZi", "EditHighlight_AttachFangZi",
         "FangZi@2,1(0.00,-2.89)"},
        {sbstAttachArc, "Operation_DblClick_AttachArc", "EditHighlight_AttachArc", "Arc@1,1(0.00,-1.60)"},
        {sbstAttachDynamic, "Operation_DblClick_AttachDynamic", "EditHighlight_AttachDynamic",
         "Dynamic@1,1(0.50,-2.50)"},
        {sbstAttachOften, "Operation_DblClick_AttachOften", "EditHighlight_AttachOften",
         "Often@1,2(0.00,-1.70)"},
        {sbstAttachExtend, "Operation_DblClick_AttachExtend", "EditHighlight_AttachExtend",
         "Extend@2,2(0.00,-2.50)"},
        {sbstAttachBrace, "Operation_DblClick_AttachBrace", "EditHighlight_AttachBrace",
         "Brace@1,1(-1.50,-0.50)"},
    };
    // Seven kinds in two modes make fourteen runs, each on a freshly opened score so that the undo
    // count starts from zero.
    for (const TCase &C : Cases)
        for (const bool bExtend : {false, true}) {
            Open(Score());
            // The plain text is asked for by content because a text that holds a drawing opens a
            // different editor.
            const int32_t A =
                C.Type == sbstAttachText ? AttachOf(C.Type, QStringLiteral("abc")) : AttachOf(C.Type);
            ASSERT_GE(A, 0) << C.DblClick;
            Host->bConfirmAttachEditors = true;
            // The offset 1,-3 differs from every offset in the table, so each kind must show a
            // change.
            Host->AttachEditorEdit = [](TrecVek4FormInfo_EditAttachments &I) {
                I.Value.Header.OffsetCoef = QPointF(1, -3);
            };
            bool bDone;
            if (bExtend) {
                // The mode is set before the highlight, and the command then finds its target from
                // the highlight alone, where the double click gets the index as an argument.
                Host->EditMode = emExtend;
                HighlightAttach(A);
                bDone = Run(QLatin1String(C.Highlight));
            } else {
                bDone = Run(QLatin1String(C.DblClick), CommandArgs_I(A));
            }
            EXPECT_TRUE(bDone) << C.DblClick << bExtend;
            // The writer may spell out the line's optional values; every other line stays as it was.
            const QString Old = QLatin1String(C.Old);
            // For example "FangZi@2,1(0.00,-2.89)" is cut to "FangZi@2,1" and becomes
            // "FangZi@2,1(1.00,-3.00)": the position stays and only the offset is new.
            const QString New = Old.left(Old.indexOf(u'(')) + QStringLiteral("(1.00,-3.00)");
            const QStringList Before = Score().split(u'\r'), After = Host->Text().split(u'\r');
            // Asserted, not just expected, since the loop below indexes both lists with the same
            // i.
            ASSERT_EQ(After.size(), Before.size()) << C.DblClick;
            for (qsizetype i = 0; i < Before.size(); ++i) {
                if (Before[i].startsWith(Old))
                    EXPECT_TRUE(After[i].startsWith(New)) << C.DblClick << bExtend << After[i].toStdString();
                else
                    EXPECT_EQ(After[i], Before[i]) << C.DblClick << bExtend;
            }
            EXPECT_EQ(Host->UndoCount(), 1);
        }
}

TEST_F(SymbolEditorsTest, TextChangedAndRemovedThroughItsEditor) {
    // The placeholder stands for the text content only. Both the old and the new line are made
    // from it, so the comparison of the whole score also proves that the other values of the line
    // come back exactly as they stood.
    const QString Line =
        QStringLiteral("Text@1,4(0.00,-2.50) = Default, %1, {}, [U], $FF0000FF, False, False\r");
    Open(Score());
    Host->bConfirmAttachEditors = true;
    Host->AttachEditorEdit = [](TrecVek4FormInfo_EditAttachments &I) {
        I.Value.Text.SetABCText(QStringLiteral("xyz"));
    };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_AttachText"),
                    CommandArgs_I(AttachOf(sbstAttachText, QStringLiteral("abc")))));
    QString Expected = Score();
    Expected.replace(Line.arg(QStringLiteral("abc")), Line.arg(QStringLiteral("xyz")));
    EXPECT_EQ(Host->Text(), Expected);
    // A single undo has to bring back the complete original text.
    EXPECT_EQ(Host->TextAfterUndo(), Score());

    // The delete button: the line is emptied, one undo step.
    Open(Score());
    Host->bConfirmAttachEditors = true;
    // Removal is told through EditType, with the editor still confirmed; the value itself is left
    // as it was opened.
    Host->AttachEditorEdit = [](TrecVek4FormInfo_EditAttachments &I) { I.EditType = setRemove; };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_AttachText"),
                    CommandArgs_I(AttachOf(sbstAttachText, QStringLiteral("abc")))));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("abc")));
    EXPECT_EQ(Host->UndoCount(), 1);

    // An answer about another kind of symbol is not written.
    Open(Score());
    Host->bConfirmAttachEditors = true;
    Host->AttachEditorEdit = [](TrecVek4FormInfo_EditAttachments &I) {
        // Turns the text into an arc. The editor is confirmed, so the false result comes from the
        // changed kind and not from a cancel.
        I.Value.SetToDefaultForArc(lscsFull, true);
    };
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_DblClick_AttachText"),
                            CommandArgs_I(AttachOf(sbstAttachText, QStringLiteral("abc")))));
    EXPECT_EQ(Host->Text(), Score());
}

TEST_F(SymbolEditorsTest, DrawingOpensItsOwnEditorUnlessAKeyIsHeld) {
    Open(Score());
    const int32_t Lac = AttachOf(sbstAttachText, kLac);
    // Without this a failed lookup would pass -1 on as the target.
    ASSERT_GE(Lac, 0);
    // With Ctrl: the text editor.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_DblClick_AttachText"),
                            CommandArgs_I(Lac, TShiftState{ssCtrl}.ToInteger())));
    // The editor was cancelled, hence the false result above; what counts is which dialog was
    // opened.
    EXPECT_EQ(Dialogs(), QStringList{QStringLiteral("?Dialog: text")});

    // Without: the drawing's editor, whose new drawing takes the old one's place in the line.
    Open(Score());
    // Moves the second point by 10,0, from 10,0 to 20,0, so the line must then begin with
    // 0.00,0.00,20.00,0.00. This editor needs no bConfirmAttachEditors: the scripted edit is
    // enough for the command to succeed.
    Host->LinesAndCurvesEdit = [](TrecVek5FormInfo_EditLinesAndCurves &I) { I.MovePoint(1, 10, 0); };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_AttachText"), CommandArgs_I(Lac, 0)));
    EXPECT_EQ(Dialogs(), QStringList{QStringLiteral("?Dialog: lines and curves")});
    EXPECT_FALSE(Host->Text().contains(kLac));
    EXPECT_TRUE(
        Host->Text().contains(QStringLiteral("Text@2,2(0.00,-2.50) = Default, {lac:0.00,0.00,20.00,0.00,")))
        << Host->Text().toStdString();
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(SymbolEditorsTest, ArticulationMembersPassTheAttachIndex) {
    // The command must find the articulation through the highlight in both modes.
    for (const TVek4EditMode Mode : {emStandard, emExtend}) {
        Open(Score());
        Host->EditMode = Mode;
        HighlightAttach(AttachOf(sbstArticulation));
        Host->ArticulationEdit = [](TrecVek4FormInfo_EditArticulation &I) {
            I.Value.Articulation = mfsaZhongYin;
        };
        EXPECT_TRUE(Run(QStringLiteral("EditHighlight_Articulation"))) << int(Mode);
        // The new name replaces the old one in the same braces, inside the slur, whose brackets
        // must survive.
        EXPECT_TRUE(Host->Text().startsWith(QStringLiteral(".Voice\r({ZhongYin}1 2)")))
            << Host->Text().toStdString();
    }
}

TEST_F(SymbolEditorsTest, EnterOnAHighlightOpensTheEditorOfItsKind) {
    struct TCase {
        TVek4SymbolType Type;
        const char *Dialog; // nullptr: nothing opens
    } Cases[] = {
        {sbstArc, "voice arc"},
        {sbstLyric, "options lyric verse"},
        {sbstArticulation, "articulation"},
        {sbstFangZi, "volta"},
        {sbstAttachText, "text"},
        {sbstAttachFangZi, "fangzi"},
        {sbstAttachArc, "arc"},
        {sbstAttachDynamic, "dynamic"},
        {sbstAttachOften, "often"},
        {sbstAttachExtend, "extend"},
        {sbstAttachBranch, "branch"},
        {sbstAttachBrace, "brace"},
        {sbstNote, nullptr},
        {sbstBarline, nullptr},
    };
    for (const TCase &C : Cases) {
        Open(Score());
        Host->EditMode = emExtend;
        TrecVek4Highlight H;
        // Notes and barlines are highlighted by voice index, 0 and 4 in this score; the other
        // kinds live in the attach buffer, even those written in the voice or the words.
        if (C.Type == sbstNote || C.Type == sbstBarline)
            H.InitializeToBasic(C.Type == sbstNote ? 0 : 4);
        else
            H.InitializeToAttach(C.Type == sbstAttachText ? AttachOf(C.Type, QStringLiteral("abc"))
                                                          : AttachOf(C.Type));
        // Makes sure that something really is highlighted, so that the rows without a dialog test
        // the kind and not a missing target.
        ASSERT_TRUE(H.IsBasic() || H.IsAttach()) << int(C.Type);
        Host->PutHighlight(H);
        // Every editor is cancelled: nothing is written whichever opens.
        EXPECT_FALSE(Table->Run(QStringLiteral("Operation_EditAttachments_Highlight"))) << int(C.Type);
        // Comparing the whole list also catches a second editor opening after the right one.
        const QStringList Expected =
            C.Dialog ? QStringList{QStringLiteral("?Dialog: ") + QLatin1String(C.Dialog)} : QStringList();
        EXPECT_EQ(Dialogs(), Expected) << int(C.Type);
        EXPECT_EQ(Host->Text(), Score());
        // The run returned false for every row, whether cancelled or refused. Only the check tells
        // the two apart: true where an editor exists, false for the note and the barline.
        EXPECT_EQ(Table->CanRun(QStringLiteral("Operation_EditAttachments_Highlight")), C.Dialog != nullptr)
            << int(C.Type);
    }
}

TEST_F(SymbolEditorsTest, VoltaAndSyllableEditorsWriteBack) {
    Open(Score());
    // The answer replaces the volta's own text, so "|[1. " becomes "|[2. " and the barline in
    // front of it stays.
    Host->FangZiEdit = [](TrecVek4FormInfo_EditFangZi &I) { I.InitializeFromABCText(QStringLiteral("2.")); };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_FangZi"), CommandArgs_I(AttachOf(sbstFangZi))));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("|[2. "))) << Host->Text().toStdString();
    EXPECT_EQ(Host->UndoCount(), 1);

    Open(Score());
    // AttachOf returns the first syllable, so only the first "la" of the verse may turn into "lo".
    Host->LyricEdit = [](TrecVek4FormInfo_EditLyric &I) { I.Value.Text = QStringLiteral("lo"); };
    EXPECT_TRUE(Run(QStringLiteral("Operation_DblClick_Lyric"), CommandArgs_I(AttachOf(sbstLyric))))
        << Host->Calls.join(u' ').toStdString();
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("W1: lo la la la"))) << Host->Text().toStdString();
}
