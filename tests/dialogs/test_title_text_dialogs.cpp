// The auto-correction of title texts, the quick setups of the title items and their pickers and the
// credits builder: control values in, text out.

#include "DialogTest.h"

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Symbol.AttachText.h"
#include "frmEditAttachText.h"
#include "frmVek4EditTitleBlock_GetABCText.h"
#include "frmVek4EditTitleBlock_SimpleSetup.h"
#include "frmVek5DetectABCText.h"
#include "frmVek5EditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"

#include <QComboBox>
#include <QLabel>

// Checks the text correction first as a plain function, then the dialogs built on it and the ones
// that compose title texts. The function is compared against a table of inputs and results, and
// each result is fed in again. The dialog tests queue a script, run the dialog on a record and
// compare the text the record yields. The credits builder is tested without being shown: its
// controls are set directly and its final text is read at once, which relies on it being composed
// again after every change.
TEST(DetectABCText, CorrectsKeysMetersNotesAndTempoWordsAndLeavesTheRest) {
    // Marks in braces are what the correction produces, and small differences decide what is
    // recognised. A space before the last character of "每分钟120 拍" breaks the tempo, so 1 and 2
    // become notes and 0 stays text. A full-width "＝" is made plain, but a full-width "１" is not,
    // so "１＝C" is no key and its C is wrapped alone.
    const struct {
        const char16_t *Old, *New;
    } Cases[] = {
        {u"", u""},
        {u"1=C 2/4", u"{1=C,2/4}"},
        {u"1=bE 2/4 3/4", u"{1=bE,2/4,3/4}"},
        {u"2/4 3/4 4/4", u"{2/4,3/4,4/4}"},
        {u"1=#A 筒音作低音2", u"{1=#A} 筒音作{2d}"},
        {u"音域从低音3一直到高音5", u"音域从{3d}一直到{5g}"},
        {u"转1=bB (前2=后3)", u"转{1=bB} (前{2}=后{3})"},
        {u"A调转bB调", u"{1=A}转{1=bB}"},
        {u"升4", u"{#4}"},
        {u"高音降3", u"{b3g}"},
        {u"D调", u"{1=D}"},
        {u"降B调", u"{1=bB}"},
        {u"每分钟120拍", u"{J=120}"},
        {u"每分钟120 拍", u"每分钟{1}{2}0 拍"},
        {u"{1=G,2/4}", u"{1=G,2/4}"},
        {u"倍高音1", u"{1gg}"},
        {u"倍低音b2", u"{b2dd}"},
        {u"中音5 中音#5", u"{5} 中音{#5}"},
        {u"１＝C", u"１={C}"},
        {u"｛1＝＃F｝", u"{1=#F}"},
        {u"j=96 稍快", u"{J=96} 稍快"},
        {u"J=600", u"J={6}00"}, // no tempo mark: its digits are notes and text
        {u"Bb调", u"{1=bB}"},
        {u"C大调 D", u"{C}大调 {D}"},
        // Latin words and brace groups of plain words are text.
        {u"Andante 稍慢", u"Andante 稍慢"},
        {u"{稍慢\\n深情地}", u"{稍慢\\n深情地}"},
        {u"{{张三}作词,{店小二}作曲}", u"{{张三}作词,{店小二}作曲}"},
    };
    for (const auto &C : Cases) {
        const QString Old = QString::fromUtf16(C.Old);
        SCOPED_TRACE(Old.toStdString());
        const QString New = DetectABCText(Old);
        EXPECT_EQ(New, QString::fromUtf16(C.New));
        // What is already in braces must not be wrapped again: "1=C 2/4" becomes "{1=C,2/4}", and
        // that must come back as it is. The title editor relies on this to ask nothing about texts
        // that are right.
        EXPECT_EQ(DetectABCText(New), New); // corrected again: unchanged
    }
}

// Adds nothing to the base fixture; it groups these tests under a name of their own.
class TitleTextDialogs : public DialogTest {};

