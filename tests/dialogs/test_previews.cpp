// The preview helpers: fitted drawing leaves 5 % margins in the tighter direction and unfitted drawing is
// centred at natural size; temporary voices land where their placement says; every program-wide value a
// preview switches (display-aid colours, automatic beaming, the lyric underline switch, document options) and
// every symbol lent to it are as they were afterwards, also when the drawing throws; a dialog whose preview
// throws stays usable.

#include "DialogTest.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Lyric.h"
#include "DemoControlsForTests.h"

#include <stdexcept>

namespace {

// The box of the pixels that are not white; null for a white image.
QRect InkBox(const QImage &AImage) {
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if ((AImage.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) box = box.united(QRect(x, y, 1, 1));
    return box;
}

// An element that fails while it is drawn.
class TThrowingElement : public TVek4SymbolElement {
public:
    TGPRectF GetBlackBox() const override { return TGPRectF(0, 0, 1, 1); }
    void Draw(TKtGraphics *, TGPColor) const override { throw std::runtime_error("drawing failed"); }
    void AddToSymbolPathes(TVek4SymbolPathItems &) const override {}
};

// An attachment-kind symbol that is a filled rectangle exactly as large as its box (so its ink is its box),
// or one whose drawing throws.
class TBoxSymbol : public TVek4SymbolOf<TrecVek4SymbolAttachText> {
public:
    explicit TBoxSymbol(TGPRectF ABox, bool bThrow = false)
        : TVek4SymbolOf(TrecVek4SymbolAttachText()), FBox(ABox), FbThrow(bThrow) {
        Create_Finish();
    }
    TVek4SymbolType SymbolType() const override { return sbstAttachText; }
    TGPRectF CalcBounds() override { return FBox; }

protected:
    void CreateElements() override {
        if (FbThrow) {
            AddElement(std::make_unique<TThrowingElement>());
            return;
        }
        const TKtPathPtr path = TKtGDIPlusPath::CreateRect(FBox);
        AddElement_FillPath(path.get());
    }

private:
    TGPRectF FBox;
    bool FbThrow;
};

// What previews may switch, taken whole.
struct TGlobals {
    TrecVek4References References = ::References();
    TrecVek4DocOptions Options = DocOptions();
    bool bUnderlines = bLyricPathWithUnderlines;
    friend bool operator==(const TGlobals &, const TGlobals &) = default;
};

class Previews : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Visible editing backgrounds, so a preview that forgot to switch them off would show them.
        ::References().AuxInfo.AttachmentsSymbol_BackColor = 0xFF00FF00u;
        ::References().AuxInfo.PageSymbol_BackColor = 0xFF00FF00u;
    }
};

TEST_F(Previews, FittedDrawingLeavesFivePerCentMarginsAndUnfittedIsCentred) {
    struct TCase {
        QSize Image;
        TGPRectF Box; // mm
        bool bFit;
    };
    const TCase cases[] = {
        {{200, 100}, {0, 0, 10, 10}, true},         // height is the tighter direction
        {{100, 200}, {-3, 2, 10, 4}, true},         // width is; the box away from the origin
        {{200, 100}, {1, 1, 10.583, 5.292}, false}, // 40 x 20 px at natural size
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Image.width());
        TBoxSymbol symbol(c.Box);
        QImage image = HMI_CreatePreviewBitmap(c.Image);
        HMI_DrawSymbolCenteredToImage(image, &symbol, c.bFit, 0.9f, false);
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull());
        const double left = ink.left(), right = c.Image.width() - 1 - ink.right();
        const double top = ink.top(), bottom = c.Image.height() - 1 - ink.bottom();
        EXPECT_NEAR(left, right, 1);
        EXPECT_NEAR(top, bottom, 1);
        if (c.bFit) {
            const bool tallerFits = c.Box.height() / c.Image.height() > c.Box.width() / c.Image.width();
            const double margin = tallerFits ? top : left;
            const int32_t side = tallerFits ? c.Image.height() : c.Image.width();
            EXPECT_NEAR(margin, 0.05 * side, 1);
        } else {
            EXPECT_NEAR(ink.width(), 40, 1);
            EXPECT_NEAR(ink.height(), 20, 1);
        }
        // The editing background of attachments is off in previews.
        EXPECT_EQ(image.pixel(ink.center()) & 0xFFFFFFu, 0u);
    }
    // The same rule for a path, with its frame.
    const TKtPathPtr path = TKtGDIPlusPath::CreateRect(TGPRectF(5, 5, 20, 10));
    QImage image = HMI_CreatePreviewBitmap(QSize(300, 100));
    HMI_DrawPathToImage(image, path.get(), TGPRectF(5, 5, 20, 10), 0.9f, 0xFF000000u, false, true);
    const QRect ink = InkBox(image);
    EXPECT_NEAR(ink.top(), 5, 1);
    EXPECT_NEAR(100 - 1 - ink.bottom(), 5, 1);
}

