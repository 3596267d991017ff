/*
 * Keeps the program's settings, its usage counters and a marker file, and derives page colours,
 * the page background and playback defaults from the settings. The settings live in one shared
 * record that starts from defaults, is overwritten from a fixed-layout binary file of exact size,
 * and is then repaired field by field. One field list drives both writing and reading, so the two
 * directions share their offsets. Colour getters consult the highlighted-mode switch at each call
 * and then the current colour group. Load the settings before the current playback options are
 * first requested, because those are copied from them once.
 */
#include "Vek4.Basic.ApplicationOptions.h"

#include "MyUtils.CodePage936.h"
#include "MyUtils.GDIPlus.Image.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.OptionHooks.h"
#include "Vek4.Basic.OperationHint.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Counts UTF-16 units, as the options file does. Callers pass the same limits that size the file's
// character fields, so a text cut here fits its field with the terminator.
QString CutText(const QString &S, int32_t AMaxLength) {
    return S.size() > AMaxLength ? S.left(AMaxLength) : S;
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647. The usage score relies on
// this after summing in 64 bits.
int32_t ClampToInt32(int64_t V) {
    return int32_t(
        std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// General

void TrecVek4ApplicationOptions_General::SetToDefault() {
    *this = TrecVek4ApplicationOptions_General();
    // This default depends on the screen, so it cannot come from the record's initialisers and
    // must follow the reset above.
    ViewScaleLevelWhenStartup = GetDefaultViewScaleLevelWhenStartup();
}

// Turns the primary screen's pixel width into millimetres and lets the next function choose. For
// example, 1920 pixels at 96 logical dots per inch are 20 inches or 508 mm, about 2.42 sheet
// widths, which gives 150 percent. Without a GUI application, a screen or a positive resolution
// the answer is 100 percent.
TVek4ViewScaleLevel TrecVek4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup() {
    const QScreen *Screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!Screen || Screen->logicalDotsPerInchX() <= 0) return vslPercent100;
    return GetDefaultViewScaleLevelForScreenWidth(
        float(Screen->geometry().width() / Screen->logicalDotsPerInchX() * 25.4));
}

TVek4ViewScaleLevel
TrecVek4ApplicationOptions_General::GetDefaultViewScaleLevelForScreenWidth(float AScreenWidth_mm) {
    const float Papers = AScreenWidth_mm / 210;
    if (Papers > 3.0f) return vslPercent200;
    if (Papers > 2.0f) return vslPercent150;
    return vslPercent100;
}

// ---------------------------------------------------------------------------------------------
// Page colours

namespace {

// One row of the default table: the display name of a score element and its colour in each of the
// colour groups.
struct TElementDefault {
    const char16_t *Name;
    std::array<TGPColor, ColorGroup_Count> Colors;
};

// Rows are copied by position and later read by the element enumeration, so their order must
// follow that enumeration. Columns are the colour groups, and values are written as 0xAARRGGBB. A
// new element also needs room in the options file, where each group has space for 14 colours.
const TElementDefault ElementDefaults[ScoreElementType_Count] = {
    {u"背景", {0xFFE0FFFF, 0xFFDCEBDC, 0xFFFFE4E1, 0xFFFFFFFF}},
    {u"标题", {0xFF2020B5, 0xFF207520, 0xFFCD5C5C, 0xFFFF00FF}},
    {u"旋律", {0xFF3F65D9, 0xFF207520, 0xFFEE6C6C, 0xFFFF0000}},
    {u"歌词", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF800080}},
    {u"文字", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF008000}},
    {u"标题-其他", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF008080}},
    {u"副旋律", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFF008000}},
    {u"常用符号", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFFFF00FF}},
    {u"其他符号", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF800000}},
    {u"第2段歌词", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第3段歌词", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
    {u"第2声部", {0xFF008080, 0xFF796D06, 0xFFEF8630, 0xFF800080}},
    {u"第3声部", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第4声部", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
};

// Asked anew at each call, so switching the mode changes the colours without touching the stored
// options.
bool IsHighlightedMode() {
    return References().bHighlightedMode;
}

} // namespace

// Opaque white and black. The two must differ, because CheckError treats equal colours as a broken
// record.
void TrecVek4ApplicationOptions_Page_Color::NonHighlightModeColor_SetToDefault() {
    Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    Color_ForeGnd_NonHighlightedMode = 0xFF000000;
}

// Rebuilds the groups from the table and selects the first. Assigning a fresh group also puts its
// four XiFen flags back to their initial values, so changes made to any group are lost, not just
// those in the selected one.
void TrecVek4ApplicationOptions_Page_Color::HighlightModeColor_SetToDefault() {
    HighlightedMode_bBackGndIsGradientFill = true;
    for (TrecVek4ApplicationOptions_ColorGroup &G : HighlightedMode_ColorGroups) {
        G = TrecVek4ApplicationOptions_ColorGroup();
        G.Colors.fill(0xFF000000);
        G.Colors[setBackGnd] = 0xFFFFFFFF;
    }
    for (int32_t e = 0; e < ScoreElementType_Count; ++e) {
        HighlightedMode_ScoreElementTypeArray_Name[size_t(e)] = QString::fromUtf16(ElementDefaults[e].Name);
        for (int32_t g = 0; g < ColorGroup_Count; ++g)
            HighlightedMode_ColorGroups[size_t(g)].Colors[size_t(e)] = ElementDefaults[e].Colors[size_t(g)];
    }
    HighlightedMode_ColorGroupIndex = 0;
}

void TrecVek4ApplicationOptions_Page_Color::SetToDefault() {
    NonHighlightModeColor_SetToDefault();
    HighlightModeColor_SetToDefault();
}

// An index outside the groups is ignored and the previous selection stays.
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetGroupIndex(int32_t AValue) {
    if (AValue >= 0 && AValue < ColorGroup_Count) HighlightedMode_ColorGroupIndex = AValue;
}

// Looks in the current group only. The index is checked even though the setter guards it, because
// reading the options file writes the field directly. A bad group or element gives 0, a fully
// transparent colour.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor(
    TVek5ScoreElementTypeForHilightedMode AElementType) const {
    const int32_t G = HighlightedMode_ColorGroupIndex;
    if (G < 0 || G >= ColorGroup_Count || AElementType >= ScoreElementType_Count) return 0;
    return HighlightedMode_ColorGroups[size_t(G)].Colors[AElementType];
}

// Changes the current group and leaves the others alone; a bad group index or element is dropped
// without notice.
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetColor(
    TVek5ScoreElementTypeForHilightedMode AElementType, TGPColor AColor) {
    const int32_t G = HighlightedMode_ColorGroupIndex;
    if (G < 0 || G >= ColorGroup_Count || AElementType >= ScoreElementType_Count) return;
    HighlightedMode_ColorGroups[size_t(G)].Colors[AElementType] = AColor;
}

// Names are shared by the groups, so the current group index plays no part here.
QString TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetName(
    TVek5ScoreElementTypeForHilightedMode AElementType) const {
    return AElementType < ScoreElementType_Count ? HighlightedMode_ScoreElementTypeArray_Name[AElementType]
                                                 : QString();
}

namespace {

// The current group's flag; False when the group index is out of range.
template <typename TGroup, typename F> bool GroupFlag(TGroup &Groups, int32_t G, F AFlag) {
    // The range test comes first and short-circuits, so AFlag is never applied to an element
    // outside the array.
    return G >= 0 && G < ColorGroup_Count && AFlag(Groups[size_t(G)]);
}

// Counterpart of GroupFlag: with an index out of range nothing is written. ASet receives the group
// by reference and changes it in place.
template <typename TGroup, typename F> void SetGroupFlag(TGroup &Groups, int32_t G, F ASet) {
    if (G >= 0 && G < ColorGroup_Count) ASet(Groups[size_t(G)]);
}

} // namespace

