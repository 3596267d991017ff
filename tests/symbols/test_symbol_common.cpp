// The symbol base: hide levels and what they hide, the colours a symbol is drawn in, the build cycle
// (NeedUpdate, cached boxes, a failed build), path items between kinds with the fill rule they carry, the
// advance width of notes, and control options read from the voice text into symbols and written back.

#include "SymbolTestSupport.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace {

// A kind of our own: one filled rectangle, a fixed layout box, and a build that can be made to fail half way.
class TTestSymbol : public TVek4Symbol {
public:
    explicit TTestSymbol(TVek4SymbolType AType) : FType(AType) { Create_Finish(); }

    TVek4SymbolType SymbolType() const override { return FType; }
    TGPRectF CalcBounds() override { return TGPRectF(-1, -2, 2, 2); }
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override {
        return SymbolType_IsBasic(FType) ? &Options : nullptr;
    }

    TrecVek4SymbolControlOptions Options;
    bool bFailHalfWay = false;
    bool bEmptyOutline = false;

protected:
    void CreateElements() override {
        TKtPath p;
        if (!bEmptyOutline) p.AddRectangle(TGPRectF(-0.5, -1.5, 1, 1));
        AddElement_FillPath(&p);
        if (bFailHalfWay) throw std::runtime_error("no glyph");
        AddElement_FillPath(nullptr);
    }
    TrecVek4NoteStyleIndex DoGetNoteStyleIndex() const override { return {}; }
    void DoSetNoteStyleIndex(const TrecVek4NoteStyleIndex &) override {}
    void DoSetMainStyle(TVek4NoteMainStyle) override {}
    void DoSetSubStyle(TVek4NoteSubStyle) override {}

private:
    TVek4SymbolType FType;
};

TrecVek4SymbolNote NoteRec(const QString &AText) {
    TrecVek4SymbolNote rec;
    EXPECT_TRUE(ABC_Note_TextToSymbolRec(AText, rec)) << AText.toStdString();
    return rec;
}

// Every basic symbol kind from one parse record of the voice text.
TVek4SymbolPtr CreateFromVoiceText(const QString &AText) {
    int32_t end = -1;
    TKtRange range;
    range.Initialize(0, int32_t(AText.size()));
    const PVek4ABCParseInfo_SymbolHeader header = ABC_ParseVoiceSymbol(AText, range, end);
    if (!header) return nullptr;
    if (auto s = ABC_Note_CreateSymbol(header.get())) return s;
    if (auto s = ABC_Barline_CreateSymbol(header.get())) return s;
    if (auto s = ABC_AccompMarker_CreateSymbol(header.get())) return s;
    if (auto s = ABC_Meter_CreateSymbol(header.get())) return s;
    if (auto s = ABC_Return_CreateSymbol(header.get())) return s;
    return nullptr;
}

} // namespace

TEST_F(SymbolTest, HideLevelsDecideWhatCountsAsHiddenAndWhichNoteGroupsAreHidden) {
    struct Row {
        TVek4SymbolHideLevel Level;
        bool bNoteHided, bBarlineHided, bArticulationHided;
        uint8_t NoteGroups; // bit k: group k drawn in the hidden colour
    };
    const Row rows[] = {
        {shlNone, false, false, false, 0x00},
        {shlAll, true, true, true, 0x7F},
        {shlDurationExclude, false, false, false, 0x07},
        {shlDigitOnly, false, false, false, 0x03},
        {shlDurationExclude2, false, true, false, 0x07},
        {shlDigitOnly2, false, true, false, 0x03},
        {shlNote, true, false, false, 0x7F},
        {shlOther, false, true, false, 0x00},
    };
    for (const Row &r : rows) {
        TVek4SymbolNote note(NoteRec("1"));
        TVek4SymbolBarline barline(TrecVek4SymbolBarline{});
        TVek4SymbolArticulation articulation(mfsaDunYin, 1.0f);
        note.SetHideLevel(r.Level);
        barline.SetHideLevel(r.Level);
        articulation.SetHideLevel(r.Level);
        const std::string what = "level " + std::to_string(r.Level);
        EXPECT_EQ(note.Hided(), r.bNoteHided) << what;
        EXPECT_EQ(barline.Hided(), r.bBarlineHided) << what;
        // Kinds outside the voice line are either shown or hidden as a whole: only shlAll hides them.
        EXPECT_EQ(articulation.Hided(), r.bArticulationHided) << what;
        EXPECT_EQ(articulation.GetHideLevel(), r.Level == shlAll ? shlAll : shlNone) << what;
        EXPECT_EQ(note.GetHideLevel(), r.Level) << what;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(HideLevel_HidesNotePart(r.Level, k), bool((r.NoteGroups >> k) & 1))
                << what << " group " << k;
    }
}

