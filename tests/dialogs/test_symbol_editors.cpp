// The single-symbol editors: the note editor's controls over the note token (only the pitch and duration
// marks are rewritten) and its advanced text entry; what the barline, meter, accompaniment-marker and
// articulation editors write and what they hand back untouched; the paragraph mark's numbers, up-downs,
// enabling and defaults; the syllable editor's prefix, centred count and checks.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditAccompMarker.h"
#include "frmEditArticulation.h"
#include "frmEditBarline.h"
#include "frmEditLyric.h"
#include "frmEditMeter.h"
#include "frmEditNote.h"
#include "frmEditNote_Advanced.h"
#include "frmEditReturn.h"

#include <QSpinBox>

namespace {

// Runs the editors for single symbols under scripted drivers and checks the token or record each
// run hands back. A script is queued before HMI_RunDialog opens its dialog; OK and the remove
// button make the run give true, and Escape or Cancel gives false with the record unchanged.
// Records start with unusual values in fields a test does not edit, so that an editor which
// rebuilds the symbol instead of changing it is caught. HasInk supports the preview checks: it
// looks for one pixel with a grey value below 128, so pale shades alone do not count as a drawing.
bool HasInk(const QImage &AImage) {
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) return true;
    return false;
}

} // namespace

// Adds nothing to DialogTest; it gives these tests a suite name of their own.
class SymbolEditors : public DialogTest {};

// ---- Note editor

TEST_F(SymbolEditors, ANewNoteOpensOnOneAndAnEighthWritesItsUnderline) {
    // A record as constructed stands for adding, which is why the title speaks of inserting and
    // EditType is still setAdd at the end.
    TrecVek4FormInfo_EditNote Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &Form = static_cast<TVek4FormEditNote &>(D.Dialog());
        EXPECT_EQ(Form.windowTitle(), QStringLiteral("插入音符"));
        EXPECT_EQ(D.Text("cbbDigit"), QStringLiteral("1"));
        EXPECT_EQ(D.Text("cbbAccidental"), QStringLiteral("无"));
        EXPECT_EQ(Form.sedOctave->value(), 0);
        EXPECT_EQ(D.Text("cbbDuration"), QStringLiteral("4分"));
        EXPECT_TRUE(D.Enabled("gbPureNoteInfo"));
        EXPECT_TRUE(HasInk(Form.imgPreview->Bitmap()));
        // Looking the item up by its display name keeps the test independent of the order of the
        // list. An eighth adds one underline mark, so 1 becomes 1_, and the label follows at once,
        // before OK.
        D.SetIndex("cbbDuration", DurationDisplayNames().indexOf(QStringLiteral("8分")));
        EXPECT_EQ(D.Text("lblABCText"), QStringLiteral("1_"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditNote>(Info));
    EXPECT_EQ(Info.ABCText, QStringLiteral("1_"));
    EXPECT_EQ(Info.EditType, setAdd);
}

// A change of the pitch controls replaces the pitch and its duration marks and nothing around them.
TEST_F(SymbolEditors, PitchControlsRewriteOnlyThePitchAndDurationMarks) {
    // Index is passed straight to the control, so the items must stand in the order of the enum
    // values used here. In the second case the whole duration mark is replaced: #3__. set to an
    // eighth gives #3_, with the accidental, the ornament and the brackets kept. In the third only
    // the digit changes, and the dash after it stays.
    const struct {
        const char *Token;
        const char *Control;
        int32_t Index;
        const char *Expected;
    } Cases[] = {
        {"({DunYin}5_)", "cbbDuration", sd4thDot, "({DunYin}5.)"},
        {"({ZhongYin}#3__.)", "cbbDuration", sd8th, "({ZhongYin}#3_)"},
        {"{12}3-", "cbbDigit", 6, "{12}6-"},
        {"5{C:1.2}", "cbbAccidental", ssSharp, "#5{C:1.2}"},
        {"b7_)", "cbbAccidental", ssNone, "7_)"},
        {"2", "cbbDigit", DigitDrum, "X"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Token);
        TrecVek4FormInfo_EditNote Info{setChange, QString::fromUtf8(C.Token)};
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改音符"));
            EXPECT_TRUE(D.Enabled("gbPureNoteInfo"));
            D.SetIndex(QLatin1String(C.Control), C.Index);
            D.PressOK();
        });
        ASSERT_TRUE(HMI_RunDialog<TVek4FormEditNote>(Info));
        EXPECT_EQ(Info.ABCText, QString::fromUtf8(C.Expected));
        EXPECT_EQ(Info.EditType, setChange);
    }
}