// The XiFen flags belong to a colour group, so selecting another group can change the answer of
// this getter and the three after it. When a flag is off, the colour getters below fall back to a
// shared colour instead of the finer one.
bool TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_TitleBlock() const {
    return GroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                     [](const auto &G) { return G.XiFen_TitleBlock; });
}
bool TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Melody() const {
    return GroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                     [](const auto &G) { return G.XiFen_Melody; });
}
bool TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Lyric() const {
    return GroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                     [](const auto &G) { return G.XiFen_Lyric; });
}
bool TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_Part() const {
    return GroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                     [](const auto &G) { return G.XiFen_Part; });
}
// Like the three setters after it, this writes to the current group only; select the group first.
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_TitleBlock(bool AValue) {
    SetGroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                 [AValue](auto &G) { G.XiFen_TitleBlock = AValue; });
}
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Melody(bool AValue) {
    SetGroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                 [AValue](auto &G) { G.XiFen_Melody = AValue; });
}
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Lyric(bool AValue) {
    SetGroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                 [AValue](auto &G) { G.XiFen_Lyric = AValue; });
}
void TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Part(bool AValue) {
    SetGroupFlag(HighlightedMode_ColorGroups, HighlightedMode_ColorGroupIndex,
                 [AValue](auto &G) { G.XiFen_Part = AValue; });
}

TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Melody() const {
    return HighlightedMode_GetColor(setMelody);
}
// The brace has no slot of its own and follows the melody colour.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Brace() const {
    return HighlightedMode_GetColor(setMelody);
}
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Text() const {
    return HighlightedMode_GetColor(setText);
}
// Takes its slot directly, whatever the melody flag says, unlike the three getters that follow.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OtherSymbol() const {
    return HighlightedMode_GetColor(setSinglePart_OtherSymbol);
}
// With the melody flag off, accompanying melody, frequent symbols and finger symbols collapse into
// the melody colour, so a change to that one slot recolours them together.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_AccompMelody() const {
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_AccompMelody
                                                                      : setMelody);
}
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OftenSymbol() const {
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OftenSymbol
                                                                      : setMelody);
}
// Finger symbols have no slot of their own: with the flag on they borrow the slot of the other
// symbols.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_FingerSymbol() const {
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OtherSymbol
                                                                      : setMelody);
}
// Barlines have no stored colour. Mixing the background with the melody colour lets them follow
// whichever group is selected.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Barline() const {
    return Color_Mix(HighlightedMode_GetColor(setBackGnd), HighlightedMode_GetColor(setMelody), 128);
}

// With the lyric flag off, verses share one colour. With it on, three slots repeat: verse numbers
// 0 and 3 take setLyric, 1 and 4 the second slot, 2 and 5 the third. A value of -1 becomes (-1 +
// 3) % 3 = 2 and takes the third.
TGPColor
TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Lyric(int32_t LyricVerseNumber) const {
    if (!HighlightedMode_GetXiFen_Lyric()) return HighlightedMode_GetColor(setLyric);
    // Verse numbers are not negative; a negative one cycles like its positive remainder.
    switch (((LyricVerseNumber % 3) + 3) % 3) {
    case 1:
        return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_2);
    case 2:
        return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_3);
    default:
        return HighlightedMode_GetColor(setLyric);
    }
}

// With the part flag off, parts share the melody colour. Two parts alternate between two slots;
// any other count cycles through four, so index 5 becomes 1 and takes setMultiParts_4Parts_2, and
// index -1 becomes 3. The count matters beyond the first two indexes: index 2 is melody-coloured
// when PartsCount is 2, but takes the third slot otherwise.
TGPColor TrecVek4ApplicationOptions_Page_Color::HighlightedMode_GetColor_MultiPart(int32_t PartsCount,
                                                                                   int32_t PartIndex) const {
    if (!HighlightedMode_GetXiFen_Part()) return HighlightedMode_GetColor(setMelody);
    if (PartsCount == 2)
        return HighlightedMode_GetColor(PartIndex % 2 == 0 ? setMelody : setMultiParts_4Parts_2);
    static constexpr TVek5ScoreElementTypeForHilightedMode ByPart[] = {
        setMelody, setMultiParts_4Parts_2, setMultiParts_4Parts_3, setMultiParts_4Parts_4};
    return HighlightedMode_GetColor(ByPart[((PartIndex % 4) + 4) % 4]);
}

// This getter and those below choose between two sources: the current group in highlighted mode,
// and the plain background and foreground pair outside it.
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_BackGnd() const {
    return IsHighlightedMode() ? HighlightedMode_GetColor(setBackGnd) : Color_BackGnd_NonHighlightedMode;
}
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_ForeGnd() const {
    return IsHighlightedMode() ? HighlightedMode_GetColor(setMelody) : Color_ForeGnd_NonHighlightedMode;
}
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_PageNumber() const {
    return GetColor_ForeGnd();
}
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_TitleBlock_Title() const {
    return IsHighlightedMode() ? HighlightedMode_GetColor(setTitleBlock_Title)
                               : Color_ForeGnd_NonHighlightedMode;
}
// In highlighted mode the remaining title block texts get their own colour only with the title
// block flag on; otherwise they share the title's colour.
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_TitleBlock_Other() const {
    if (!IsHighlightedMode()) return Color_ForeGnd_NonHighlightedMode;
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_TitleBlock() ? setTitleBlock_Other
                                                                          : setTitleBlock_Title);
}
// Both branches pass an alpha of 48 out of 255, roughly 19 percent. Outside highlighted mode this
// uses a fixed grey and not the user's own watermark colour;
// TrecVek4ApplicationOptions_Page::GetColor_WaterMark makes that choice.
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_WaterMark() const {
    return IsHighlightedMode() ? Color_SetAlpha(HighlightedMode_GetColor(setMelody), 48)
                               : Color_SetAlpha(0xFF808080, 48);
}
// Derived by mixing the page's own two colours, so it follows both the mode and the selected
// group.
TGPColor TrecVek4ApplicationOptions_Page_Color::GetColor_WaterMark_ForWaterMark() const {
    return Color_Mix(GetColor_BackGnd(), GetColor_ForeGnd(), 25);
}

// ---------------------------------------------------------------------------------------------
// Page decorations

void TrecVek4ApplicationOptions_Page_BkImage::SetToDefault() {
    *this = TrecVek4ApplicationOptions_Page_BkImage();
    // No separator is added here, so the base folder has to bring its trailing slash.
    BkGndImageFile = CutText(BaseFolder() + QStringLiteral("image/BG01.png"), CharArray1_MaxLength);
}

void TrecVek4ApplicationOptions_Page_WaterMark::SetText(const QString &Value) {
    Text = CutText(Value, CharArray1_MaxLength);
}

void TrecVek4ApplicationOptions_Page_HeadAndFoot::SetText(const QString &Value) {
    Text = CutText(Value, CharArray1_MaxLength);
}