TEST_F(Previews, NothingIsDrawnForAnEmptyBoxOrAnEmptyVoice) {
    TBoxSymbol flat(TGPRectF(0, 0, 5, 0));
    QImage image = HMI_CreatePreviewBitmap(QSize(50, 50));
    image.fill(Qt::black);
    HMI_DrawSymbolCenteredToImage(image, &flat, true, 0.9f, true);
    EXPECT_EQ(image.pixel(25, 25), QColor(Qt::black).rgb()); // not even cleared
    HMI_DrawBranchToImage(image, QString(), QString(), 1, false, nssNormal);
    EXPECT_TRUE(InkBox(image).isNull());
    EXPECT_TRUE(HMI_DrawBranchToBitmap(TrecVek4HMIBranchText{}, image, true).isNull());
}

TEST_F(Previews, TemporaryVoicesStartWhereTheirAlignmentSays) {
    QImage image = HMI_CreatePreviewBitmap(QSize(300, 80));
    const QRect text = HMI_DrawBranchToBitmap(TrecVek4HMIBranchText{QStringLiteral("1 2 3")}, image, true);
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text.left(), 5); // a text's preview 5 px in
    EXPECT_NEAR(text.top(), 80 - 1 - text.bottom(), 1);
    EXPECT_GE(InkBox(image).left(), 5);

    TrecVek4SymbolAttachBranch rec;
    rec.Initialize(QStringLiteral("1 2 3"), QString(), nssNormal, 1);
    image.fill(Qt::white);
    EXPECT_EQ(HMI_DrawBranchRecToBitmap(rec, image, true).left(), 0); // a record's at the edge

    image.fill(Qt::white);
    const QRect centred =
        HMI_DrawBranchToBitmap(TrecVek4HMIBranchText{QStringLiteral("1 2 3")}, image, false);
    EXPECT_NEAR(centred.left(), 300 - 1 - centred.right(), 1);

    // Fitted voices fill 90 % of the tighter direction.
    HMI_DrawBranchToImage_Scaled(image, QStringLiteral("1 2 3 4 5 6 7"), QString());
    const QRect ink = InkBox(image);
    EXPECT_GT(ink.width(), 0.8 * 300);
    EXPECT_LE(ink.width(), 0.9 * 300 + 2);
}

TEST_F(Previews, OneCharacterOfAFontRoleOnABitmap) {
    EXPECT_FLOAT_EQ(TVek4HMICommon::Pixel2mm(96), 25.4f);
    QImage image = HMI_CreatePreviewBitmap(QSize(120, 120));
    QRect measured, drawn;
    TVek4HMICommon::DrawFontCharToBmp(fuDefault, image, QChar(u'W'), QPoint(20, 30), 0xFF000000u, 2, measured,
                                      true);
    EXPECT_TRUE(InkBox(image).isNull()); // measured only
    TVek4HMICommon::DrawFontCharToBmp(fuDefault, image, QChar(u'W'), QPoint(20, 30), 0xFF000000u, 2, drawn,
                                      false);
    EXPECT_EQ(drawn, measured);
    EXPECT_EQ(drawn.topLeft(), QPoint(20, 30));
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(drawn.adjusted(-1, -1, 1, 1).contains(ink));
    // Twice the size of the character at scale 1.
    QRect single;
    TVek4HMICommon::DrawFontCharToBmp(fuDefault, image, QChar(u'W'), QPoint(0, 0), 0xFF000000u, 1, single,
                                      true);
    EXPECT_NEAR(drawn.width(), 2 * single.width(), 2);
}