TEST_F(SymbolEditors, ADrumEnablesItsCharacterAndFontInsteadOfAccidentalAndOctave) {
    TrecVek4FormInfo_EditNote Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        const char *DrumControls[] = {"ledDrumChar", "cbbFont", "lblFont"};
        const char *PitchControls[] = {"cbbAccidental", "lblAccidental", "sedOctave", "lblOctave"};
        // The digit is set to 5 first and to the drum second, so the controls are checked on both
        // sides of the switch. Each control in the two lists must be enabled for exactly one of
        // them.
        for (const bool bDrum : {false, true}) {
            D.SetIndex("cbbDigit", bDrum ? DigitDrum : 5);
            for (const char *Name : DrumControls)
                EXPECT_EQ(D.Enabled(QLatin1String(Name)), bDrum) << Name;
            for (const char *Name : PitchControls)
                EXPECT_EQ(D.Enabled(QLatin1String(Name)), !bDrum) << Name;
        }
        D.SetText("ledDrumChar", QStringLiteral("台"));
        // The drum character is written directly after the X.
        EXPECT_EQ(D.Text("lblABCText"), QStringLiteral("X台"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditNote>(Info));
    EXPECT_EQ(Info.ABCText, QStringLiteral("X台"));
}

// A chord, or a token that is not one note, opens with the pitch group disabled and the token as it was.
TEST_F(SymbolEditors, AChordOrABadTokenDisablesThePitchGroup) {
    for (const char *Token : {"[135]_", "1)(", "abc"}) {
        SCOPED_TRACE(Token);
        TrecVek4FormInfo_EditNote Info{setChange, QString::fromUtf8(Token)};
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_FALSE(D.Enabled("gbPureNoteInfo"));
            // The label shows the token exactly as it was given, even when it cannot be read as a
            // note.
            EXPECT_EQ(D.Text("lblABCText"), QString::fromUtf8(Token));
            D.PressKey(Qt::Key_Escape);
        });
        EXPECT_FALSE(HMI_RunDialog<TVek4FormEditNote>(Info));
        EXPECT_EQ(Info.ABCText, QString::fromUtf8(Token));
    }
}

// "高级…" opens the token as text; a text that is no note keeps the advanced entry open with its message.
TEST_F(SymbolEditors, TheAdvancedEntryTakesAChordAndRefusesABadToken) {
    TrecVek4FormInfo_EditNote Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The click opens a second dialog from inside this script. By the time it returns, that
        // dialog has run its own script and closed, so the label already shows the new token.
        EXPECT_TRUE(D.Click("btnAdvanced"));
        EXPECT_EQ(D.Text("lblABCText"), QStringLiteral("[5,13]_"));
        // The token is now a chord, so the pitch group goes off while the editor is open, just as
        // when it opens on a chord.
        EXPECT_FALSE(D.Enabled("gbPureNoteInfo"));
        D.PressOK();
    });
    // This script has to be queued before the run too. Scripts are taken in order: the first goes
    // to the note editor, this one to the advanced entry.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("编辑音符-高级功能"));
        EXPECT_EQ(D.Text("ledABCText"), QStringLiteral("1"));
        D.SetText("ledABCText", "abc");
        D.PressOK();
        // The refused OK leaves the dialog open with its single message, so the same script can
        // correct the text and press OK again.
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(),
                  QStringList{QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！")});
        D.SetText("ledABCText", "[5,13]_");
        D.PressOK();
        EXPECT_FALSE(D.IsOpen());
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditNote>(Info));
    EXPECT_EQ(Info.ABCText, QStringLiteral("[5,13]_"));
}

// ---- Barline, meter, accompaniment marker, articulation