// Replaces placeholders in braces in a single pass from left to right. Inserted text is not
// scanned again, so a song name containing braces is printed as it is. The four plain names ignore
// case, while the "PageNumber+" prefix must match exactly. With PageIndex 0, "{PageNumber}" gives
// 1 and "{PageNumber+2}" gives 3.
QString TrecVek4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(const QString &InitText,
                                                                             int32_t TotalPages,
                                                                             int32_t PageIndex,
                                                                             const QString &FileName,
                                                                             const QString &SongName) {
    QString Result;
    qsizetype i = 0;
    while (i < InitText.size()) {
        if (InitText[i] != u'{') {
            Result += InitText[i];
            ++i;
            continue;
        }
        const qsizetype Close = InitText.indexOf(u'}', i + 1);
        // A brace that is never closed ends the scan, and the rest of the text is copied
        // unchanged, brace included.
        if (Close < 0) {
            Result += InitText.mid(i);
            break;
        }
        const QString Name = InitText.mid(i + 1, Close - i - 1);
        QString Replacement;
        if (Name.compare(QStringLiteral("TotalPages"), Qt::CaseInsensitive) == 0)
            Replacement = QString::number(TotalPages);
        else if (Name.compare(QStringLiteral("PageNumber"), Qt::CaseInsensitive) == 0)
            Replacement = QString::number(int64_t(PageIndex) + 1);
        else if (Name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) == 0)
            Replacement = FileName;
        else if (Name.compare(QStringLiteral("SongName"), Qt::CaseInsensitive) == 0)
            Replacement = SongName;
        else if (Name.startsWith(QStringLiteral("PageNumber+"))) {
            bool Ok = false;
            // The prefix "PageNumber+" is 11 characters long. If what follows is not an integer,
            // Replacement stays empty and the placeholder is kept. The sum is made in 64 bits, so
            // a large offset cannot overflow.
            const int N = Name.mid(11).toInt(&Ok, 10);
            if (Ok) Replacement = QString::number(int64_t(PageIndex) + N + 1);
        }
        // An empty replacement keeps the source text: unknown names stay visible, and so does
        // "{FileName}" while the file name is empty. The name runs to the first closing brace, so
        // "{a{PageNumber}" counts as one unknown name and is copied whole.
        Result += Replacement.isEmpty() ? InitText.mid(i, Close - i + 1) : Replacement;
        i = Close + 1;
    }
    return Result;
}

void TrecVek4ApplicationOptions_Page_SignMarker::SetImageFile(const QString &Value) {
    ImageFile = CutText(Value, CharArray1_MaxLength);
}

void TrecVek4ApplicationOptions_Page_SignMarker::SetToDefault() {
    *this = TrecVek4ApplicationOptions_Page_SignMarker();
    ImageFile = CutText(BaseFolder() + QStringLiteral("image/落款1.png"), CharArray1_MaxLength);
}

void TrecVek4ApplicationOptions_Page::SetToDefault() {
    Color.SetToDefault();
    BkImage.SetToDefault();
    WaterMark.SetToDefault();
    HeadAndFoot.SetToDefault();
    SignMarker.SetToDefault();
}

// Outside highlighted mode the user's watermark colour is used, as stored with the watermark text.
TGPColor TrecVek4ApplicationOptions_Page::GetColor_WaterMark() const {
    return IsHighlightedMode() ? Color.GetColor_WaterMark() : WaterMark.Color;
}

// Builds a page-sized transparent image with the background picture placed on it. The result is a
// null image when there is nothing to draw: a size that is not positive, highlighted mode, the
// option switched off, or a picture that cannot be loaded. Callers must therefore test for null.
void PageBkImage_Draw(int32_t AWidth, int32_t AHeight, const TrecVek4ApplicationOptions_Page &APage,
                      QImage &ABitmap) {
    ABitmap = QImage();
    const TrecVek4ApplicationOptions_Page_BkImage &B = APage.BkImage;
    if (AWidth <= 0 || AHeight <= 0 || IsHighlightedMode() || !B.bEnableBkGndImage) return;
    QImage Picture = TKtGDIPlusImage::ConvertToBmp32(TKtGDIPlusImage::LoadPictureCached(B.BkGndImageFile));
    if (Picture.isNull()) return;
    TKtGDIPlusImage::SetGpBitmapTransparency(Picture, B.bUseTransparency ? B.Transparency : 1.0f,
                                             B.bUseTransparentColor, B.TransparentColor);
    QImage Bitmap(AWidth, AHeight, QImage::Format_ARGB32);
    // QImage reports a failed allocation as a null image, and painting on one would fail.
    if (Bitmap.isNull()) return;
    Bitmap.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the finished bitmap is handed to the caller.
        QPainter P(&Bitmap);
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        const int32_t w = Picture.width(), h = Picture.height();
        // Negative when the picture is taller than the page: a page of 1000 and a picture of 1200
        // give -200, so bottom alignment cuts off the top 200 rows.
        const int32_t dy = AHeight - h;
        auto DrawAt = [&](int32_t X, int32_t Y) { P.drawImage(QPoint(X, Y), Picture); };
        switch (B.BkGndImageDrawPos.AType) {
        case bbdtLefTop:
            DrawAt(0, 0);
            break;
        case bbdtLefBottom:
            DrawAt(0, dy);
            break;
        case bbdtRightTop:
            DrawAt(AWidth - w, 0);
            break;
        case bbdtRightBottom:
            DrawAt(AWidth - w, dy);
            break;
        case bbdtLeftMiddle:
            DrawAt(0, dy / 2);
            break;
        case bbdtRightMiddle:
            DrawAt(AWidth - w, dy / 2);
            break;
        case bbdtTopMiddle:
            DrawAt((AWidth - w) / 2, 0);
            break;
        case bbdtBottomMiddle:
            DrawAt((AWidth - w) / 2, dy);
            break;
        case bbdtCenter:
            DrawAt((AWidth - w) / 2, dy / 2);
            break;
        // Fills the page without keeping the picture's proportions.
        case bbdtStretch:
            P.drawImage(QRect(0, 0, AWidth, AHeight), Picture);
            break;
        case bbdtTitle:
            // The inclusive limits cover the remainder at the right and bottom edges: 1000 / 300 =
            // 3 gives rows 0 to 3, covering 1200 pixels. When the size divides evenly, the
            // additional row or column falls outside the bitmap and is clipped. A non-null picture
            // has a positive width and height, so the divisions are defined.
            for (int32_t Row = 0; Row <= AHeight / h; ++Row)
                for (int32_t Col = 0; Col <= AWidth / w; ++Col)
                    DrawAt(Col * w, Row * h);
            break;
        case bbdtAny: {
            const TrecPageBkGndBmpDrawPosInfo &D = B.BkGndImageDrawPos;
            // The position is in pixels of the target and the scale applies to each axis
            // separately: a 400 x 200 picture at scale (0.5, 0.5) covers 200 x 100.
            P.drawImage(
                QRectF(D.AnyPos_Pos.x(), D.AnyPos_Pos.y(), w * D.AnyPos_Scale.x(), h * D.AnyPos_Scale.y()),
                Picture, QRectF(0, 0, w, h));
            break;
        }
        }
    }
    ABitmap = Bitmap;
}

// ---------------------------------------------------------------------------------------------
// File locations

void TrecVek4FileLocationInfo::SetToDefault() {
    *this = TrecVek4FileLocationInfo();
    // The paths point to the user's document folder only when a base folder is set and the
    // document folder exists; otherwise they keep their initial values.
    if (!BaseFolder().isEmpty() && QFileInfo(UserDoc_GetFolder()).isDir())
        Path_Vekabc = Path_Pdf = Path_Image = Path_Midi = UserDoc_GetFolder();
}

// Replaces a path whose folder is missing by the document folder, or by the base folder when that
// is missing too, and makes non-empty paths end in a slash. Reading the options file does not run
// this, as Validate leaves the paths alone.
void TrecVek4FileLocationInfo::Check() {
    for (QString *Path : {&Path_Vekabc, &Path_Pdf, &Path_Image, &Path_Midi}) {
        if (Path->isEmpty() || !QFileInfo(*Path).isDir())
            *Path = QFileInfo(UserDoc_GetFolder()).isDir() ? UserDoc_GetFolder() : BaseFolder();
        if (!Path->isEmpty() && !Path->endsWith(u'/')) *Path += u'/';
    }
}