TEST_F(TitleTextDialogs, TheAutoCorrectionCorrectsOnceBeforeShowingAndOnF1) {
    TrecVek5FormInfo_DetectABCText Info;
    Info.ABCText_Old = QStringLiteral("D调");
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("自动更正"));
        EXPECT_EQ(D.Text(QStringLiteral("ledNewText")), QStringLiteral("{1=D}"));
        EXPECT_EQ(D.Dialog().findChild<QLabel *>(QStringLiteral("lblDetectResult"))->text(),
                  QStringLiteral("更正之后"));
        // A new old text waits for F1.
        EXPECT_TRUE(D.SetText(QStringLiteral("cbbOldText"), QStringLiteral("{1=G,2/4}")));
        EXPECT_EQ(D.Text(QStringLiteral("ledNewText")), QStringLiteral("{1=D}"));
        D.PressKey(Qt::Key_F1);
        EXPECT_EQ(D.Text(QStringLiteral("ledNewText")), QStringLiteral("{1=G,2/4}"));
        EXPECT_EQ(D.Dialog().findChild<QLabel *>(QStringLiteral("lblDetectResult"))->text(),
                  QStringLiteral("没有变化"));
        D.PressOK();
    });
    EXPECT_TRUE(ShowDialog_DetectABCText(Info));
    // Both texts are returned, the old one as last typed and not as it was passed in.
    EXPECT_EQ(Info.ABCText_Old, QStringLiteral("{1=G,2/4}"));
    EXPECT_EQ(Info.ABCText_New, QStringLiteral("{1=G,2/4}"));
    // An empty text corrects to nothing and draws nothing.
    EXPECT_EQ(DetectABCText_GetSymbol(TrecVek5FormInfo_DetectABCText(), true), nullptr);
}

TEST_F(TitleTextDialogs, TheSpecialTextEditorTakesTheCorrectionOnlyWhenAccepted) {
    for (const bool bAccept : {true, false}) {
        SCOPED_TRACE(bAccept);
        TrecVek4FormInfo_EditAttachments Info;
        Info.SetToDefaultForAddText();
        QString Shown;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.SetText(QStringLiteral("btnedText"), QStringLiteral("1=D 2/4")));
            // Queued from inside the outer script, before F2 opens the correction on top of the
            // text editor.
            HMI_ScriptNextDialog([&](TVek4DialogDriver &C) {
                EXPECT_EQ(C.Text(QStringLiteral("ledNewText")), QStringLiteral("{1=D,2/4}"));
                bAccept ? C.PressOK() : C.PressCancel();
            });
            D.PressKey(Qt::Key_F2);
            // Read before cancelling: the outer dialog is given up, so the record would not show
            // whether the correction reached the edit.
            Shown = D.Text(QStringLiteral("btnedText"));
            D.PressCancel();
        });
        EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachText>(Info, nullptr));
        EXPECT_EQ(Shown, bAccept ? QStringLiteral("{1=D,2/4}") : QStringLiteral("1=D 2/4"));
    }
}