TEST_F(SymbolEditors, BarlineAndArticulationWriteTheirKindAndKeepTheRest) {
    TrecVek4FormInfo_EditBarline Barline;
    Barline.EditType = setChange;
    // The scale and the FangZi text are given values of their own, because the script changes only
    // the style and both must come through it.
    Barline.Value.Scale = 1.5f;
    Barline.Value.FangZi.Initialize(QStringLiteral("1."));
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改小节线"));
        D.SetIndex("rdgStyle", BarlineStyleDisplayNames().indexOf(QStringLiteral("终止")));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditBarline>(Barline));
    EXPECT_EQ(Barline.Value.BarlineStyle, blsFinal);
    EXPECT_EQ(Barline.Value.FangZi.FangZiText, QStringLiteral("1."));
    EXPECT_TRUE(Barline.Value.FangZi.bWithFangZi);
    EXPECT_FLOAT_EQ(Barline.Value.Scale, 1.5f);

    TrecVek4FormInfo_EditArticulation Articulation;
    Articulation.Value.Scale = 0.8f;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加技法记号"));
        // While a symbol is being added there is nothing to remove, so the button is off.
        EXPECT_FALSE(D.Enabled("btnRemove"));
        D.SetIndex("rdgType", ArticulationDisplayNames().indexOf(QStringLiteral("颤音(tr)")));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditArticulation>(Articulation));
    EXPECT_EQ(Articulation.Value.Articulation, 7);
    EXPECT_FLOAT_EQ(Articulation.Value.Scale, 0.8f);

    // An existing articulation can be deleted.
    Articulation.EditType = setChange;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressRemove(); });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditArticulation>(Articulation));
    // Removal also ends with a true result. Only EditType tells the caller that the symbol is to
    // be deleted and not written.
    EXPECT_EQ(Articulation.EditType, setRemove);
}

TEST_F(SymbolEditors, MeterListAndSpinsFollowEachOther) {
    const int32_t FiveEight = TrecVek4Meter::IndexOf(QStringLiteral("5/8"));
    const int32_t ThreeFour = TrecVek4Meter::IndexOf(QStringLiteral("3/4"));
    const int32_t Free = TrecVek4Meter::IndexOf(QStringLiteral("散板"));
    // A meter missing from the list would have index -1, which is also what the group shows when
    // no item fits. The 5/8 case would then no longer prove that the list follows the spins.
    ASSERT_GE(FiveEight, 0);
    // 11/16 is not in the list, so the spins leave the group without a choice and the meter is
    // still written. Choosing 散板 gives a FenZi of 0. Its ResultFenMu of -1 is no expected value
    // but means that FenMu is not compared.
    const struct {
        int32_t ClickItem; // -1: the spins are set instead
        int32_t FenZi, FenMu;
        int32_t ShownItem;
        int32_t ResultFenZi, ResultFenMu;
    } Cases[] = {
        {-1, 5, 8, FiveEight, 5, 8},
        {-1, 11, 16, -1, 11, 16},
        {Free, 0, 0, Free, 0, -1},
        {ThreeFour, 0, 0, ThreeFour, 3, 4},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.ShownItem);
        // A styled, scaled meter keeps its style, scale and control options whatever its new value.
        TrecVek4FormInfo_EditMeter Info;
        Info.EditType = setChange;
        Info.Value.Scale = 1.25f;
        Info.Value.NoteStyleIndex = TrecVek4NoteStyleIndex::Create(2, nssNormal);
        Info.Value.Meter.Initialize(6, 8);
        // The run writes into Info, so the values to compare with are copied first.
        const TrecVek4SymbolMeter Before = Info.Value;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TVek4FormEditMeter &>(D.Dialog());
            // Each case opens on 6/8, which none of them chooses, so the item shown later must
            // come from the script's own change.
            EXPECT_EQ(D.Index("rdgMeters"), TrecVek4Meter::IndexOf(QStringLiteral("6/8")));
            if (C.ClickItem >= 0) {
                D.SetIndex("rdgMeters", C.ClickItem);
            } else {
                D.SetValue("speFenZi", C.FenZi);
                D.SetValue("speFenMu", C.FenMu);
            }
            // Compared only after both spins are set, since the first one alone already forms
            // another meter: 11 over the old 8 on the way to 11/16.
            EXPECT_EQ(D.Index("rdgMeters"), C.ShownItem);
            EXPECT_TRUE(HasInk(Form.imgPreview->Bitmap()));
            D.PressOK();
        });
        ASSERT_TRUE(HMI_RunDialog<TVek4FormEditMeter>(Info));
        EXPECT_EQ(Info.Value.Meter.FenZi, C.ResultFenZi);
        if (C.ResultFenMu >= 0) {
            EXPECT_EQ(Info.Value.Meter.FenMu, C.ResultFenMu);
        }
        EXPECT_FLOAT_EQ(Info.Value.Scale, Before.Scale);
        EXPECT_EQ(Info.Value.NoteStyleIndex.MainStyle, Before.NoteStyleIndex.MainStyle);
    }
}