// ---------------------------------------------------------------------------------------------
// Playback defaults

namespace {

// MIDI program numbers run from 0 to 127; other values, including the -1 used for "none", are
// rejected.
bool IsProgram(int32_t V) {
    return V >= 0 && V <= 127;
}

// Maps a group index to a program number and is also searched the other way round. Reordering the
// entries changes what a group index means in both directions.
constexpr int32_t VoiceGroupPrograms[] = {0, 25, 40, 48, 56, 73, 52, 62};

} // namespace

// One usable program in any slot is enough; a record holding only -1 is not valid.
bool TrecVek5Voice::IsValid() const {
    return std::any_of(Programs.begin(), Programs.end(), IsProgram);
}

// Turns out-of-range values into -1, the single mark for an unset slot.
void TrecVek5Voice::Check() {
    for (int32_t &P : Programs)
        if (P < -1 || P > 127) P = -1;
}

// Slots 0 to 7 are the melody channels and slot 8 the accompaniment. Other indexes read as -1,
// like an unset slot.
int32_t TrecVek5Voice::GetPartVoice(int32_t APartIndex) const {
    return APartIndex >= 0 && APartIndex <= 8 ? Programs[size_t(APartIndex)] : -1;
}

// Ignores a bad index or program, which means that -1 cannot be used here to clear a slot.
void TrecVek5Voice::SetPartVoice(int32_t APartIndex, int32_t AVoice) {
    if (APartIndex >= 0 && APartIndex <= 8 && IsProgram(AVoice)) Programs[size_t(APartIndex)] = AVoice;
}

// Stops before slot 8, so the accompaniment keeps its program.
void TrecVek5Voice::SetMelodyFromVoice_AllChannel(int32_t AVoice) {
    if (!IsProgram(AVoice)) return;
    for (size_t i = 0; i < 8; ++i)
        Programs[i] = AVoice;
}

// The order matters: the record is invalidated first, so that afterwards only the changed channel
// carries a program.
void TrecVek5Voice::InitializeForVoiceChange(int32_t ch, int32_t AProgram) {
    SetToInvalid();
    SetPartVoice(ch, AProgram);
}

int32_t TrecVek5Voice::GetVoiceFromVoiceGroup(int32_t AGroupIndex) {
    return AGroupIndex >= 0 && AGroupIndex < 8 ? VoiceGroupPrograms[AGroupIndex] : -1;
}

void TrecVek5Voice::SetToVoiceGroup2_Melody(int32_t Group2Index) {
    if (Group2Index >= 0 && Group2Index < 8) SetMelodyFromVoice_AllChannel(VoiceGroupPrograms[Group2Index]);
}

// Judges by slot 0 alone, taking it to speak for the melody channels as
// SetMelodyFromVoice_AllChannel leaves them. A program of 40 gives group 2; one that is not in the
// table gives -1.
int32_t TrecVek5Voice::GetVoiceGroup2_Melody_SingleChannel() const {
    for (int32_t i = 0; i < 8; ++i)
        if (VoiceGroupPrograms[i] == Programs[0]) return i;
    return -1;
}

// Inverse of SetAccompVoiceFromVoiceGroup2: program 0 is group 0 and 48 is group 1. The two must
// be changed together.
int32_t TrecVek5Voice::GetVoiceGroup2_Accomp() const {
    switch (Programs[8]) {
    case 0:
        return 0;
    case 48:
        return 1;
    default:
        return -1;
    }
}

// Unaccented beats sound at 80 percent of the set velocity: 100 gives 80, and 127 gives 101.6,
// rounded to 102.
int32_t TrecVek5MakeBufferOptions_Metronome::GetVelocityOfOtherNote() const {
    return int32_t(std::nearbyint(Velocity * 0.8));
}

// The voices are set after InitVoice has been reset, since an earlier assignment would be
// overwritten. The accompaniment goes through its own setter because its program is kept in two
// places.
void TrecVek5MakeBufferOptions::SetToDefault(bool bAllVoiceIsPiano) {
    *this = TrecVek5MakeBufferOptions();
    InitVoice.SetToDefault();
    InitVoice.SetMelodyFromVoice_AllChannel(bAllVoiceIsPiano ? 0 : 52);
    SetAccompVoiceFromVoice(bAllVoiceIsPiano ? 0 : 48);
}

void TrecVek5MakeBufferOptions::SetToDefaultFromApplicationOptions() {
    *this = ApplicationOptions().DefaultMakeBufferOptions;
    Check();
}

// Repairs values that are out of range. A solo part of -1 means none. The velocities are unsigned
// bytes, so only the upper limit is tested. A bad accompaniment program becomes 0 in both of its
// places, while a good one is left as it is and slot 8 is not compared with it.
void TrecVek5MakeBufferOptions::Check() {
    InitVoice.Check();
    if (PartIndexOfSolo < -1 || PartIndexOfSolo > 7) PartIndexOfSolo = -1;
    if (!IsProgram(FAccompVoice)) SetAccompVoiceFromVoice(0);
    if (VelocityForMelody > 127) VelocityForMelody = 100;
    if (VelocityForAccomp > 127) VelocityForAccomp = 100;
}

// The accompaniment program exists in FAccompVoice and in slot 8. Change it through this method,
// or the two drift apart.
void TrecVek5MakeBufferOptions::SetAccompVoiceFromVoice(int32_t AVoice) {
    if (!IsProgram(AVoice)) return;
    FAccompVoice = AVoice;
    InitVoice.Programs[8] = AVoice;
}

// Knows two groups only; any other index leaves the accompaniment unchanged.
void TrecVek5MakeBufferOptions::SetAccompVoiceFromVoiceGroup2(int32_t AVoiceGroup2) {
    if (AVoiceGroup2 == 0)
        SetAccompVoiceFromVoice(0);
    else if (AVoiceGroup2 == 1)
        SetAccompVoiceFromVoice(48);
}

// ---------------------------------------------------------------------------------------------
// The options file layout

namespace {

// Writes fields at their offsets into a zeroed buffer of the file's size; padding stays zero.
class TOptionsWriter {
public:
    explicit TOptionsWriter(int32_t ASize) : FBytes(ASize, '\0') {}
    QByteArray Bytes() const { return FBytes; }