TEST_F(SymbolTest, ColoursFollowHighlightEditStatusReturnsAndHiding) {
    struct Row {
        const char *What;
        TVek4SymbolType Type;
        bool bHighlighted, bEditStatus, bShowHided;
        TVek4SymbolHideLevel Level;
        TGPColor Fore, Back;
    };
    const Row rows[] = {
        {"plain barline", sbstBarline, false, false, true, shlNone, 0xFF000000, 0},
        {"highlighted", sbstBarline, true, false, true, shlNone, 0xFFF0F8FF, 0x800000FF},
        {"highlighted while edited in place", sbstBarline, true, true, true, shlNone, 0xFF000000, 0x80FFFFFF},
        {"return", sbstReturn, false, false, true, shlNone, 0x600000FF, 0},
        {"hidden barline, hidden symbols shown", sbstBarline, false, false, true, shlAll, 0x20000000, 0},
        {"hidden barline, hidden symbols not shown", sbstBarline, false, false, false, shlAll, 0x00000000, 0},
        {"hidden and highlighted", sbstBarline, true, false, true, shlOther, 0x20F0F8FF, 0x800000FF},
        {"attachment", sbstAttachText, false, false, true, shlNone, 0xFF000000, 0x20A52A2A},
        {"page symbol", sbstMemo, false, false, true, shlNone, 0xFF000000, 0x30FFFF00},
    };
    for (const Row &r : rows) {
        References().AuxInfo.bShowHidedSymbol = r.bShowHided;
        TTestSymbol s(r.Type);
        s.SetHighlighted(r.bHighlighted);
        s.bWithinSymbolEditStatus = r.bEditStatus;
        s.SetHideLevel(r.Level);
        TGPColor fore = 1, back = 1;
        s.GetColors(fore, back);
        EXPECT_EQ(fore, r.Fore) << r.What;
        EXPECT_EQ(back, r.Back) << r.What;
    }

    // A note ignores the edit status; its hidden colour comes from its own colour even when highlighted.
    TVek4SymbolNote note(NoteRec("1"));
    note.SetColor(0xFF112233);
    note.SetHighlighted(true);
    note.bWithinSymbolEditStatus = true;
    TGPColor fore = 0, back = 0, hided = 0;
    note.GetColors_Note(fore, back, hided);
    EXPECT_EQ(fore, 0xFFF0F8FFu);
    EXPECT_EQ(back, 0x800000FFu);
    EXPECT_EQ(hided, 0x20112233u);
}

TEST_F(SymbolTest, DrawingRecordsEachGroupInItsColourAndSkipsReturnsWhenAsked) {
    DocOptions().bAutoBeam = false;
    TVek4SymbolNote note(NoteRec("#1g_."));
    note.SetHideLevel(shlDigitOnly);
    note.SetPos(TGPPointF(10, 20));
    note.Update(false);
    ASSERT_EQ(note.ElementsCount(), 7);
    QStringList calls;
    g.SetRecorder(&calls);
    note.Draw(&g, 1, 1);
    // Digit and accidental in the hidden colour, then octave dot, underline and right dot; the empty right
    // lines and grace group draw nothing.
    ASSERT_EQ(calls.size(), 5) << calls.join('\n').toStdString();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(calls[i].startsWith(i < 2 ? "FillPath #20000000" : "FillPath #FF000000"))
            << calls[i].toStdString();

    calls.clear();
    TVek4SymbolBarline barline(TrecVek4SymbolBarline{});
    barline.SetHighlighted(true);
    barline.Update(false);
    barline.Draw(&g, 1, 1);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[0].startsWith("FillPath #800000FF")) << "the highlight box first";
    EXPECT_TRUE(calls[1].startsWith("FillPath #FFF0F8FF"));

    calls.clear();
    TVek4SymbolReturn ret(TrecVek4SymbolReturn{});
    ret.Update(false);
    References().AuxInfo.bShowReturn = false;
    ret.Draw(&g, 1, 1);
    EXPECT_TRUE(calls.isEmpty());
    References().AuxInfo.bShowReturn = true;
    ret.Draw(&g, 1, 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("FillPath #600000FF"));
    g.SetRecorder(nullptr);
}