TEST_F(SymbolEditors, AccompanimentMarkerWritesItsKindAndCancelKeepsTheRecord) {
    TrecVek4FormInfo_EditAccompMarker Info;
    Info.Value.Scale = 1.5f;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("插入伴奏记号"));
        D.SetIndex("rdgType", 1);
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAccompMarker>(Info));
    // Item 1 stands for sctEnd.
    EXPECT_EQ(Info.Value.aType, sctEnd);
    EXPECT_FLOAT_EQ(Info.Value.Scale, 1.5f);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The second run opens on the kind the first one wrote, which checks the way from the
        // record to the control. Item 0 is then chosen and given up with Escape.
        EXPECT_EQ(D.Index("rdgType"), 1);
        D.SetIndex("rdgType", 0);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAccompMarker>(Info));
    EXPECT_EQ(Info.Value.aType, sctEnd);
}

// ---- Paragraph mark

TEST_F(SymbolEditors, ParagraphUpDownsStepTheNumbersAndABadNumberStopsThem) {
    TrecVek4FormInfo_EditReturn Info;
    Info.Value.PrivateOptions.IndentValue = 2;
    Info.Value.PrivateOptions.bForceColor = true;
    Info.Value.PrivateOptions.Color = 0xFF112233u;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("插入段落标记"));
        EXPECT_EQ(D.Text("ledIndent"), QStringLiteral("2.0"));
        EXPECT_EQ(D.Text("ledParagraphGapCoef"), QStringLiteral("1.00"));
        // The two steps differ: the indent goes up by 1 from 2.0 to 3.0, the gap by a tenth from
        // 1.00 to 1.10. The number of decimals shown stays the same.
        D.ClickUpDown("UpDownParagraphIndent", true);
        D.ClickUpDown("UpDownParagraphGapCoef", true);
        EXPECT_EQ(D.Text("ledIndent"), QStringLiteral("3.0"));
        EXPECT_EQ(D.Text("ledParagraphGapCoef"), QStringLiteral("1.10"));
        // The bad text stands in the indent box, but it also stops the up-down of the gap, which
        // remains at 1.10. An empty box counts as a bad number too.
        for (const char *Bad : {"abc", ""}) {
            D.SetText("ledIndent", QString::fromUtf8(Bad));
            D.ClickUpDown("UpDownParagraphGapCoef", true);
            EXPECT_EQ(D.Text("ledParagraphGapCoef"), QStringLiteral("1.10"));
            D.PressOK();
            EXPECT_TRUE(D.IsOpen());
        }
        // Two bad texts, each refused once by the up-down and once by OK, make four messages.
        EXPECT_EQ(D.Messages(), QStringList(4, QStringLiteral("存在非法数值！")));
        // The indent has to be a number again before OK can close the editor.
        D.SetText("ledIndent", "3.0");
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditReturn>(Info));
    EXPECT_FLOAT_EQ(Info.Value.PrivateOptions.IndentValue, 3.0f);
    EXPECT_FLOAT_EQ(Info.Value.PrivateOptions.ParagraphGapCoef, 1.1f);
    // The forced colour is no control of the editor and comes back as given.
    EXPECT_TRUE(Info.Value.PrivateOptions.bForceColor);
    EXPECT_EQ(Info.Value.PrivateOptions.Color, 0xFF112233u);
}

TEST_F(SymbolEditors, VerticalJustifyFollowsThePageBreakAndDefaultsComeBack) {
    TrecVek4FormInfo_EditReturn Info;
    Info.EditType = setChange;
    Info.Value.PrivateOptions.bPageBreak = true;
    Info.Value.PrivateOptions.bJustifyVert = true;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Enabled("cbJustifyVert"));
        D.SetChecked("cbNewPage", false);
        EXPECT_FALSE(D.Enabled("cbJustifyVert"));
        // Losing the page break disables the box but does not clear it. The record therefore comes
        // back with bJustifyVert true and bPageBreak false, so the first flag does not imply the
        // second.
        EXPECT_TRUE(D.Checked("cbJustifyVert"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditReturn>(Info));
    EXPECT_FALSE(Info.Value.PrivateOptions.bPageBreak);
    EXPECT_TRUE(Info.Value.PrivateOptions.bJustifyVert);

    // Together with the bJustifyVert left over from the first run, these give the restore button
    // several values to put back.
    Info.Value.PrivateOptions.bJustifyHorz = true;
    Info.Value.PrivateOptions.IndentValue = 7;
    Info.Value.PrivateOptions.ParagraphGapCoef = 2;
    Info.Value.PrivateOptions.bNewSection = true;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The button leaves the editor open, and OK still follows to close it with the restored
        // values.
        D.Click("btnRestoreToDefault");
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改段落属性"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditReturn>(Info));
    // A freshly constructed object supplies the expected values, so the test follows if a default
    // is changed.
    TrecVek4SymbolReturnPrivateOptions Defaults;
    const TrecVek4SymbolReturnPrivateOptions &O = Info.Value.PrivateOptions;
    EXPECT_EQ(O.bJustifyHorz, Defaults.bJustifyHorz);
    EXPECT_FLOAT_EQ(O.IndentValue, Defaults.IndentValue);
    EXPECT_FLOAT_EQ(O.ParagraphGapCoef, Defaults.ParagraphGapCoef);
    EXPECT_EQ(O.bPageBreak, Defaults.bPageBreak);
    EXPECT_EQ(O.bJustifyVert, Defaults.bJustifyVert);
    EXPECT_EQ(O.bNewSection, Defaults.bNewSection);
}