    void Bool(int32_t Off, const bool &V) { U8(Off, V ? 1 : 0); }
    void U8(int32_t Off, const uint8_t &V) { FBytes[Off] = char(V); }
    // Enumerations take one byte in the file, so their values must stay below 256.
    template <typename E> void Enum(int32_t Off, const E &V) { U8(Off, uint8_t(V)); }
    void U32(int32_t Off, const uint32_t &V) { qToLittleEndian<quint32>(V, Ptr(Off)); }
    void I32(int32_t Off, const int32_t &V) { qToLittleEndian<qint32>(V, Ptr(Off)); }
    void F32(int32_t Off, const float &V) {
        uint32_t Bits;
        // Copies the bit pattern and not the number, so the float can be stored in the file's byte
        // order on any host.
        std::memcpy(&Bits, &V, 4);
        U32(Off, Bits);
    }
    void PointF(int32_t Off, const QPointF &V) {
        F32(Off, float(V.x()));
        F32(Off + 4, float(V.y()));
    }
    void Point(int32_t Off, const QPoint &V) {
        I32(Off, V.x());
        I32(Off + 4, V.y());
    }
    void Size(int32_t Off, const QSize &V) {
        I32(Off, V.width());
        I32(Off + 4, V.height());
    }
    // Up to ACapacity - 1 UTF-16 units and a terminating zero.
    void CharArray(int32_t Off, const QString &V, int32_t ACapacity) {
        // Leaves at least the last unit unwritten; as the buffer starts zeroed, that unit is the
        // terminator.
        const qsizetype N = std::min<qsizetype>(V.size(), ACapacity - 1);
        for (qsizetype i = 0; i < N; ++i)
            qToLittleEndian<quint16>(V[i].unicode(), Ptr(Off + int32_t(i) * 2));
    }
    // A length byte and up to AMaxBytes bytes of code page 936; a text that has no encoding there is
    // stored empty.
    void ShortStr(int32_t Off, const QString &V, int32_t AMaxBytes) {
        QByteArray Encoded;
        if (!CodePage936_Encode(V, Encoded)) Encoded.clear();
        // The cut respects character boundaries, so a two-byte character is never stored by
        // halves. AMaxBytes must not exceed 255, as the length has to fit in one byte.
        Encoded = CodePage936_CutAtCharBoundary(Encoded, AMaxBytes);
        U8(Off, uint8_t(Encoded.size()));
        std::memcpy(Ptr(Off + 1), Encoded.constData(), size_t(Encoded.size()));
    }

private:
    uchar *Ptr(int32_t Off) { return reinterpret_cast<uchar *>(FBytes.data()) + Off; }
    QByteArray FBytes;
};

// Reads fields from a buffer of the file's size. Values are taken as stored; Validate repairs them.
class TOptionsReader {
public:
    // Only a reference is kept, so the byte array must outlive the reader. Offsets are not checked
    // here; FromFileBytes compares the size before it builds one.
    explicit TOptionsReader(const QByteArray &ABytes) : FBytes(ABytes) {}