TEST_F(TitleTextDialogs, QuickSetupsWriteTheirItemTexts) {
    // Key, extra key (-1 none), brackets, meter, extra meters, as list indexes.
    const struct {
        // Indexes into the lists: keys 0 is C, 5 is bE, 7 is F and 9 is bG; meters 3 is 2/4, 4 is
        // 3/4, 5 is 4/4 and 14 is 12/8. Without an extra key, key and meters share one pair of
        // braces; with one, the meters move to a pair of their own after two spaces.
        int32_t Key, ExtraKey;
        bool bKuoHao;
        int32_t Meter, Extra1, Extra2;
        const char16_t *Text;
    } Cases[] = {
        {0, -1, false, 5, -1, -1, u"{1=C,4/4}"},
        {5, -1, false, 3, 4, -1, u"{1=bE,2/4,3/4}"},
        {0, -1, false, 3, -1, 4, u"{1=C,2/4,3/4}"},
        {9, 7, false, 4, -1, -1, u"{1=bG} 或 {F}  {3/4}"},
        {9, 7, true, 4, -1, -1, u"{1=bG} ( {F} )  {3/4}"},
        {9, 7, true, 4, 5, 14, u"{1=bG} ( {F} )  {3/4,4/4,12/8}"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Text).toStdString());
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters Info;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_FALSE(D.Enabled(QStringLiteral("cbbExtraKey")));
            EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbKey"), C.Key));
            EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbMeter"), C.Meter));
            // The box is ticked before the list is set, since the list is disabled until then.
            EXPECT_TRUE(D.SetChecked(QStringLiteral("cbExtraKey"), C.ExtraKey >= 0));
            EXPECT_TRUE(D.SetChecked(QStringLiteral("cbUseKuoHaoForExtraKey"), C.bKuoHao));
            if (C.ExtraKey >= 0) EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbExtraKey"), C.ExtraKey));
            // The two extra meters are independent. With the first off and the second on, the text
            // closes the gap and gives "{1=C,2/4,3/4}".
            for (const auto &[Box, List, Index] : {std::tuple{"cbExtraMeter1", "cbbExtraMeter1", C.Extra1},
                                                   std::tuple{"cbExtraMeter2", "cbbExtraMeter2", C.Extra2}}) {
                EXPECT_TRUE(D.SetChecked(QLatin1String(Box), Index >= 0));
                if (Index >= 0) EXPECT_TRUE(D.SetIndex(QLatin1String(List), Index));
            }
            D.PressOK();
        });
        ASSERT_TRUE(ShowDialog_EditTitleBlock_SimpleSetup_KeyAndMeters(Info));
        EXPECT_EQ(Info.ToABCText(), QString::fromUtf16(C.Text));
    }

    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title Title;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledTitle"), QStringLiteral("小河")));
        // Scatter alignment is what puts the braces around the title.
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbScatterAlign"), true));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditTitleBlock_SimpleSetup_Title(Title));
    EXPECT_EQ(Title.ToABCText(), QStringLiteral("{小河}"));

    // Both names, or the credits answer as Cancel and the caller keeps its text.
    for (const bool bBoth : {true, false}) {
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy Credits;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.Click(QStringLiteral("btnSample")));
            // A name of blanks counts as missing, so the dialog answers false although OK was
            // pressed.
            if (!bBoth) EXPECT_TRUE(D.SetText(QStringLiteral("ledMusicBy"), QStringLiteral(" ")));
            D.PressOK();
        });
        EXPECT_EQ(ShowDialog_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(Credits), bBoth);
        if (bBoth) EXPECT_EQ(Credits.ToABCText(), QStringLiteral("{张三,店小二}"));
    }
}

TEST_F(TitleTextDialogs, PickersOpenOnTheirFirstFormat) {
    // The form argument serves to name the type; the dialogs that run are created by
    // HMI_RunDialog.
    const auto Check = [](auto AForm, const std::vector<TrecVek4TitleTextFormat> &AFormats) {
        using TForm = decltype(AForm);
        TrecVek4FormInfo_GetABCTextOfTitleItem Info;
        // A text that is not in the list and is passed in to show that the picker ignores it and
        // starts from its first format.
        Info.ABCText = QStringLiteral("anything");
        HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
        EXPECT_TRUE(HMI_RunDialog<TForm>(Info, nullptr));
        EXPECT_EQ(Info.ABCText, AFormats.front().Text);
        // Another format, then the text typed over it.
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            // The last entry of the list; the edit below follows the choice at once.
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgFormat"), int32_t(AFormats.size()) - 1));
            EXPECT_EQ(D.Text(QStringLiteral("ledFinalText")), AFormats.back().Text);
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TForm>(Info, nullptr));
        EXPECT_EQ(Info.ABCText, AFormats.back().Text);
    };
    Check(TVek4FormEditTitleBlock_KeyAndMeters_GetABCText(), TitleTextFormats_KeyAndMeters());
    Check(TVek4FormEditTitleBlock_Expression_GetABCText(), TitleTextFormats_Expression());
    Check(TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(), TitleTextFormats_WordsByAndMusicBy());
    EXPECT_EQ(TitleTextFormats_KeyAndMeters()[8].Text, QStringLiteral("{1=E} ({F}) {2/4,3/4}"));

    // The credits picker's F1 puts an ideographic space at the caret.
    TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy Credits;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledFinalText"), QStringLiteral("ab")));
        // The key is sent to the edit because the space goes in at its caret, which stands at the
        // end after SetText.
        D.PressKey(Qt::Key_F1, Qt::NoModifier, QStringLiteral("ledFinalText"));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(Credits, nullptr));
    EXPECT_EQ(Credits.ABCText, QStringLiteral("ab　"));
}

