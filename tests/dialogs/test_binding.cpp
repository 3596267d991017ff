// The declarative binding on the demonstration form: every kind of binding fills its control silently and
// reads it back unchanged; what a user does to each control reaches its field by the binding's rule; the
// rules of numbers (".", decimals, fallback, display offset, up-down steps), lists (index maps, pairs),
// sets, texts (escapes, leading slashes) and colours (an unlisted colour survives).

#include "DialogTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.DialogDriver.h"
#include "DemoControlsForTests.h"

#include <QLocale>
#include <QPlainTextEdit>

#include <functional>

namespace {

using TInfo = TrecVek4FormInfo_DemoControls;

class Binding : public DialogTest {};

// Every bound field away from its default.
TInfo Unusual() {
    TInfo I;
    I.EditType = setChange;
    I.Text_ABC = QStringLiteral("3 4 5");
    I.Lyric = QStringLiteral("\u3000\u3000哦");
    I.OffsetX = -2.25f;
    I.Scale = 1.5f;
    I.VerseIndex = 4;
    I.Count = 9;
    I.bFrame = true;
    I.Ocupy = (1 << atotLeft) | (1 << atotRight);
    I.FontUsage = fuAttachText4;
    I.Align = 2;
    I.bForceUseSubStyle = true;
    I.SubStyleToForceUse = nssItalicZip;
    I.Color = 0xFF008080u;
    I.bAutoColor = false;
    I.Remark = QStringLiteral("甲\\n乙");
    return I;
}

// The record read back after filling: every bound field comes from its control.
TInfo ReadBack(const TInfo &AFilled, const std::function<void(TVek4DialogDriver &)> &AUser = {}) {
    TVek4FormDemoControls dialog;
    HMI_FillDialog(dialog, AFilled);
    if (AUser) {
        TVek4DialogDriver D(dialog);
        AUser(D);
    }
    TInfo out;
    out.EditType = AFilled.EditType;
    dialog.GetInfoFromHMI(out);
    return out;
}

TEST_F(Binding, EveryKindReadsBackWhatItWasFilledWith) {
    for (const TInfo &I : {TInfo(), Unusual()}) {
        EXPECT_EQ(ReadBack(I), I);
        // The whole entry: OK without a change gives the record back.
        TInfo run = I;
        HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
        EXPECT_TRUE(ShowDialog_DemoControls(run));
        EXPECT_EQ(run, I);
    }
}

TEST_F(Binding, WhatAUserDoesReachesTheField) {
    struct TCase {
        const char *Name;
        std::function<void(TVek4DialogDriver &)> User;
        std::function<void(TInfo &)> Expect;
    };
    const TCase cases[] = {
        {"number", [](auto &D) { D.SetText("ledOffsetX", " -1.25 "); }, [](TInfo &I) { I.OffsetX = -1.25f; }},
        {"number shown from 1", [](auto &D) { D.SetText("ledVerseIndex", "3"); },
         [](TInfo &I) { I.VerseIndex = 2; }},
        {"zero reads as the fallback", [](auto &D) { D.SetText("ledScale", "0"); },
         [](TInfo &I) { I.Scale = 1; }},
        {"up-down clamps at the bound",
         [](auto &D) {
             D.SetText("ledOffsetX", "9999.88");
             D.ClickUpDown("UpDownOffsetX", true);
         },
         [](TInfo &I) { I.OffsetX = 9999.9f; }},
        {"up-down steps down", [](auto &D) { D.ClickUpDown("UpDownOffsetX", false); },
         [](TInfo &I) { I.OffsetX = -0.05f; }},
        {"up-down of a number shown from 1", [](auto &D) { D.ClickUpDown("UpDownVerseIndex", true); },
         [](TInfo &I) { I.VerseIndex = 1; }},
        {"a step that would leave the range is not taken",
         [](auto &D) {
             D.SetText("ledScale", "0.10");
             D.ClickUpDown("UpDownScale", false);
         },
         [](TInfo &I) { I.Scale = 0.1f; }},
        {"the range's tolerance lets rounding through",
         [](auto &D) {
             D.SetText("ledScale", "0.15");
             D.ClickUpDown("UpDownScale", false);
         },
         [](TInfo &I) { I.Scale = 0.1f; }},
        {"spin", [](auto &D) { D.SetValue("sedCount", 7); }, [](TInfo &I) { I.Count = 7; }},
        {"check", [](auto &D) { D.SetChecked("cbFrame", true); }, [](TInfo &I) { I.bFrame = true; }},
        {"bits of a set",
         [](auto &D) {
             D.SetChecked("cbOcupyLeft", true);
             D.SetChecked("cbOcupyUp", false);
         },
         [](TInfo &I) { I.Ocupy = (1 << atotDown) | (1 << atotLeft); }},
        {"index map", [](auto &D) { D.SetIndex("cbbFontUsage", 2); },
         [](TInfo &I) { I.FontUsage = fuAttachText3; }},
        {"radio group", [](auto &D) { D.SetIndex("rdgAlign", 2); }, [](TInfo &I) { I.Align = 2; }},
        {"pair of fields", [](auto &D) { D.SetIndex("rdgNoteStyle", 2); },
         [](TInfo &I) {
             I.bForceUseSubStyle = true;
             I.SubStyleToForceUse = nssZip;
         }},
        {"escaped text", [](auto &D) { D.SetText("ledABCText", "1, \"2\""); },
         [](TInfo &I) { I.Text_ABC = QStringLiteral("1\\x002C \\x00222\\x0022"); }},
        {"memo lines", [](auto &D) { D.SetText("memRemark", "x\ny"); },
         [](TInfo &I) { I.Remark = QStringLiteral("x\\ny"); }},
        {"leading slashes", [](auto &D) { D.SetText("bedLyric", "//啊"); },
         [](TInfo &I) { I.Lyric = QStringLiteral("\u3000\u3000啊"); }},
        {"a menu item of a buttoned edit", [](auto &D) { D.ChooseMenuItem("bedLyric", 2); },
         [](TInfo &I) { I.Lyric = QStringLiteral("\u3000\u3000啊"); }},
        {"a listed colour", [](auto &D) { D.SetIndex("ColorBox", 10); },
         [](TInfo &I) {
             I.Color = 0xFFFF0000u; // "Red", after "Auto" and nine colours
             I.bAutoColor = false;
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TInfo expected;
        c.Expect(expected);
        EXPECT_EQ(ReadBack(TInfo(), c.User), expected);
    }
    // What a user sees: the escaped text unescaped, the record's ideographic spaces as slashes.
    TInfo shown;
    shown.Text_ABC = QStringLiteral("1\\x0022");
    ReadBack(shown, [](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text("ledABCText"), QStringLiteral("1\""));
        EXPECT_EQ(D.Text("bedLyric"), QStringLiteral("/啊"));
        EXPECT_EQ(D.Text("ledVerseIndex"), QStringLiteral("1"));
        EXPECT_EQ(D.Text("ledScale"), QStringLiteral("1.00"));
    });
}

TEST_F(Binding, AnUpDownDoesNothingWhenTheTextIsNoNumber) {
    ReadBack(TInfo(), [](TVek4DialogDriver &D) {
        D.SetText("ledOffsetX", "x");
        D.ClickUpDown("UpDownOffsetX", true);
        EXPECT_EQ(D.Text("ledOffsetX"), QStringLiteral("x"));
    });
}

TEST_F(Binding, ListsShowNoItemForAValueNoItemStandsFor) {
    TInfo I;
    I.FontUsage = fuLyric;       // not among the four roles listed
    I.bForceUseSubStyle = false; // "自动" whatever the sub style
    I.SubStyleToForceUse = nssGrace;
    I.Align = 7;
    TInfo expected = I;
    expected.SubStyleToForceUse = nssNormal; // "自动" reads back as the normal style
    ReadBack(I, [](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index("cbbFontUsage"), -1);
        EXPECT_EQ(D.Index("rdgAlign"), -1);
        EXPECT_EQ(D.Index("rdgNoteStyle"), 0);
    });
    // None chosen leaves the field as it was.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    EXPECT_TRUE(ShowDialog_DemoControls(I));
    EXPECT_EQ(I, expected);
}

TEST_F(Binding, ColoursAutoListedAndUnlisted) {
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF102030u);
    struct TCase {
        uint32_t Color;
        bool bAuto;
        uint32_t ReadColor;
        bool bReadAuto;
        const char *Shown;
    };
    const TCase cases[] = {
        {0xFF000000u, true, 0xFF102030u, true, "Auto"}, // Auto stands for the plain-mode foreground
        {0xFF0000FFu, false, 0xFF0000FFu, false, "Blue"},
        {0x80FF0000u, false, 0xFFFF0000u, false, "Red"},     // a listed colour reads back opaque
        {0xFF123456u, false, 0xFF123456u, false, "#123456"}, // an unlisted colour is kept
        {0x80123456u, false, 0x80123456u, false, "#80123456"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Shown);
        TInfo I;
        I.Color = c.Color;
        I.bAutoColor = c.bAuto;
        const TInfo out = ReadBack(
            I, [&](TVek4DialogDriver &D) { EXPECT_EQ(D.Text("ColorBox"), QString::fromUtf8(c.Shown)); });
        EXPECT_EQ(out.Color, c.ReadColor);
        EXPECT_EQ(out.bAutoColor, c.bReadAuto);
    }
    // Picked as a custom colour: the extra entry, kept on OK.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetColor("ColorBox", 0xFF654321u);
        D.PressOK();
    });
    TInfo run;
    EXPECT_TRUE(ShowDialog_DemoControls(run));
    EXPECT_EQ(run.Color, 0xFF654321u);
    EXPECT_FALSE(run.bAutoColor);
}

