// The enharmonic rewrite, the beam grouping of special meters (its presets both ways and the sample
// measure of each) and the choice to halve or double durations.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Controls.h"
#include "frmVek4SetUnderlineGroup.h"
#include "frmVek4SetupRewriteAccidentalAttr.h"
#include "frmVek4ZoomDuration.h"

#include <vector>

namespace {
// Ink means darker than mid grey, so a preview holding pale lines alone counts as blank, and so
// does an image of no size.
bool HasInk(const QImage &AImage) {
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) return true;
    return false;
}
} // namespace

class NoteOperationDialogs : public DialogTest {};

TEST_F(NoteOperationDialogs, RewriteAnswersACustomChoicePerPair) {
    TrecVek4RewriteAccidentAttr Info;
    Info.Mode = ramAllSharp;
    // The entries stand in the order 12, 23, 45, 56, 67: the odd last one shows in rdg67, and the
    // flat chosen in rdg45 comes back third.
    Info.Data = {aditSharp, aditSharp, aditSharp, aditSharp, aditFlat};
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("改写升降记号"));
        EXPECT_EQ(D.Index("rdg67"), aditFlat);
        for (const char *Name : {"rdg12", "rdg23", "rdg56", "rdg67"})
            D.SetIndex(QLatin1String(Name), 0);
        D.SetIndex("rdg45", 2); // "b5"
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormSetupRewriteAccidentalAttr>(Info));
    // The mode does not survive: it came in as ramAllSharp, and the separate choices replace it.
    EXPECT_EQ(Info.Mode, rmCustom);
    EXPECT_EQ(Info.Data,
              (TVek4RewriteAccidentData{aditNoChange, aditNoChange, aditFlat, aditNoChange, aditNoChange}));
}

TEST_F(NoteOperationDialogs, BeamPresetsBothWays) {
    // -1 stands for groups that fit no preset. The length need not match the preset's own list:
    // five fours find preset 3 just as eight do, while four sixes and an empty list find none.
    const struct {
        std::vector<int32_t> Groups;
        int32_t Preset;
    } Cases[] = {
        {{3, 2, 2}, 13},      {{2, 2}, -1}, {std::vector<int32_t>(8, 4), 3},
        {{4, 4, 4, 4, 4}, 3}, {{2, 3}, 6},  {{6, 6, 6, 6}, -1},
        {{1, 1, 2, 1}, -1},   {{5}, -1},    {{}, -1},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(UnderlineGroupInfo_PresetIndexOf(C.Groups), C.Preset) << C.Groups.size();
    // Going both ways for each caption also demands that no two presets share a group list, or one
    // of them would come back with the other's index.
    for (int32_t Preset = 0; Preset < int32_t(UnderlineGroupInfo_PresetCaptions().size()); ++Preset) {
        TrecVek4FormInfo_SetUnderlineGroup Info;
        UnderlineGroupInfo_SetPreset(Info, Preset);
        EXPECT_EQ(UnderlineGroupInfo_PresetIndexOf(Info.AUnderlineGroup), Preset);
    }
    TrecVek4FormInfo_SetUnderlineGroup Outside;
    UnderlineGroupInfo_SetPreset(Outside, 15);
    EXPECT_TRUE(Outside.AUnderlineGroup.empty());
}

TEST_F(NoteOperationDialogs, BeamDialogShowsThePresetAndItsSampleMeasure) {
    // The opened groups are not kept when nothing is chosen: {2, 2} fits no preset, shows -1, and
    // comes back empty after OK.
    const struct {
        std::vector<int32_t> Opened;
        int32_t Shown;
        int32_t Clicked;
        std::vector<int32_t> Returned;
    } Cases[] = {
        {{3, 2, 2}, 13, 3, std::vector<int32_t>(8, 4)},
        {{2, 2}, -1, -1, {}},
        {std::vector<int32_t>(8, 1), 0, 5, {3, 2}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Shown);
        TrecVek4FormInfo_SetUnderlineGroup Info;
        Info.AUnderlineGroup = C.Opened;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TFormVek4SetUnderlineGroup &>(D.Dialog());
            EXPECT_EQ(D.Index("rdgMeter"), C.Shown);
            // Without a preset there is no sample measure, so the preview must stay blank.
            EXPECT_EQ(HasInk(Form.imgPreview->Bitmap()), C.Shown >= 0);
            D.SetIndex("rdgMeter", C.Clicked);
            // Enter confirms only from the Cancel button.
            D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("rdgMeter"));
            EXPECT_TRUE(D.IsOpen());
            D.Click("btnOK");
        });
        ASSERT_TRUE(HMI_RunDialog<TFormVek4SetUnderlineGroup>(Info));
        EXPECT_EQ(Info.AUnderlineGroup, C.Returned);
    }
    EXPECT_EQ(UnderlineGroupInfo_PresetCaptions()[13], QStringLiteral("7/8 (3+2+2)"));
    // Preset 13 beams the eighths 3 + 1 and the sixteenths 2 + 4.
    const QString C = QStringLiteral("{C:2.0,All,Connect}"), U = QStringLiteral("{C:2.0,All,Unconnect}");
    const QString E = QStringLiteral("X_"), S = QStringLiteral("X__");
    // Four eighths and six sixteenths fill the 7/8: three eighths, then one eighth with two
    // sixteenths, then four sixteenths, that is 3 + 2 + 2. C joins two notes and U closes each
    // group, the last one too.
    EXPECT_EQ(SetUnderlineGroup_SampleMeasure(13), QStringLiteral("| ") + E + C + E + C + E + U + E + C + S +
                                                       C + S + U + S + C + S + C + S + C + S + U +
                                                       QStringLiteral(" |"));
    EXPECT_TRUE(SetUnderlineGroup_SampleMeasure(15).isEmpty());
}

TEST_F(NoteOperationDialogs, ZoomAnswersTrueForHalving) {
    const struct {
        bool bOpened;
        const char *Choose;
        bool bResult;
    } Cases[] = {{false, "rbDecrease", true}, {true, "rbIncrease", false}, {true, nullptr, true}};
    for (const auto &C : Cases) {
        // The record of this dialog is a plain bool, read on opening and overwritten by OK.
        bool bDecrease = C.bOpened;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TVek4FormZoomDuration &>(D.Dialog());
            EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("调整时值"));
            EXPECT_EQ(D.Checked("rbDecrease"), C.bOpened);
            // The three pictures must be drawn whichever choice the dialog opened on.
            for (TVek4HMIImage *Image : {Form.Image_Init, Form.Image_Inc, Form.Image_Dec})
                EXPECT_TRUE(HasInk(Image->Bitmap()));
            // A null Choose leaves the opened choice alone, so OK must hand back the value that
            // came in.
            if (C.Choose) D.SetChecked(QLatin1String(C.Choose), true);
            D.PressKey(Qt::Key_Return);
        });
        ASSERT_TRUE(HMI_RunDialog<TVek4FormZoomDuration>(bDecrease));
        EXPECT_EQ(bDecrease, C.bResult);
    }
}