TEST_F(TitleTextDialogs, TheCreditsBuilderComposesStandardAndOtherFormats) {
    using TForm = TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New;
    // A new form for each call, so rows filled by an earlier case cannot leak into the next one.
    const auto Standard = [](std::initializer_list<std::pair<const char16_t *, const char16_t *>> ARows) {
        TForm F;
        int32_t k = 0;
        for (const auto &[Author, Role] : ARows) {
            F.ledStandardFormatAuthor[size_t(k)]->setText(QString::fromUtf16(Author));
            F.cbbStandardFormatOperation[size_t(k)]->setCurrentText(QString::fromUtf16(Role));
            ++k;
        }
        return F.ledFinalText->text();
    };
    EXPECT_EQ(Standard({{u"张三", u"作词"}, {u"店小二", u"作曲"}}),
              QStringLiteral("{{张三}作词,{店小二}作曲}"));
    // A single credit is plain text with two spaces between name and role; braces appear from two
    // rows on.
    EXPECT_EQ(Standard({{u"张三", u"作词"}}), QStringLiteral("张三  作词"));
    // A full-width comma separates two names for one role and is written as a plain one. Braces
    // typed inside a name are removed, as they would upset the grouping.
    EXPECT_EQ(Standard({{u"张三，店小二", u"词"}, {u"王二{麻子}", u"曲"}}),
              QStringLiteral("{{张三,店小二}词,{王二麻子}曲}"));
    EXPECT_EQ(Standard({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}, {u"d", u"4"}}),
              QStringLiteral("{{a}1,{b}2,{c}3,{d}4}"));

    // Works like the helper above, for the free lines. The standard format is switched off first,
    // so that the final text is taken from the lines.
    const auto Other = [](std::initializer_list<const char16_t *> ALines, int32_t AAlign) {
        TForm F;
        F.UseStandardFormat(false);
        int32_t k = 0;
        for (const char16_t *L : ALines)
            F.ledOtherFormatLine[size_t(k++)]->setText(QString::fromUtf16(L));
        F.cbbAlignMode->setCurrentIndex(AAlign);
        return F.ledFinalText->text();
    };
    EXPECT_EQ(Other({u"l1", u"l2", u"", u"l4"}, 0), QStringLiteral("l1"));
    // The alignment decides the form: mode 2 nests two lines in a group beside an empty one, mode
    // 1 puts braces around lines joined by "\n", and mode 0 joins them bare, dropping braces that
    // were typed.
    EXPECT_EQ(Other({u"a", u"b"}, 2), QStringLiteral("{{a,b}　,{}　}"));
    EXPECT_EQ(Other({u"a", u"b", u"c"}, 1), QStringLiteral("{a\\nb\\nc}"));
    EXPECT_EQ(Other({u"{a}", u"b", u"c", u"d"}, 0), QStringLiteral("a\\nb\\nc\\nd"));

    // Samples and copies between the formats.
    TForm F;
    F.FillStandardSample(4);
    EXPECT_EQ(F.ledFinalText->text(), QStringLiteral("{{张三,店小二}作词,{王二麻子,王五}曲}"));
    // This sample fills three rows with one name each and replaces the sample before it, including
    // its second names.
    F.FillStandardSample(5);
    EXPECT_EQ(F.ledFinalText->text(), QStringLiteral("{{张三}作词,{店小二}作曲,{王二麻子}译配}"));
    // Each row becomes one line, name and role run together. The copy is made before the switch,
    // and the final text shows it once the other format is active.
    F.CopyFromStandardFormat();
    F.UseStandardFormat(false);
    EXPECT_EQ(F.ledFinalText->text(), QStringLiteral("张三作词\\n店小二作曲\\n王二麻子译配"));
    F.FillOtherSample(1);
    EXPECT_EQ(F.ledFinalText->text(), QStringLiteral("张三 作词  店小二 作曲"));
    // The way back does not split a line into name and role: the whole line lands in the first
    // author and the role stays empty.
    F.CopyFromOtherFormat();
    EXPECT_EQ(F.ledStandardFormatAuthor[0]->text(), QStringLiteral("张三 作词  店小二 作曲"));
    EXPECT_TRUE(F.cbbStandardFormatOperation[0]->currentText().isEmpty());
}