// ---- Syllable

TEST_F(SymbolEditors, SyllablePrefixAndCentredCount) {
    // Start is the length of the prefix after its outer blanks are removed: (男) has three
    // characters, while 1. has two once trimmed. The lyric is trimmed as well. In the last case a
    // count of 5 for a lyric of two characters comes back as a length of 2.
    const struct {
        const char *Prefix, *Lyric;
        int32_t Centred, Underlines;
        const char *Text;
        int32_t Start, Length;
    } Cases[] = {
        {"(男)", "春", 1, 0, "(男)春", 3, 1},
        {" 1. ", " 春天 ", 1, 2, "1.春天", 2, 1},
        {"", "春天", 5, 1, "春天", 0, 2},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Text);
        TrecVek4FormInfo_EditLyric Info;
        Info.Value = EditLyric_MakeData(QString(), QStringLiteral("啊"), 1, 0);
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TVek4FormEditLyric &>(D.Dialog());
            EXPECT_EQ(Form.windowTitle(), QStringLiteral("修改单个歌词"));
            EXPECT_TRUE(D.Enabled("btnRemove"));
            D.SetText("cbbPrefixText", QString::fromUtf8(C.Prefix));
            D.SetText("ledLyricText", QString::fromUtf8(C.Lyric));
            D.SetValue("sedCenteredCharCount", C.Centred);
            D.SetValue("sedUnderlineCount", C.Underlines);
            EXPECT_TRUE(HasInk(Form.imgPreview->Bitmap()));
            D.PressOK();
        });
        ASSERT_TRUE(HMI_RunDialog<TVek4FormEditLyric>(Info));
        EXPECT_EQ(Info.Value.Text, QString::fromUtf8(C.Text));
        EXPECT_EQ(Info.Value.TextCenteredRange.StartIndex, C.Start);
        EXPECT_EQ(Info.Value.TextCenteredRange.Length, C.Length);
        EXPECT_EQ(Info.Value.GetUnderlineMaxCount(), C.Underlines);
        // The underlines belong to the lyric, not to its prefix. With a prefix, character 0 has
        // none; without one, it is the first lyric character and has the full count.
        EXPECT_EQ(Info.Value.TextUnderlineCountArray[0], C.Start > 0 ? 0 : C.Underlines);
    }
}

TEST_F(SymbolEditors, SyllableChecksKeepTheEditorOpen) {
    TrecVek4FormInfo_EditLyric Info;
    Info.Value = EditLyric_MakeData(QStringLiteral("(女)"), QStringLiteral("春天"), 2, 1);
    const TrecVek4SymbolPureLyricData Before = Info.Value;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &Form = static_cast<TVek4FormEditLyric &>(D.Dialog());
        // The record keeps prefix and lyric in a single text, and the editor has to separate them
        // again when it opens.
        EXPECT_EQ(D.Text("cbbPrefixText"), QStringLiteral("(女)"));
        EXPECT_EQ(D.Text("ledLyricText"), QStringLiteral("春天"));
        EXPECT_EQ(Form.sedCenteredCharCount->value(), 2);
        EXPECT_EQ(Form.sedUnderlineCount->value(), 1);
        // The count of 2 set for 春天 is still in its spin and now exceeds the one character left,
        // so OK refuses it.
        D.SetText("ledLyricText", "春");
        D.PressOK();
        // A blank is treated as an empty lyric, which gives the second message and not another one
        // about the count.
        D.SetText("ledLyricText", " ");
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), (QStringList{QStringLiteral("居中字符数量超出范围！"),
                                             QStringLiteral("歌词文本不能是空的！")}));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditLyric>(Info));
    EXPECT_EQ(Info.Value.Text, Before.Text);
}