TEST_F(Previews, TitleTextsAndFontSamples) {
    QImage image = HMI_CreatePreviewBitmap(QSize(200, 60));
    HMI_DrawTitleTextToImage(image, tbitTitle, QStringLiteral("歌名"), 0.9f, 0xFF000000u, false, true);
    const QRect title = InkBox(image);
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.center().x(), 100, 3);
    image.fill(Qt::white);
    HMI_DrawTitleTextToImage(image, tbitTitle, QStringLiteral("  "), 0.9f, 0xFF000000u, true, true);
    EXPECT_TRUE(InkBox(image).isNull()); // a blank text draws nothing, not even its frame

    const TKtFont font = Font_GetByUsage(fuDefault);
    const QRect sample =
        HMI_DrawFontSampleText(image, font, QStringLiteral("Ag"), QPoint(10, 5), 0xFF000000u);
    EXPECT_EQ(sample.topLeft(), QPoint(10, 5));
    EXPECT_TRUE(sample.adjusted(-1, -1, 1, 1).contains(InkBox(image)));
}

TEST_F(Previews, AttachmentsMoveByTheirOffsetInDigitUnits) {
    TrecVek4SymbolAttachText rec;
    rec.InitializeToNormalText(QStringLiteral("rit."), fuAttachText1, 0);
    QImage image = HMI_CreatePreviewBitmap(QSize(300, 200));
    TrecVek4HMIAttachContext at;
    at.OffsetCoef = TGPPointF(0, 0);
    const QRect still = HMI_DrawAttachTextToCanvas(image, &rec, at, QPoint(150, 100), true);
    at.OffsetCoef = TGPPointF(2, 1);
    const QRect moved = HMI_DrawAttachTextToCanvas(image, &rec, at, QPoint(150, 100), true);
    ASSERT_FALSE(still.isNull());
    const double pxPerMm = HMI_PreviewDpi / 25.4;
    EXPECT_NEAR(moved.left() - still.left(), DigitCoefToWidth(2) * pxPerMm, 1);
    EXPECT_NEAR(moved.top() - still.top(), DigitCoefToHeight(1) * pxPerMm, 1);
    EXPECT_TRUE(InkBox(image).isNull()); // measured only
    EXPECT_TRUE(HMI_DrawAttachTextToCanvas(image, nullptr, at, QPoint(0, 0)).isNull());
}

TEST_F(Previews, ASymbolShownOnAVoiceHangsOnItsNoteAndTheWholeIsCentred) {
    QImage image = HMI_CreatePreviewBitmap(QSize(300, 120));
    const TrecVek4HMIBranchText voice{QStringLiteral("1 2 3")};
    TBoxSymbol mark(TGPRectF(-0.5, -0.5, 1, 1));
    mark.SetColor(0xFF00FF00u);
    const QRect alone =
        HMI_DrawBranchWithSymbolToImage(image, voice, QPoint(100, 60), nullptr, 1, {}, {1, 1}, true);
    const QRect both = HMI_DrawBranchWithSymbolToImage(image, voice, QPoint(100, 60), &mark, 1,
                                                       TGPPointF(0, -3), {2, 2}, true);
    ASSERT_FALSE(alone.isNull());
    // The mark, twice its size, three digit heights above the second note (whose reference point lies on the
    // voice's baseline, at the point given).
    const double pxPerMm = HMI_PreviewDpi / 25.4;
    EXPECT_NEAR(alone.top() - both.top(), (DigitCoefToHeight(3) + 1) * pxPerMm - (60 - alone.top()), 2);
    EXPECT_GT(both.height(), alone.height());
    HMI_DrawBranchToImage_Centered(image, voice, &mark, 1, TGPPointF(0, -3), TGPPointF(2, 2));
    const QRect ink = InkBox(image);
    EXPECT_NEAR(ink.left(), 300 - 1 - ink.right(), 2);
    EXPECT_NEAR(ink.top(), 120 - 1 - ink.bottom(), 2);
    EXPECT_EQ(mark.GetColor(), 0xFF00FF00u); // drawn in black, its own colour back afterwards
}