TEST_F(Binding, NumbersUseAPointUnderACommaLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TInfo I;
    I.OffsetX = 1.5f;
    QStringList messages;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text("ledOffsetX"), QStringLiteral("1.50"));
        D.SetText("ledOffsetX", "1,5");
        D.PressOK();
        EXPECT_TRUE(D.IsOpen()); // refused, never read as 1 or 15
        D.SetText("ledOffsetX", "2.5");
        D.PressOK();
        messages = D.Messages();
    });
    EXPECT_TRUE(ShowDialog_DemoControls(I));
    QLocale::setDefault(saved);
    EXPECT_EQ(I.OffsetX, 2.5f);
    EXPECT_EQ(messages, QStringList{QStringLiteral("存在非法数值！")});
}

// Counts the previews drawn.
class TCountingDemo : public TVek4FormDemoControls {
public:
    int32_t Previews = 0;

protected:
    void UpdatePreview() override {
        ++Previews;
        TVek4FormDemoControls::UpdatePreview();
    }
};

TEST_F(Binding, FillingIsSilentAndEveryUserChangeRedraws) {
    TCountingDemo dialog;
    HMI_FillDialog(dialog, Unusual());
    EXPECT_EQ(dialog.Previews, 1); // the first preview only: no change event fired while filling
    const QImage first = dialog.imgPreview->Bitmap();
    TVek4DialogDriver D(dialog);
    D.SetText("ledABCText", "1 1 1 1 1 1 1");
    EXPECT_EQ(dialog.Previews, 2);
    EXPECT_NE(dialog.imgPreview->Bitmap(), first);
    for (const auto &step : std::vector<std::function<void()>>{
             [&] { D.SetIndex("rdgNoteStyle", 1); }, [&] { D.SetChecked("cbFrame", false); },
             [&] { D.ClickUpDown("UpDownScale", true); }, [&] { D.SetIndex("ColorBox", 3); },
             [&] { D.SetValue("sedCount", 2); }, [&] { D.SetText("memRemark", "z"); }}) {
        const int32_t before = dialog.Previews;
        step();
        EXPECT_GT(dialog.Previews, before);
    }
}

} // namespace