    void Bool(int32_t Off, bool &V) { V = FBytes[Off] != 0; }
    void U8(int32_t Off, uint8_t &V) { V = uint8_t(FBytes[Off]); }
    // The raw byte may match no enumerator, so the value must not be used before Validate has run.
    template <typename E> void Enum(int32_t Off, E &V) { V = E(uint8_t(FBytes[Off])); }
    void U32(int32_t Off, uint32_t &V) { V = qFromLittleEndian<quint32>(Ptr(Off)); }
    void I32(int32_t Off, int32_t &V) { V = qFromLittleEndian<qint32>(Ptr(Off)); }
    void F32(int32_t Off, float &V) {
        const uint32_t Bits = qFromLittleEndian<quint32>(Ptr(Off));
        std::memcpy(&V, &Bits, 4);
    }
    void PointF(int32_t Off, QPointF &V) {
        float X, Y;
        F32(Off, X);
        F32(Off + 4, Y);
        V = QPointF(X, Y);
    }
    void Point(int32_t Off, QPoint &V) {
        int32_t X, Y;
        I32(Off, X);
        I32(Off + 4, Y);
        V = QPoint(X, Y);
    }
    void Size(int32_t Off, QSize &V) {
        int32_t W, H;
        I32(Off, W);
        I32(Off + 4, H);
        V = QSize(W, H);
    }
    // Up to the first zero, at most ACapacity - 1 units even when the terminator is missing.
    void CharArray(int32_t Off, QString &V, int32_t ACapacity) {
        // The target may still hold a default text, which the loop would otherwise append to.
        V.clear();
        for (int32_t i = 0; i < ACapacity - 1; ++i) {
            const char16_t C = qFromLittleEndian<quint16>(Ptr(Off + i * 2));
            if (C == 0) break;
            V += QChar(C);
        }
    }
    // The length byte is trusted only up to AMaxBytes, and the text ends at a zero byte.
    void ShortStr(int32_t Off, QString &V, int32_t AMaxBytes) {
        const int32_t Len = std::min<int32_t>(uint8_t(FBytes[Off]), AMaxBytes);
        QByteArray Text = FBytes.mid(Off + 1, Len);
        const qsizetype Zero = Text.indexOf('\0');
        if (Zero >= 0) Text.truncate(Zero);
        V = CodePage936_Decode(Text);
    }

private:
    const uchar *Ptr(int32_t Off) const { return reinterpret_cast<const uchar *>(FBytes.constData()) + Off; }
    const QByteArray &FBytes;
};

// Every field of the record with its offset in the file. R is the record, const when writing.
template <typename TIO, typename TRec> void VisitOptionsFile(TIO &io, TRec &r) {
    // The single description of the file format, used with the writer and with the reader; both
    // therefore need the same method names and parameters. The offsets are fixed by the format, so
    // moving one makes existing files read wrongly. Gaps such as bytes 1 to 3 are padding: zero
    // when written, skipped when read. A new field may only use bytes that no other field covers.
    auto &G = r.General;
    auto &W = G.LastWindowsState;
    io.Bool(0, W.bKeepLastWindowPosAndSizeWhenStartup);
    io.Bool(4, W.LastStatus_MainForm.bMaximized);
    io.Point(8, W.LastStatus_MainForm.Pos);
    io.Size(16, W.LastStatus_MainForm.Size);
    io.Bool(24, W.LastStatus_MainForm.bShowPanel);
    io.Bool(25, W.LastStatus_MainForm.bPanelPosIsRight);
    io.Bool(26, W.LastStatus_MainForm.bToggleToHealthCheck);
    io.Bool(28, W.bShowStartWorkWindowWhenStartup);
    io.Bool(32, W.LastStatus_FloatToolForm.bShow);
    io.Point(36, W.LastStatus_FloatToolForm.Pos);
    io.Enum(44, G.ViewScaleLevelWhenStartup);
    io.Bool(45, G.KeyDefine.bToggleDVGroupIsTAB);
    io.Bool(46, G.KeyDefine.bUseOldToggleDVGroupOrder);
    io.Bool(47, G.KeyDefine.bNoteKeysHaveFourOctave);
    io.Bool(48, G.bPopupMenuForDVGroupShortCutKey);
    io.Bool(49, G.bAutoInsertBarline);
    io.Bool(50, G.bSoundAfterInsertSingleNote);
    io.Bool(51, G.bLimitTransposeRange);
    io.Bool(52, G.bHideAuxInfoWhenPlay);
    io.Bool(53, G.bLetIndicatorMiddleWhenPlay);
    io.Bool(54, G.bFontSizeUnitIsPoint_WhenDisplay);
    io.Bool(55, G.bFangZiAlwaysOcupy);
    io.Bool(56, G.bFangZiUseOldStyle);
    io.Bool(57, G.bDynamicMoreBigger);
    io.Bool(58, G.bNoFolderWhenExport);
    io.Bool(59, G.bInclucdeBkgndWhenExportEmf);
    io.Bool(60, G.bModifyOffsetWhenLocalPrint);
    io.F32(64, G.ScaleForKeyAndMeter);
    io.F32(68, G.ScaleForTempo);
    io.F32(72, G.GapForTitleBlock);
    io.Bool(76, G.bShowHint);
    // The 602 bytes from 78 to 680 hold 301 units, terminator included, which bounds
    // CharArray1_MaxLength.
    io.CharArray(78, G.DefaultTemplate, CharArray1_MaxLength + 1);

    io.Enum(680, r.System.DefaultBraceStyle);
    io.CharArray(682, r.System.PartNameList, CharArray2_MaxLength + 1);
    for (int32_t i = 0; i < 16; ++i)
        io.I32(2684 + 4 * i, r.System.Voices[size_t(i)]);

    auto &C = r.Page.Color;
    io.U32(2748, C.Color_BackGnd_NonHighlightedMode);
    io.U32(2752, C.Color_ForeGnd_NonHighlightedMode);
    io.I32(2756, C.HighlightedMode_ColorGroupIndex);
    io.Bool(2760, C.HighlightedMode_bBackGndIsGradientFill);
    // Each name takes 33 bytes, a length byte and up to 32 bytes of text. Fourteen of them end at
    // 2761 + 462 = 3223, and one padding byte leads to the colours at 3224.
    for (int32_t e = 0; e < ScoreElementType_Count; ++e)
        io.ShortStr(2761 + 33 * e, C.HighlightedMode_ScoreElementTypeArray_Name[size_t(e)],
                    ElementName_MaxBytes);
    for (int32_t g = 0; g < ColorGroup_Count; ++g) {
        auto &Group = C.HighlightedMode_ColorGroups[size_t(g)];
        // A group takes 60 bytes: 14 colours of 4 bytes and four flags from byte 56. The last
        // group starts at 3224 + 180 = 3404 and ends at 3464, where the background image begins.
        const int32_t Base = 3224 + 60 * g;
        for (int32_t e = 0; e < ScoreElementType_Count; ++e)
            io.U32(Base + 4 * e, Group.Colors[size_t(e)]);
        io.Bool(Base + 56, Group.XiFen_TitleBlock);
        io.Bool(Base + 57, Group.XiFen_Melody);
        io.Bool(Base + 58, Group.XiFen_Lyric);
        io.Bool(Base + 59, Group.XiFen_Part);
    }

    auto &B = r.Page.BkImage;
    io.Bool(3464, B.bEnableBkGndImage);
    io.CharArray(3466, B.BkGndImageFile, CharArray1_MaxLength + 1);
    io.Enum(4068, B.BkGndImageDrawPos.AType);
    io.PointF(4072, B.BkGndImageDrawPos.AnyPos_Pos);
    io.PointF(4080, B.BkGndImageDrawPos.AnyPos_Scale);
    io.Bool(4088, B.bUseTransparency);
    io.F32(4092, B.Transparency);
    io.Bool(4096, B.bUseTransparentColor);
    io.U32(4100, B.TransparentColor);

    io.Bool(4104, r.Page.WaterMark.bEnable);
    io.CharArray(4106, r.Page.WaterMark.Text, CharArray1_MaxLength + 1);
    io.U32(4708, r.Page.WaterMark.Color);
    io.Bool(4712, r.Page.HeadAndFoot.bEnable);
    io.CharArray(4714, r.Page.HeadAndFoot.Text, CharArray1_MaxLength + 1);
    io.Bool(5316, r.Page.SignMarker.bEnable);
    io.CharArray(5318, r.Page.SignMarker.ImageFile, CharArray1_MaxLength + 1);
    io.Enum(5920, r.Page.SignMarker.DrawPos);
    io.F32(5924, r.Page.SignMarker.Scale);

    // One byte per hint. The next field starts at 5960, so this list has room for 32 hints.
    for (int32_t i = 0; i < OperationHintType_Count; ++i)
        io.Enum(5928 + i, r.OperationHintShowModeArray[size_t(i)]);
    io.I32(5960, r.ImeModeWhenStartup.Value);
    // The four paths lie 251 bytes apart, a length byte and up to 250 bytes of text; the last ends
    // at 6968.
    io.ShortStr(5964, r.FileLocationInfo.Path_Vekabc, FileLocationPath_MaxBytes);
    io.ShortStr(6215, r.FileLocationInfo.Path_Pdf, FileLocationPath_MaxBytes);
    io.ShortStr(6466, r.FileLocationInfo.Path_Image, FileLocationPath_MaxBytes);
    io.ShortStr(6717, r.FileLocationInfo.Path_Midi, FileLocationPath_MaxBytes);

    auto &M = r.DefaultMakeBufferOptions;
    // The accompaniment program is stored here and again as the ninth entry of the following
    // array, at 6972 + 32 = 7004.
    io.I32(6968, M.FAccompVoice);
    for (int32_t i = 0; i < 9; ++i)
        io.I32(6972 + 4 * i, M.InitVoice.Programs[size_t(i)]);
    io.Bool(7008, M.bWithZhuangShiYin);
    io.Bool(7009, M.bWithMetronome);
    io.Bool(7010, M.bInsertMeter);
    io.Bool(7011, M.bWithRepeat);
    io.I32(7012, M.PartIndexOfSolo);
    io.Bool(7016, M.bWithSlur);
    io.Bool(7017, M.bShortenDuration);
    io.Bool(7018, M.bWithAttachBranch);
    io.Bool(7019, M.bWithLongRest);
    io.Bool(7020, M.bWithRepeatNoCount);
    io.U8(7021, M.VelocityForMelody);
    io.U8(7022, M.VelocityForAccomp);
    io.Bool(7023, M.Metronome.bEnable);
    io.U8(7024, M.Metronome.Note_First);
    io.U8(7025, M.Metronome.Note_Other);
    io.U8(7026, M.Metronome.Velocity);
    io.Bool(7027, M.Metronome.bWithPrepareBeat);
    io.U8(7028, M.Drums.NoteForX);
}

// Replaces a non-finite V by ADefault.
void FiniteOr(float &V, float ADefault) {
    // Floats are read as raw bits, so a damaged file can yield an infinity or a NaN that would
    // spread through later calculations.
    if (!std::isfinite(V)) V = ADefault;
}

// One bad coordinate replaces the pair, so a stored value is never combined with a default one.
void FiniteOr(QPointF &V, const QPointF &ADefault) {
    if (!std::isfinite(V.x()) || !std::isfinite(V.y())) V = ADefault;
}

// Tests the upper end only, which suits values read from an unsigned byte. AMax must be the
// highest enumerator: when one is added behind it, the matching call in Validate has to change, or
// the new choice is reset on loading.
template <typename E> void EnumOr(E &V, E AMax, E ADefault) {
    if (V > AMax) V = ADefault;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The application options record

void TrecVek4ApplicationOptions::SetToDefault(bool bIncludeOperationHint) {
    // Resets the sections one after another. The hint modes are left alone unless asked for, so
    // the user's answers to hints can survive a reset of the other settings.
    General.SetToDefault();
    System.SetToDefault();
    Page.SetToDefault();
    ImeModeWhenStartup.SetToDefault();
    FileLocationInfo.SetToDefault();
    if (bIncludeOperationHint) SetOperationHintToDefault();
    DefaultMakeBufferOptions.SetToDefault(true);
}

void TrecVek4ApplicationOptions::SetOperationHintToDefault() {
    OperationHint_GetShowModes(OperationHintShowModeArray);
}

QByteArray TrecVek4ApplicationOptions::ToFileBytes() const {
    TOptionsWriter Writer(ApplicationOptions_FileSize);
    VisitOptionsFile(Writer, *this);
    return Writer.Bytes();
}

// The exact size is the only test of the format. On a mismatch the record is untouched; otherwise
// the listed fields are overwritten and then repaired, so a true result means that the values are
// within their checked ranges.
bool TrecVek4ApplicationOptions::FromFileBytes(const QByteArray &ABytes) {
    if (ABytes.size() != ApplicationOptions_FileSize) return false;
    TOptionsReader Reader(ABytes);
    VisitOptionsFile(Reader, *this);
    Validate();
    return true;
}

// Goes through the fields that a file can damage and replaces bad values one at a time, so a
// single bad entry does not cost the user the other settings. Freshly constructed records supply
// most of the replacements.
void TrecVek4ApplicationOptions::Validate() {
    const TrecVek4ApplicationOptions_General GD;
    EnumOr(General.ViewScaleLevelWhenStartup, vslPercent500,
           TrecVek4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup());
    FiniteOr(General.ScaleForKeyAndMeter, GD.ScaleForKeyAndMeter);
    FiniteOr(General.ScaleForTempo, GD.ScaleForTempo);
    FiniteOr(General.GapForTitleBlock, GD.GapForTitleBlock);
    General.DefaultTemplate = CutText(General.DefaultTemplate, CharArray1_MaxLength);

    EnumOr(System.DefaultBraceStyle, absHuaKuoHao3_Hide, absZhiKuoHao);
    System.PartNameList = CutText(System.PartNameList, CharArray2_MaxLength);

    TrecVek4ApplicationOptions_Page_Color &C = Page.Color;
    if (C.HighlightedMode_ColorGroupIndex < 0 || C.HighlightedMode_ColorGroupIndex >= ColorGroup_Count)
        C.HighlightedMode_ColorGroupIndex = 0;

    TrecVek4ApplicationOptions_Page_BkImage &B = Page.BkImage;
    const TrecPageBkGndBmpDrawPosInfo DD;
    EnumOr(B.BkGndImageDrawPos.AType, bbdtAny, DD.AType);
    FiniteOr(B.BkGndImageDrawPos.AnyPos_Pos, DD.AnyPos_Pos);
    FiniteOr(B.BkGndImageDrawPos.AnyPos_Scale, DD.AnyPos_Scale);
    // The negated form also catches NaN, for which any comparison is false; testing for "below 0
    // or above 1" would let it pass.
    if (!(B.Transparency >= 0 && B.Transparency <= 1)) B.Transparency = 1.0f;
    B.BkGndImageFile = CutText(B.BkGndImageFile, CharArray1_MaxLength);
    Page.WaterMark.Text = CutText(Page.WaterMark.Text, CharArray1_MaxLength);
    Page.HeadAndFoot.Text = CutText(Page.HeadAndFoot.Text, CharArray1_MaxLength);
    Page.SignMarker.ImageFile = CutText(Page.SignMarker.ImageFile, CharArray1_MaxLength);
    EnumOr(Page.SignMarker.DrawPos, ssdpLefBottom, ssdpRightBottom);
    // A scale of zero or less is rejected along with non-finite values.
    if (!(std::isfinite(Page.SignMarker.Scale) && Page.SignMarker.Scale > 0)) Page.SignMarker.Scale = 1.0f;

    for (TVek4OperationHintOption_ShowMode &M : OperationHintShowModeArray)
        EnumOr(M, ohosmNever, ohosmAlways);

    TrecVek5MakeBufferOptions &M = DefaultMakeBufferOptions;
    // Runs before the metronome and drum tests because Check covers only the voices, the solo part
    // and the two velocities.
    M.Check();
    const TrecVek5MakeBufferOptions_Metronome MD;
    if (M.Metronome.Note_First > 127) M.Metronome.Note_First = MD.Note_First;
    if (M.Metronome.Note_Other > 127) M.Metronome.Note_Other = MD.Note_Other;
    if (M.Metronome.Velocity > 127) M.Metronome.Velocity = MD.Velocity;
    if (M.Drums.NoteForX > 127) M.Drums.SetToDefault();
}

// Defaults go in first, so a missing file, a wrong size or a failed open leaves a usable record.
void TrecVek4ApplicationOptions::LoadFromFile() {
    SetToDefault(true);
    const QString FileName = ApplicationOptions_GetFileName();
    const QFileInfo Info(FileName);
    // The size is known before reading, so a file of any other size is never read into memory.
    if (!Info.isFile() || Info.size() != ApplicationOptions_FileSize) return;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) return;
    // Asking for one byte more than expected exposes a file that grew after the size test: the
    // result is too long and is rejected. A short read fails in the same way, and the defaults are
    // set again.
    if (!FromFileBytes(File.read(ApplicationOptions_FileSize + 1))) SetToDefault(true);
}

bool TrecVek4ApplicationOptions::SaveToFile() const {
    // Without a base folder the name would be relative and the file would land in the current
    // folder.
    if (BaseFolder().isEmpty()) return false;
    return File_SaveAllBytes(ApplicationOptions_GetFileName(), ToFileBytes());
}

// Returns true when the record is fine. Equal foreground and background colours would make the
// score invisible, so they count as an error. The result is false even after the reset, which
// restores the other settings too, hint modes included.
bool TrecVek4ApplicationOptions::CheckError(bool bSetToDefaultIfError) {
    if (Page.Color.Color_ForeGnd_NonHighlightedMode != Page.Color.Color_BackGnd_NonHighlightedMode)
        return true;
    if (bSetToDefaultIfError) SetToDefault(true);
    return false;
}

void TrecVek4ApplicationOptions::GetPartNameInfo(QStringList &PartNameStrings,
                                                 float &PartNameMaxWidth) const {
    const TKtFont font = Font_GetByUsage(fuPartName);
    GetPartNameInfo(PartNameStrings, PartNameMaxWidth, &font);
}

// Splits the stored list into lines and measures the widest. Blank lines are dropped; the others
// are returned with their spaces, although the width is taken from the trimmed text. Without a
// graphics target or a valid font the names are still returned and the width is 0.
void TrecVek4ApplicationOptions::GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth,
                                                 const TKtFont *AFont) const {
    PartNameStrings.clear();
    PartNameMaxWidth = 0;
    // The pair comes first in the pattern, so a Windows line end counts as one break and not two.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &Line : System.PartNameList.split(LineBreak))
        if (!Line.trimmed().isEmpty()) PartNameStrings.append(Line);
    const TKtGraphics *G = DestGraphics_Get();
    if (!G || !AFont || !AFont->IsValid()) return;
    for (const QString &Line : PartNameStrings)
        PartNameMaxWidth =
            std::max(PartNameMaxWidth, TKtGDIPlusText::GetStringWidth(G, Line.trimmed(), *AFont));
}