TEST_F(SymbolTest, BuildCycleCachesBoxesAndKeepsPendingRebuilds) {
    TTestSymbol s(sbstBarline);
    EXPECT_TRUE(s.GetNeedUpdate());
    EXPECT_EQ(s.ElementsCount(), 0);
    s.Update(false);
    EXPECT_FALSE(s.GetNeedUpdate());
    EXPECT_EQ(s.ElementsCount(), 2);
    ExpectRectNear(s.BlackBox(), QRectF(-0.5, -1.5, 1, 1), 1e-9);
    ExpectRectNear(s.Bounds(), QRectF(-1, -2, 2, 2), 1e-9);

    // Moving keeps the boxes, which are relative to Pos.
    s.SetPos(TGPPointF(5, 7));
    EXPECT_FALSE(s.GetNeedUpdate());
    ExpectRectNear(s.BoundsWithPos(), QRectF(4, 5, 2, 2), 1e-9);
    ExpectRectNear(s.BlackBoxWithPos(), QRectF(4.5, 5.5, 1, 1), 1e-9);

    s.SetHighlighted(true);
    EXPECT_TRUE(s.GetNeedUpdate());
    s.Update(false);
    s.SetHighlighted(true);
    EXPECT_FALSE(s.GetNeedUpdate());
    // A style change followed by a highlight write of the same value must still be rebuilt.
    s.SetSubStyle(nssGrace);
    s.SetHighlighted(true);
    EXPECT_TRUE(s.GetNeedUpdate());

    TTestSymbol empty(sbstBarline);
    empty.bEmptyOutline = true;
    empty.Update(false);
    EXPECT_TRUE(RectF_IsEmptyArea(empty.BlackBox()));
    ExpectRectNear(empty.Bounds(), QRectF(-1, -2, 2, 2), 1e-9);

    EXPECT_THROW(s.ReadElement(2), std::out_of_range);
}

TEST_F(SymbolTest, AFailedBuildLeavesNoElementsAndAsksForANewBuild) {
    TTestSymbol s(sbstBarline);
    s.bFailHalfWay = true;
    s.Update(false);
    EXPECT_TRUE(s.GetNeedUpdate());
    EXPECT_EQ(s.ElementsCount(), 0);
    QStringList calls;
    g.SetRecorder(&calls);
    s.Draw(&g, 1, 1);
    EXPECT_TRUE(calls.isEmpty());
    g.SetRecorder(nullptr);
    s.bFailHalfWay = false;
    s.Update(false);
    EXPECT_FALSE(s.GetNeedUpdate());
    EXPECT_EQ(s.ElementsCount(), 2);

    // Inside a temporary voice a hidden symbol that is not a note builds nothing and stays pending.
    TTestSymbol hidden(sbstBarline);
    hidden.bWithinAttachBranch = true;
    hidden.SetHideLevel(shlAll);
    hidden.Update(false);
    EXPECT_EQ(hidden.ElementsCount(), 0);
    EXPECT_TRUE(hidden.GetNeedUpdate());
}