TEST_F(Previews, ASyllablePreviewsWithItsOwnExtensionLines) {
    TrecVek4SymbolLyric rec;
    rec.SetToDefault();
    rec.Data.Text = QStringLiteral("啊");
    rec.Data.TextCenteredRange = TKtRange::Create(0, 1);
    rec.Data.TextUnderlineCountArray = {2};
    rec.Data.CheckUnderlineArray();
    QImage image = HMI_CreatePreviewBitmap(QSize(120, 120));
    HMI_DrawLyricToCanvas(image, &rec, QPoint(60, 40), 1, false, nullptr);
    EXPECT_FALSE(bLyricPathWithUnderlines);
    // The same syllable as the score draws it, without lines of its own: the preview's ink reaches lower.
    TVek4SymbolLyric onPage(rec);
    QImage page = HMI_CreatePreviewBitmap(QSize(120, 120));
    HMI_DrawSymbolToBitmapAt(page, &onPage, QPoint(60, 40), 0xFF000000u, 1);
    ASSERT_FALSE(InkBox(page).isNull());
    EXPECT_GT(InkBox(image).bottom(), InkBox(page).bottom() + 1);
    EXPECT_EQ(InkBox(image).top(), InkBox(page).top());
}

TEST_F(Previews, GuardsRestoreEveryGlobalAfterAThrowingDraw) {
    const TGlobals before;
    TBoxSymbol failing(TGPRectF(0, 0, 2, 3), true);
    // Lent to the previews: what they change of it goes back.
    TBoxSymbol anchor(TGPRectF(0, 0, 2, 3), true);
    anchor.SetColor(0xFF112233u);
    anchor.SetPos(TGPPointF(7, 8));
    anchor.SetHighlighted(true);
    TrecVek4SymbolAttachText text;
    text.InitializeToNormalText(QStringLiteral("A"), fuAttachText1, 0);
    TrecVek4SymbolLyric lyric;
    lyric.SetToDefault();
    QImage image = HMI_CreatePreviewBitmap(QSize(100, 100));
    TrecVek4HMIAttachContext at;
    at.Anchor = &anchor;

    const std::function<void()> throwing[] = {
        [&] { HMI_DrawSymbolCenteredToImage(image, &failing, true, 0.9f, true); },
        [&] { HMI_DrawAttachTextToCanvas(image, &text, at, QPoint(50, 50)); },
        [&] { HMI_DrawLyricToCanvas(image, &lyric, QPoint(50, 50), 1, true, &anchor); },
        [&] {
            TVek4HMIDocOptionsPreview options;
            options.Set(&TrecVek4DocOptions::bAutoBeam, !DocOptions().bAutoBeam);
            options.Set(&TrecVek4DocOptions::Param_MainDigit, TrecVek4DocOptionsParam_Digit());
            DocOptions().Param_Paper.Width = 100;
            HMI_DrawSymbolCenteredToImage(image, &failing, false, 1, false);
        },
    };
    for (const auto &draw : throwing) {
        EXPECT_THROW(draw(), std::runtime_error);
        EXPECT_TRUE(TGlobals() == before);
        EXPECT_EQ(anchor.GetColor(), 0xFF112233u);
        EXPECT_EQ(anchor.GetPos(), TGPPointF(7, 8));
        EXPECT_TRUE(anchor.GetHighlighted());
    }
}

// The demonstration form whose preview switches every guarded value and then fails.
class TFailingPreviewDemo : public TVek4FormDemoControls {
protected:
    void UpdatePreview() override {
        const TVek4HMIAuxBackColorsOff backOff;
        const TVek4HMIAutoBeamOff beamOff;
        const TVek4LyricPathWithUnderlinesScope underlines;
        TVek4HMIDocOptionsPreview options;
        options.Set(&TrecVek4DocOptions::FangZiGapCoefY_Arc, 3.0f);
        throw std::runtime_error("preview failed");
    }
};

TEST_F(Previews, ADialogWhosePreviewThrowsStaysUsable) {
    const TGlobals before;
    TrecVek4FormInfo_DemoControls info;
    bool bFailed = false;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        D.SetText("ledOffsetX", "4");
        bFailed = static_cast<TVek4ModalDialog &>(D.Dialog()).LastPreviewFailed();
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TFailingPreviewDemo>(info));
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(info.OffsetX, 4.0f);
    EXPECT_TRUE(TGlobals() == before);
}

} // namespace