// Created on first use with its initial values; loading the file is a separate step. The record is
// never destroyed, so the hook pointers into it stay valid until the process ends.
TrecVek4ApplicationOptions &ApplicationOptions() {
    static TrecVek4ApplicationOptions *Value = [] {
        auto *R = new TrecVek4ApplicationOptions();
        // Units below this one read these two switches through their hooks; from now on they are these
        // fields.
        OptionHook_UseOldToggleDVGroupOrder().PointAt(&R->General.KeyDefine.bUseOldToggleDVGroupOrder);
        OptionHook_NoteKeysHaveFourOctave().PointAt(&R->General.KeyDefine.bNoteKeysHaveFourOctave);
        return R;
    }();
    return *Value;
}

QString ApplicationOptions_GetFileName() {
    return BaseFolder() + ApplicationOptions_FileName;
}

bool ApplicationOptions_FileExists() {
    return !BaseFolder().isEmpty() && QFileInfo(ApplicationOptions_GetFileName()).isFile();
}

// ---------------------------------------------------------------------------------------------
// Usage statistics

namespace {

// Day numbers count from this date, with the time of day as the fraction.
const QDate DaysEpoch(1899, 12, 30);
constexpr double MSecsPerDay = 86400000.0;

} // namespace

// Uses the local date and clock time: noon on 1 January 1900 is two days after the epoch and gives
// 2.5.
double DateTime_ToDays(const QDateTime &ADateTime) {
    const QDateTime Local = ADateTime.toLocalTime();
    return double(DaysEpoch.daysTo(Local.date())) + Local.time().msecsSinceStartOfDay() / MSecsPerDay;
}