TEST_F(SymbolTest, PathItemsRoundTripWithFixedDashesOwnCopiesAndTheFillRule) {
    TKtPath line;
    line.AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
    TKtPath square;
    square.AddRectangle(TGPRectF(0, 0, 4, 4));
    TVek4SymbolPathItems items;
    items.emplace_back().InitializeToStroke_Dashed(std::make_shared<TKtPath>(line), 0.3f, 2.0f, 1.0f);
    items.emplace_back().InitializeToFill(std::make_shared<TKtPath>(square));
    items.emplace_back().InitializeToStroke_Solid(std::make_shared<TKtPath>(line), 0.5f);

    TTestSymbol s(sbstAttachText);
    s.AddElementsFromSymbolPathes(items);
    items[1].APath->Translate(100, 100);
    const TVek4SymbolPathItems back = s.GetSymbolPathes();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[0].IsDashed());
    EXPECT_FLOAT_EQ(back[0].PenWidth, 0.3f);
    EXPECT_FLOAT_EQ(back[0].DashPatternLength_Solid, 1.2f);
    EXPECT_FLOAT_EQ(back[0].DashPatternLength_Gap, 0.9f);
    EXPECT_EQ(back[1].AType, spitFill);
    ExpectRectNear(Ink(back[1].APath.get()), QRectF(0, 0, 4, 4), 1e-9, "the element kept its own copy");
    EXPECT_TRUE(back[2].IsStroke());
    EXPECT_FALSE(back[2].IsDashed());
    // The rule the element fills by travels with every copy it hands out.
    EXPECT_EQ(back[1].APath->GetFillMode(), FillModeWinding);

    // Two overlapping squares turning the same way: the overlap is ink, on screen as in any other output.
    TKtPath twice;
    twice.AddRectangle(TGPRectF(0, 0, 4, 4));
    twice.AddRectangle(TGPRectF(2, 2, 4, 4));
    TVek4SymbolElementFillPath element(&twice);
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TKtGraphics screen(&painter);
        screen.SetPageUnit(UnitMillimeter);
        screen.SetDpi(254, 254); // 10 pixels per mm
        element.Draw(&screen, 0xFF000000);
    }
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::white));
}