// Values that are not finite or lie beyond ten million days give an invalid date-time, which the
// loader uses as a test.
QDateTime DateTime_FromDays(double ADays) {
    if (!std::isfinite(ADays) || std::fabs(ADays) > 1e7) return QDateTime();
    // Rounding down keeps the fraction positive before the epoch too: -1.25 splits into -2 and
    // 0.75, which is 18:00 on 28 December 1899.
    const double Whole = std::floor(ADays);
    // A fraction just under 1 can round to 86,400,000 milliseconds, which is no valid time of day;
    // the clamp turns it into 23:59:59.999.
    const int MSecs = std::clamp(int(std::llround((ADays - Whole) * MSecsPerDay)), 0, int(MSecsPerDay) - 1);
    return QDateTime(DaysEpoch.addDays(qint64(Whole)), QTime::fromMSecsSinceStartOfDay(MSecs));
}

double DateTime_NowDays() {
    return DateTime_ToDays(QDateTime::currentDateTime());
}

// The start time takes bytes 0 to 7 as the bit pattern of a double, followed by the two counters
// of 4 bytes each, all little-endian.
QByteArray TrecVek4UsageInfo::ToFileBytes() const {
    QByteArray B(UsageInfo_FileSize, '\0');
    auto *P = reinterpret_cast<uchar *>(B.data());
    uint64_t Bits;
    std::memcpy(&Bits, &FirstRunTime, 8);
    qToLittleEndian<quint64>(Bits, P);
    qToLittleEndian<qint32>(RunMinutes, P + 8);
    qToLittleEndian<qint32>(NoteCount, P + 12);
    return B;
}

// Checks the size only and takes the values as stored; UsageInfo_LoadFromFile repairs them before
// use.
bool TrecVek4UsageInfo::FromFileBytes(const QByteArray &ABytes) {
    if (ABytes.size() != UsageInfo_FileSize) return false;
    const auto *P = reinterpret_cast<const uchar *>(ABytes.constData());
    const uint64_t Bits = qFromLittleEndian<quint64>(P);
    std::memcpy(&FirstRunTime, &Bits, 8);
    RunMinutes = qFromLittleEndian<qint32>(P + 8);
    NoteCount = qFromLittleEndian<qint32>(P + 12);
    return true;
}

TrecVek4UsageInfo &UsageInfo() {
    static TrecVek4UsageInfo Value;
    return Value;
}

QString UsageInfo_GetFileName() {
    return BaseFolder() + UsageInfo_FileName;
}

void UsageInfo_Init() {
    UsageInfo() = TrecVek4UsageInfo{DateTime_NowDays(), 0, 0};
}

// Starts with fresh counters, so any early return leaves a valid state. The file goes into a
// separate record that replaces the shared one only after it has been read and repaired.
void UsageInfo_LoadFromFile() {
    UsageInfo_Init();
    if (BaseFolder().isEmpty()) return;
    const QFileInfo Info(UsageInfo_GetFileName());
    if (!Info.isFile() || Info.size() != UsageInfo_FileSize) return;
    QFile File(Info.filePath());
    if (!File.open(QIODevice::ReadOnly)) return;
    TrecVek4UsageInfo Loaded;
    if (!Loaded.FromFileBytes(File.read(UsageInfo_FileSize + 1))) return;
    // A start time that cannot be a date is replaced by the present, which drops any penalty for
    // idle time.
    if (!DateTime_FromDays(Loaded.FirstRunTime).isValid()) Loaded.FirstRunTime = DateTime_NowDays();
    Loaded.RunMinutes = std::max(Loaded.RunMinutes, 0);
    Loaded.NoteCount = std::max(Loaded.NoteCount, 0);
    UsageInfo() = Loaded;
}

// Works from its arguments alone, so a snapshot can be written while the shared counters move on.
bool UsageInfo_SaveToFile(const TrecVek4UsageInfo &AInfo, const QString &AFileName) {
    return File_SaveAllBytes(AFileName, AInfo.ToFileBytes());
}

bool UsageInfo_SaveToFile() {
    if (BaseFolder().isEmpty()) return false;
    return UsageInfo_SaveToFile(UsageInfo(), UsageInfo_GetFileName());
}

void UsageInfo_IncRunMinutes() {
    int32_t &V = UsageInfo().RunMinutes;
    // Stops at the largest value, because overflow of a signed integer is undefined; the note
    // counter does the same.
    if (V < std::numeric_limits<int32_t>::max()) ++V;
}

void UsageInfo_IncNoteCount() {
    int32_t &V = UsageInfo().NoteCount;
    if (V < std::numeric_limits<int32_t>::max()) ++V;
}

// Counts the minute now and returns the saving as a task to run later. The task holds copies of
// the counters and the file name, so it reads none of the shared state when it runs. Without a
// base folder it does nothing.
std::function<void()> UsageInfo_IncRunMinutesAndPrepareSave() {
    UsageInfo_IncRunMinutes();
    const TrecVek4UsageInfo Copy = UsageInfo();
    const QString FileName = BaseFolder().isEmpty() ? QString() : UsageInfo_GetFileName();
    return [Copy, FileName] {
        if (!FileName.isEmpty()) UsageInfo_SaveToFile(Copy, FileName);
    };
}

// Adds the minutes run and the notes, then subtracts 5 percent of the minutes since the first run
// in which the program was not running. After 10 days with 400 minutes and 1000 notes, idle time
// is 14400 - 400 = 14000, the penalty 700 and the score 700. The score can become negative.
int32_t UsageInfo_GetScore(const TrecVek4UsageInfo &AInfo, double ANowDays) {
    double Days = ANowDays - AInfo.FirstRunTime;
    // Covers a clock set back before the first run, and also NaN, which a plain "less than 0"
    // would miss.
    if (!(Days > 0)) Days = 0;
    double Idle = Days * 24 * 60 - AInfo.RunMinutes;
    if (!(Idle > 0)) Idle = 0;
    // The cap keeps the penalty within the range of the 64-bit conversion below.
    const double Penalty = std::min(std::nearbyint(Idle * 0.05), 1e15);
    return ClampToInt32(int64_t(AInfo.RunMinutes) + int64_t(AInfo.NoteCount) - int64_t(Penalty));
}

int32_t UsageInfo_GetScore() {
    return UsageInfo_GetScore(UsageInfo(), DateTime_NowDays());
}

int32_t UsageInfo_GetLevel() {
    // Integer division drops the fraction towards zero: 700 gives level 1, -499 gives 0 and -700
    // gives -1.
    return UsageInfo_GetScore() / 500;
}

QString UsageInfo_GetLevelText() {
    return QStringLiteral("LV%1").arg(UsageInfo_GetLevel());
}

// ---------------------------------------------------------------------------------------------
// Running marker

QString LogFile_GetFileName() {
    return BaseFolder() + LogFile_FileName;
}

bool LogFile_Create() {
    if (BaseFolder().isEmpty()) return false;
    // An empty UTF-16 text: its byte-order mark alone.
    return File_SaveAllBytes(LogFile_GetFileName(), QByteArray("\xFF\xFE", 2));
}

bool LogFile_Exists() {
    return !BaseFolder().isEmpty() && QFileInfo(LogFile_GetFileName()).isFile();
}

bool LogFile_Delete() {
    // Nothing to delete counts as success, so false means that an existing marker could not be
    // removed.
    if (!LogFile_Exists()) return true;
    return QFile::remove(LogFile_GetFileName());
}

// Copied from the application options at the first call and independent afterwards: later changes
// to the defaults do not reach it, and changes made through the reference last until the program
// ends.
TrecVek5MakeBufferOptions &MakeBufferOptions_Current() {
    static TrecVek5MakeBufferOptions Value = [] {
        TrecVek5MakeBufferOptions R;
        R.SetToDefaultFromApplicationOptions();
        return R;
    }();
    return Value;
}