TEST_F(SymbolTest, AdvanceWidthOfANoteRespacesItsDashesUnlessLocked) {
    TVek4SymbolNote whole(NoteRec("1---"));
    EXPECT_FLOAT_EQ(whole.GetAWCoef(), Symbol_GetAWCoefFromDV(4.0f)) << "from the duration when unlocked";
    whole.Update(false);
    whole.SetAWCoef(1.6f);
    EXPECT_TRUE(whole.GetNeedUpdate());
    const TRightLineSpacingCoefArray even = {0.4f, 0.4f, 0.4f, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(whole.GetRightLineSpacingCoefArray()[i], even[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(whole.GetAW(), 1.6f * 2.4f);

    // A locked coefficient and spacing come from the control options and survive a new coefficient...
    TVek4SymbolNote locked(NoteRec("1---{C:2.000(0.500,0.500,0.500,0,0,0,0)}"));
    EXPECT_FLOAT_EQ(locked.GetAWCoef(), 2.0f);
    EXPECT_TRUE(locked.GetAWCoefIsLocked());
    EXPECT_FLOAT_EQ(locked.GetRightLineSpacingCoefArray()[2], 0.5f);
    locked.SetAWCoef(3.0f);
    EXPECT_FLOAT_EQ(locked.GetRightLineSpacingCoefArray()[0], 0.5f);
    // ...but a zoom scales them all the same.
    locked.ZoomAWCoef(2.0f);
    EXPECT_FLOAT_EQ(locked.GetAWCoef(), 6.0f);
    EXPECT_FLOAT_EQ(locked.GetRightLineSpacingCoefArray()[1], 1.0f);

    // A dotted note moves its dot with the width, slowly once past the default position (0.9).
    TVek4SymbolNote dotted(NoteRec("1."));
    dotted.SetAWCoef(1.6f);
    EXPECT_NEAR(dotted.GetRightLineSpacingCoefArray()[0], 0.8f, 1e-6);
    dotted.SetAWCoef(3.0f);
    EXPECT_NEAR(dotted.GetRightLineSpacingCoefArray()[0], 0.9f + 0.6f * 0.2f, 1e-6);

    // Locking takes the current coefficient into the control options.
    TVek4SymbolBarline barline(TrecVek4SymbolBarline{});
    barline.SetAWCoef(1.25f);
    barline.SetAWCoefIsLocked(true);
    EXPECT_EQ(barline.SymbolRec.ControlOptions.ToABCText(), QStringLiteral("{C:1.250}"));
}

TEST_F(SymbolTest, ControlOptionsReadFromTheVoiceTextReachTheSymbolAndWriteBackTheSame) {
    struct Row {
        const char *Text;
        const char *Options;
        TVek4SymbolType Type;
        TVek4SymbolHideLevel Level;
    };
    const Row rows[] = {
        {"1{C:2.000}", "{C:2.000}", sbstNote, shlNone},
        {"1{C:0,None}", "{C:0,None}", sbstNote, shlAll},
        {"1_{C:0,All,Connect}", "{C:0,All,Connect}", sbstNote, shlNone},
        {"1--{C:1.500(0.800,0.800,0,0,0,0,0),DigitExclude,Connect}",
         "{C:1.500(0.800,0.800,0,0,0,0,0),DigitExclude,Connect}", sbstNote, shlDigitOnly},
        {"|{C:0,UnderlineOnly2}", "{C:0,UnderlineOnly2}", sbstBarline, shlDurationExclude2},
        {":|{C:1.200}[2.", "{C:1.200}", sbstBarline, shlNone},
        {"3/4{C:0,Note}", "{C:0,Note}", sbstMeter, shlOther},
        {"({C:0,Other})", "{C:0,Other}", sbstAccompMarker, shlNote},
        {"1", "", sbstNote, shlNone},
    };
    for (const Row &r : rows) {
        const TVek4SymbolPtr s = CreateFromVoiceText(QString::fromUtf8(r.Text));
        ASSERT_TRUE(s) << r.Text;
        EXPECT_EQ(s->SymbolType(), r.Type) << r.Text;
        ASSERT_TRUE(s->GetControlOptionsPtr()) << r.Text;
        EXPECT_EQ(s->GetControlOptionsPtr()->ToABCText(), QString::fromUtf8(r.Options)) << r.Text;
        EXPECT_EQ(s->GetHideLevel(), r.Level) << r.Text;
    }
    const TVek4SymbolPtr locked = CreateFromVoiceText("1--{C:1.500(0.800,0.800,0,0,0,0,0)}");
    auto *note = dynamic_cast<TVek4SymbolNote *>(locked.get());
    ASSERT_TRUE(note);
    EXPECT_FLOAT_EQ(note->GetAWCoef(), 1.5f);
    EXPECT_FLOAT_EQ(note->SymbolRec.MainNote.Options.RightLineSpacingCoefArray[1], 0.8f);
}

TEST_F(SymbolTest, CreatorsCarryWhatTheVoiceTextWritesAtTheSymbol) {
    const TVek4SymbolPtr note = CreateFromVoiceText("({(3}{DunYin,ZhongYin}1_))");
    ASSERT_TRUE(note && note->IsNote());
    const TrecVek4ABCAttachmentsInfoWithinSectionVoice &a = note->ABCAttachmentsInfo();
    ASSERT_EQ(a.ArcInfo.ArcStartings.size(), 2u);
    EXPECT_EQ(a.ArcInfo.ArcStartings[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(a.ArcInfo.ArcStartings[1].Depth, 0);
    EXPECT_EQ(a.ArcInfo.ArcEndings, 2);
    ASSERT_EQ(a.Articulations.size(), 2u);
    EXPECT_EQ(a.Articulations[1].Articulation, mfsaZhongYin);
    EXPECT_EQ(note->GetDuration(), sd8th);

    const TVek4SymbolPtr barline = CreateFromVoiceText("|[1.");
    ASSERT_TRUE(barline && barline->IsBarline());
    EXPECT_TRUE(barline->ABCAttachmentsInfo().FangZiInfo.bWithFangZi);
    EXPECT_EQ(barline->ABCAttachmentsInfo().FangZiInfo.FangeZiText, QStringLiteral("1."));

    const TVek4SymbolPtr ret = CreateFromVoiceText("$(true,5.00)");
    ASSERT_TRUE(ret && ret->IsReturn());
    EXPECT_TRUE(static_cast<TVek4SymbolReturn *>(ret.get())->GetPrivateOptionsPtr()->bJustifyHorz);

    // A header of another kind makes nothing.
    int32_t end = -1;
    TKtRange range;
    range.Initialize(0, 3);
    const PVek4ABCParseInfo_SymbolHeader meter = ABC_ParseVoiceSymbol("3/4", range, end);
    ASSERT_TRUE(meter);
    EXPECT_FALSE(ABC_Barline_CreateSymbol(meter.get()));
    EXPECT_FALSE(ABC_Note_CreateSymbol(nullptr));
}

TEST_F(SymbolTest, LayoutBoxOfAReturnStandsOnTheBaseline) {
    TrecVek4SymbolCalcInfo info;
    info.SetToDefault();
    info.Bounds_Self.Layout = TGPRectF(0, -10, 2, 30);
    info.AttachmentsInfo_Write().Lyrics.AddAttachIndexToArray(0);
    info.AttachmentsInfo_Write().Lyrics.Bounds.Layout = TGPRectF(-5, 4, 20, 3);
    info.Update_Bounds_Total(false, true);
    // 0.8 main digit heights above the baseline, then the lyrics below without widening the box.
    ExpectRectNear(info.Bounds_Total.Layout, QRectF(0, -2.4, 2, 9.4), 1e-6);
    info.Update_Bounds_Total(true, false);
    ExpectRectNear(info.Bounds_Total.Layout, QRectF(-5, -10, 20, 30), 1e-6);
}

TEST_F(SymbolTest, LayoutResultsMadeOnDemandReadAsDefaultsAndTravelWithCopies) {
    TrecVek5MeterAndKeyAndTempo Default;
    Default.SetToDefault();
    TrecVek4SymbolCalcInfo info;
    EXPECT_TRUE(info.MeterAndKeyAndTempo().SameWith(Default));
    EXPECT_TRUE(info.AttachmentsInfo().Lyrics.AttachIndexArray.empty());

    info.MeterAndKeyAndTempo_Write().Tempo = 72;
    info.AttachmentsInfo_Write().Lyrics.AddAttachIndexToArray(3);
    // A group of syllables only reads its other kinds as empty without making them.
    EXPECT_TRUE(info.AttachmentsInfo().Arcs().AttachIndexArray.empty());
    EXPECT_FALSE(info.AttachmentsInfo().HasOthers());
    info.AttachmentsInfo_Write().Arcs_Write().AddAttachIndexToArray(7);
    info.AttachmentsInfo_Write().Arcs_Write().Bounds.Layout = TGPRectF(0, -6, 4, 1);
    const TrecVek4SymbolCalcInfo copy = info;
    // The copy owns its records: a later write to the original leaves it alone.
    info.MeterAndKeyAndTempo_Write().Tempo = 90;
    info.AttachmentsInfo_Write().Lyrics.AddAttachIndexToArray(4);
    info.AttachmentsInfo_Write().Arcs_Write().AddAttachIndexToArray(8);
    EXPECT_EQ(copy.MeterAndKeyAndTempo().Tempo, 72);
    EXPECT_EQ(copy.AttachmentsInfo().Lyrics.AttachIndexArray.size(), 1u);
    EXPECT_EQ(copy.AttachmentsInfo().Arcs().AttachIndexArray.size(), 1u);
    EXPECT_EQ(copy.AttachmentsInfo().GetAllAttachIndexArray(), (std::vector<int32_t>{3, 7}));
    EXPECT_FLOAT_EQ(copy.GetArcsTop(), -6);

    info.SetToDefault();
    EXPECT_TRUE(info.MeterAndKeyAndTempo().SameWith(Default));
    EXPECT_TRUE(info.AttachmentsInfo().Lyrics.AttachIndexArray.empty());
    EXPECT_TRUE(info.AttachmentsInfo().Arcs().AttachIndexArray.empty());
}

namespace {
// The outline of element k of a built symbol, or no points when it has no path.
std::vector<QPointF> ElementPoints(const TVek4Symbol &S, int32_t k) {
    const TKtPath *p = static_cast<const TVek4SymbolElementFillPath &>(S.ReadElement(k)).Path();
    return p ? p->Points() : std::vector<QPointF>();
}

void ExpectSameBuild(TVek4Symbol &AShared, TVek4Symbol &AOwn, const QString &AText) {
    ASSERT_EQ(AShared.ElementsCount(), AOwn.ElementsCount()) << AText.toStdString();
    for (int32_t k = 0; k < AOwn.ElementsCount(); ++k)
        EXPECT_EQ(ElementPoints(AShared, k), ElementPoints(AOwn, k)) << AText.toStdString() << " #" << k;
    EXPECT_EQ(AShared.BlackBox(), AOwn.BlackBox()) << AText.toStdString();
    EXPECT_EQ(AShared.Bounds(), AOwn.Bounds()) << AText.toStdString();
}
} // namespace

TEST_F(SymbolTest, NotesAndBarlinesTakenFromSharedOutlinesAreBuiltExactlyAsOnTheirOwn) {
    DocOptions().bAutoBeam = false;
    const QStringList texts = {"1",      "5g_", "#1g_.", "1d__", "3-", "1ggg", "[351]", "[351]--",
                               "{12}3_", "0.",  "|",     "|:",   ":|", "|]",   "||",    ":|:"};
    for (const QString &text : texts) {
        // Outside a scope every note is outlined on its own.
        const TVek4SymbolPtr own = CreateFromVoiceText(text);
        ASSERT_TRUE(own) << text.toStdString();
        own->Update(true);
        const TVek4NoteShapesScope shapes;
        // The first in the scope fills the table, the second is taken from it.
        for (int pass = 0; pass < 2; ++pass) {
            const TVek4SymbolPtr shared = CreateFromVoiceText(text);
            shared->Update(true);
            ExpectSameBuild(*shared, *own, text);
        }
        // Barlines share their outlines everywhere: the plain outline is the one the kind makes.
        if (const auto *bar = dynamic_cast<const TVek4SymbolBarline *>(own.get())) {
            TGPRectF box;
            const TKtPathPtr plain =
                TVek4SymbolBarline::CreatePath_Barline(&bar->SymbolRec, box, false, false);
            EXPECT_EQ(ElementPoints(*own, 0), plain->Points()) << text.toStdString();
            EXPECT_EQ(own->BlackBox(), plain->GetTightBounds()) << text.toStdString();
        }
    }
}

TEST_F(SymbolTest, ALongElementListKeepsItsOrderAndItsFilledElements) {
    // More elements than a symbol keeps in itself, filled and stroked ones mixed.
    TVek4SymbolPathItems items;
    std::vector<float> lefts;
    for (int i = 0; i < 12; ++i) {
        TKtPath p;
        p.AddRectangle(TGPRectF(i, 0, 0.5, 1));
        if (i % 3 == 0)
            SymbolPathArray_AddStroke(items, &p, 0.1f);
        else
            SymbolPathArray_AddFill(items, &p);
        lefts.push_back(float(i));
    }
    TTestSymbol t(sbstText);
    t.Update(false);
    t.AddElementsFromSymbolPathes(items);
    ASSERT_EQ(t.ElementsCount(), 2 + 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(float(t.ReadElement(2 + i).GetBlackBox().left()), lefts[size_t(i)]) << i;
    // A rebuild starts the list again.
    t.Update(true);
    EXPECT_EQ(t.ElementsCount(), 2);
    ExpectRectNear(t.BlackBox(), QRectF(-0.5, -1.5, 1, 1), 1e-9);
    // ...and it grows past its own room again, in order, after the first two.
    t.AddElementsFromSymbolPathes(items);
    ASSERT_EQ(t.ElementsCount(), 2 + 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(float(t.ReadElement(2 + i).GetBlackBox().left()), lefts[size_t(i)]) << i;
    ExpectRectNear(t.ReadElement(0).GetBlackBox(), QRectF(-0.5, -1.5, 1, 1), 1e-9);
}
