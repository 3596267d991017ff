// Drawing the page model: pages drawn offscreen and checked by geometry (ink inside the symbols' boxes of
// their own page), hidden symbols, background, page numbers, the closing picture, the playing-note line,
// printing through a PDF-format printer and the vector PDF.

#include "EngineQueryTest.h"
#include "PdfFiles.h"
#include "../foundation/GuiAppForTests.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Image.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Lyric.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The fixture's document scope puts back the references and application options a test changes.
class DrawTest : public EngineQueryTest {};

// One measure per basic symbol, APerLine symbols per line, ALinesPerPage lines per page, rows ARowGap mm
// apart from the top of the layout rectangle: the layout results the drawing reads, set by hand over
// whatever the layout made.
void LayOutByHand(TVek4SimpleBuffer &M, int32_t APerLine, int32_t ALinesPerPage, float ARowGap = 25) {
    // The arrays are filled by appending, so whatever the build left in them has to go first, or
    // old and new entries would mix.
    M.MeasureInfoArray.clear();
    M.LineRangeArray.clear();
    M.LineInfoArray.clear();
    M.PageRangeArray.clear();
    M.PageRectArray_View.clear();
    M.SystemLineInfoArray.clear();
    const TGPRectF L = DocOptions().GetLayoutRect();
    const int32_t n = M.Basic_GetCount();
    for (int32_t i = 0; i < n; ++i) {
        TrecVek4MeasureInfoItem Measure;
        Measure.SetToDefault();
        // With one symbol per measure, a measure index equals its basic index. The line items
        // below rely on this when they use one range for both.
        Measure.BasicIndexRange = TKtRange::Create(i, 1);
        M.MeasureInfoArray.push_back(Measure);
        const int32_t Line = i / APerLine;
        M.Basic_GetSymbol(i)->SetPos(
            TGPPointF(L.left() + 10 + 12 * (i % APerLine), L.top() + 20 + ARowGap * (Line % ALinesPerPage)));
    }
    // Rounds up so that a partly filled line counts: 17 symbols at 4 a line give (17 + 3) / 4 = 5
    // lines.
    const int32_t Lines = (n + APerLine - 1) / APerLine;
    for (int32_t l = 0; l < Lines; ++l) {
        const TKtRange R = TKtRange::Create2(l * APerLine, std::min(n, (l + 1) * APerLine) - 1);
        M.LineRangeArray.push_back(R);
        TrecVek4LineInfoItem Info;
        Info.BasicIndexRange = R;
        Info.MeasureIndexRange = R;
        // The symbols of a line share one y, so the first one can stand for the baseline.
        Info.BaselineY = float(M.Basic_GetSymbol(R.StartIndex)->GetPos().y());
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            TVek4Symbol *S = M.Basic_GetSymbol(i);
            // The first symbol sets the box and the following ones widen it. Symbols need their
            // positions by now, since the boxes include them.
            Info.Bounds.Black =
                i == R.StartIndex ? S->BlackBoxWithPos() : Info.Bounds.Black.united(S->BlackBoxWithPos());
            Info.Bounds.Layout =
                i == R.StartIndex ? S->BoundsWithPos() : Info.Bounds.Layout.united(S->BoundsWithPos());
        }
        M.LineInfoArray.push_back(Info);
    }
    // Groups lines into pages and cuts the last group: 5 lines at 2 a page give 0..1, 2..3 and
    // 4..4.
    for (int32_t p = 0; p * ALinesPerPage < Lines; ++p)
        M.PageRangeArray.push_back(
            TKtRange::Create2(p * ALinesPerPage, std::min(Lines, (p + 1) * ALinesPerPage) - 1));
    // The view rectangles stand one below the other, 300 apart from top to top.
    for (int32_t p = 0; p < M.GetPagesCount(); ++p)
        M.PageRectArray_View.push_back(
            TGPRectF(0, p * 300.0, DocOptions().Param_Paper.Width, DocOptions().Param_Paper.Height));
}

// Walks from the page to its lines and from each line to its basic symbols, so it follows the same
// range arrays that LayOutByHand fills.
std::vector<int32_t> SymbolsOfPage(const TVek4SimpleBuffer &M, int32_t APage) {
    std::vector<int32_t> r;
    const TKtRange Lines = M.PageRangeArray[size_t(APage)];
    for (int32_t l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        for (int32_t i = M.LineRangeArray[size_t(l)].StartIndex;
             i <= M.LineRangeArray[size_t(l)].GetEndIndex(); ++i)
            r.push_back(i);
    return r;
}

// Gray runs from 0 for black to 255 for white. The limit lets the pale pixels of smoothed edges
// pass as paper.
bool IsInk(QRgb c) {
    return qGray(c) < 160;
}

// The recorded calls of drawing one page.
QStringList RecordPage(TVek4SimpleBuffer &M, int32_t APage, const TrecVek4DrawOptions &AOptions,
                       bool bAux = false) {
    // The recorder turns each drawing call into one line of text, so tests can compare calls and
    // coordinates without looking at pixels. With the page unit set to millimetres the recorded
    // numbers are page coordinates.
    QStringList rec;
    TKtGraphics r;
    r.SetPageUnit(UnitMillimeter);
    r.SetRecorder(&rec);
    M.Draw_AllSymbolsToPage_3(&r, APage, AOptions);
    // The screen aids are drawn by a separate call. Leaving it out gives what belongs to the page
    // itself, which lets a test tell the two apart.
    if (bAux) M.Draw_AuxInfo_3(&r, APage);
    return rec;
}

} // namespace

TEST_F(DrawTest, EveryPageShowsItsOwnSymbolsInsideThePaper) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    // The page count below depends on this number: 17 symbols at 4 a line make 5 lines, and at 2
    // lines a page 3 pages.
    ASSERT_EQ(M.Basic_GetCount(), 17);
    LayOutByHand(M, 4, 2);
    ASSERT_EQ(M.GetPagesCount(), 3);
    const float ppm = 4;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    for (int32_t p = 0; p < M.GetPagesCount(); ++p) {
        const QImage page = M.Draw_PageToImage(p, ppm);
        ASSERT_EQ(page.width(), int(std::ceil(Paper.Width * ppm)));
        std::vector<QRect> boxes;
        for (int32_t i : SymbolsOfPage(M, p)) {
            TVek4Symbol *S = M.Basic_GetSymbol(i);
            const TGPRectF b = S->BlackBoxWithPos();
            EXPECT_TRUE(TGPRectF(0, 0, Paper.Width, Paper.Height).contains(b))
                << "page " << p << " symbol " << i;
            // The box is rounded outwards to whole pixels and widened by 2, so that smoothed edges
            // do not count as stray ink below.
            const QRect px = QRectF(b.x() * ppm, b.y() * ppm, b.width() * ppm, b.height() * ppm)
                                 .toAlignedRect()
                                 .adjusted(-2, -2, 2, 2);
            // The box is stored before returns are passed over, so the stray check tolerates their
            // area as well.
            boxes.push_back(px);
            if (S->IsReturn() || b.isEmpty()) continue; // returns are a screen aid
            bool ink = false;
            // The search ends at the first dark pixel; one is enough to show that the symbol was
            // drawn on this page.
            for (int y = px.top(); y <= px.bottom() && !ink; ++y)
                for (int x = px.left(); x <= px.right() && !ink; ++x)
                    ink = page.valid(x, y) && IsInk(page.pixel(x, y));
            EXPECT_TRUE(ink) << "page " << p << " symbol " << i;
        }
        // Counts dark pixels outside the boxes of this page's symbols. A symbol drawn on the wrong
        // page or at the wrong place shows up here.
        int stray = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (IsInk(page.pixel(x, y)) && std::none_of(boxes.begin(), boxes.end(),
                                                            [&](const QRect &r) { return r.contains(x, y); }))
                    ++stray;
        EXPECT_EQ(stray, 0) << "page " << p;
    }
    // Page 3 is one past the last page, and a resolution of 0 leaves no image size. Both answer
    // with a null image.
    EXPECT_TRUE(M.Draw_PageToImage(3, ppm).isNull());
    EXPECT_TRUE(M.Draw_PageToImage(0, 0).isNull());
}

TEST_F(DrawTest, HiddenNoteIsFaintOnScreenAndAbsentOnPaper) {
    TBuiltScore s(EngineFixtureText("hidden_note.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_GE(M.Basic_GetCount(), 2);
    // The fixture has to supply a hidden symbol at index 1, otherwise the comparisons below would
    // test an ordinary note.
    ASSERT_TRUE(M.Basic_GetSymbol(1)->Hided());
    LayOutByHand(M, 8, 1);
    const float ppm = 6;
    // Returns the lowest gray value in the symbol's box, so 255 means that the white paper there
    // was left untouched.
    auto Darkest = [&](const QImage &AImage, int32_t AIndex) {
        const TGPRectF b = M.Basic_GetSymbol(AIndex)->BlackBoxWithPos();
        int darkest = 255;
        for (int y = int(b.top() * ppm); y <= int(b.bottom() * ppm); ++y)
            for (int x = int(b.left() * ppm); x <= int(b.right() * ppm); ++x)
                darkest = std::min(darkest, qGray(AImage.pixel(x, y)));
        return darkest;
    };
    // Screen: the aids show hidden symbols faintly.
    References().AuxInfo.bShowHidedSymbol = true;
    QImage screen(int(DocOptions().Param_Paper.Width * ppm), int(DocOptions().Param_Paper.Height * ppm),
                  QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it needs a white ground before gray values can be
    // compared.
    screen.fill(Qt::white);
    {
        // The block ends the painter and the destination scope before the pixels are read.
        QPainter painter(&screen);
        TKtGraphics sg(&painter);
        // 25.4 mm make an inch, so ppm * 25.4 dots per inch is ppm pixels per millimetre. Image
        // and symbol boxes then use the same scale as Darkest.
        sg.SetDpi(ppm * 25.4, ppm * 25.4);
        TVek4DestGraphicsScope sscope(&sg, true);
        TrecVek4DrawOptions o;
        o.SetToDefault();
        M.Draw_AllSymbolsToPage_3(&sg, 0, o);
    }
    EXPECT_LT(Darkest(screen, 0), 100);
    // Faint means between the two limits: lighter than a normal note, which goes below 100, yet
    // not the pure white of an undrawn one.
    EXPECT_GT(Darkest(screen, 1), 150);
    EXPECT_LT(Darkest(screen, 1), 255);
    // Paper: no aids, the hidden note leaves no mark; the aids come back afterwards.
    const QImage paper = M.Draw_PageToImage(0, ppm);
    EXPECT_LT(Darkest(paper, 0), 100);
    EXPECT_EQ(Darkest(paper, 1), 255);
    // The flag was switched on above. Drawing to an image leaves the aids out, so this shows that
    // the switch is put back afterwards.
    EXPECT_TRUE(References().AuxInfo.bShowHidedSymbol);
}

TEST_F(DrawTest, PaperBackgroundFollowsTheOptions) {
    TBuiltScore s(EngineFixtureText("hidden_note.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 8, 1);
    // The recorder writes rectangles with three decimals, and the expected text has to match that
    // form.
    const QString paperRect = QStringLiteral("(0.000,0.000,%1,%2)")
                                  .arg(DocOptions().Param_Paper.Width, 0, 'f', 3)
                                  .arg(DocOptions().Param_Paper.Height, 0, 'f', 3);
    struct Case {
        bool bFill, bNotFillWhite;
        TGPColor Color;
        bool bFilled;
    };
    // With bNotFillWhite set, a white ground is left out while a coloured one is still painted.
    // Without bFill nothing is painted.
    const Case cases[] = {
        {false, false, 0xFFFFFFFFu, false},
        {true, false, 0xFFFFFFFFu, true},
        {true, true, 0xFFFFFFFFu, false},
        {true, true, 0xFFFFF0E0u, true},
    };
    for (const Case &c : cases) {
        ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(c.Color);
        TrecVek4DrawOptions o;
        o.SetToDefault();
        o.bFillBkGnd = c.bFill;
        o.bNotFillWhite = c.bNotFillWhite;
        const QStringList rec = RecordPage(M, 0, o);
        // Accepts whichever fill call covers the whole paper. The rectangle is escaped because its
        // brackets and dots have a meaning of their own in a regular expression.
        const bool filled =
            !rec.filter(QRegularExpression("^Fill.*" + QRegularExpression::escape(paperRect))).isEmpty();
        EXPECT_EQ(filled, c.bFilled) << c.bFill << c.bNotFillWhite << std::hex << c.Color;
    }
    // The background picture is drawn at the origin in its own size: 96 pixels at 96 dpi are an inch.
    QImage picture(96, 48, QImage::Format_ARGB32);
    // 3780 dots per metre is the whole-number form of 96 dpi, so the picture measures 96 / 3.78 =
    // 25.397 mm by 48 / 3.78 = 12.698 mm and not exactly one inch.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    TrecVek4DrawOptions o;
    o.SetToDefault();
    o.bFillBkGnd = true;
    o.ABkGndImage = picture;
    EXPECT_TRUE(RecordPage(M, 0, o).contains("DrawImage 96x48 (0.000,0.000,25.397,12.698)"));
}

TEST_F(DrawTest, PageNumberOnPaperOrAsAScreenAid) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    // Finds the aid by its colour: 40000000 is black with alpha 0x40, which is 64. The page's own
    // number must not be drawn in this colour for the count to hold.
    auto CountColor = [](const QStringList &ARec, const char *AColor) {
        return ARec.filter(QStringLiteral("FillPath #") + AColor).size();
    };
    References().AuxInfo.PageNumber_bDraw = true;
    // Header/footer on: the page number is on the page, and the aid is not drawn.
    ApplicationOptions().Page.HeadAndFoot.bEnable = true;
    TrecVek4DrawOptions o;
    o.SetToDefault();
    ASSERT_TRUE(o.bPageNumber);
    QStringList rec = RecordPage(M, 0, o, true);
    EXPECT_EQ(CountColor(rec, "40000000"), 0);
    // Drawn without the aids, so the page number itself is the only thing that can differ from the
    // run with bPageNumber off. One more recorded call is that number.
    QStringList pageOnly = RecordPage(M, 0, o);
    TrecVek4DrawOptions none;
    none.SetToDefault();
    none.bPageNumber = false;
    EXPECT_EQ(pageOnly.size(), RecordPage(M, 0, none).size() + 1);
    // Header/footer off: the aid "___ 1 / 3 ___" at alpha 64.
    ApplicationOptions().Page.HeadAndFoot.bEnable = false;
    // SetToDefault takes bPageNumber from the header and footer option, so it has to be called
    // again after the option changes; the old value would otherwise stay in o.
    o.SetToDefault();
    EXPECT_FALSE(o.bPageNumber);
    rec = RecordPage(M, 0, o, true);
    EXPECT_EQ(CountColor(rec, "40000000"), 1);
    References().AuxInfo.PageNumber_bDraw = false;
    EXPECT_EQ(CountColor(RecordPage(M, 0, o, true), "40000000"), 0);
}

TEST_F(DrawTest, ClosingPictureOnTheLastPageOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("sign.png");
    QImage picture(96, 48, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // At 3780 dots per metre a millimetre holds 3.78 pixels, the divisor used for the expected
    // size below.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    ASSERT_TRUE(picture.save(file));
    // A reference into the application options, so the settings take effect at once and are seen
    // by the drawing.
    TrecVek4ApplicationOptions_Page_SignMarker &Sign = ApplicationOptions().Page.SignMarker;
    Sign.bEnable = true;
    Sign.SetImageFile(file);
    Sign.DrawPos = ssdpRightBottom;
    Sign.Scale = 2;

    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    TrecVek4DrawOptions o;
    o.SetToDefault();
    const TGPRectF L = DocOptions().GetLayoutRect();
    // Pixels become millimetres and are then doubled by the scale: 96 / 3.78 * 2 = 50.794 wide and
    // 25.397 high.
    const float W = 96 / 3.78f * 2, H = 48 / 3.78f * 2;
    // The picture's lower right corner meets that of the layout rectangle, so its origin lies one
    // width and one height back from there.
    const QString expected = QStringLiteral("DrawImage 96x48 (%1,%2,%3,%4)")
                                 .arg(L.right() - W, 0, 'f', 3)
                                 .arg(L.bottom() - H, 0, 'f', 3)
                                 .arg(W, 0, 'f', 3)
                                 .arg(H, 0, 'f', 3);
    // 17 symbols fit into a single line of 20, which makes page 0 the last page. Ten a line then
    // gives two pages, and the picture has to move to page 1.
    LayOutByHand(M, 20, 1); // one page
    ASSERT_EQ(M.GetPagesCount(), 1);
    EXPECT_EQ(RecordPage(M, 0, o).filter("DrawImage"), QStringList({expected}));
    LayOutByHand(M, 10, 1); // two pages
    ASSERT_EQ(M.GetPagesCount(), 2);
    EXPECT_TRUE(RecordPage(M, 0, o).filter("DrawImage").isEmpty());
    EXPECT_EQ(RecordPage(M, 1, o).filter("DrawImage").size(), 1);
    // A picture that does not load is skipped.
    Sign.SetImageFile(dir.filePath("missing.png"));
    EXPECT_TRUE(RecordPage(M, 1, o).filter("DrawImage").isEmpty());
}

TEST_F(DrawTest, PlayingNoteLineSpansTheSystemUpToItsEighthPart) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    // One symbol a line and all 17 lines on one page, so line index and basic index are the same.
    LayOutByHand(M, 1, 17, 14);
    // A ten-part system of lines 0..9; basic symbol 0 (a note) sounds.
    TrecVek4SystemLineInfoItem System;
    System.LineIndexRange = TKtRange::Create2(0, 9);
    for (int32_t l = 0; l < 10; ++l)
        System.NonEmptyLineArray.push_back(l);
    M.SystemLineInfoArray = {System};
    M.BasicBufferIndexOfPlayingNote = 0;
    // The indicator reaches half a digit height beyond the outer lines at both ends.
    const float half = 0.5f * float(DocOptions_GetDigitSize().height());
    auto LineBox = [&](int32_t l) { return M.LineInfoArray[size_t(l)].Bounds.Layout; };
    auto Recorded = [&] {
        QStringList rec;
        TKtGraphics r;
        r.SetPageUnit(UnitMillimeter);
        r.SetRecorder(&rec);
        // DrawPlayingNoteIndicator takes no target of its own; it draws to the destination this
        // scope sets.
        TVek4DestGraphicsScope rs(&r);
        M.DrawPlayingNoteIndicator();
        return rec;
    };
    struct Case {
        int32_t Solo, Top, Bottom;
    };
    // Without a solo part the line spans parts 0 to 7, though the system has ten. A solo part
    // narrows it to that part's line, and a solo index of 12, beyond the system, counts as no
    // solo.
    for (const Case c : {Case{-1, 0, 7}, Case{2, 2, 2}, Case{12, 0, 7}}) {
        MakeBufferOptions_Current().PartIndexOfSolo = c.Solo;
        const QStringList rec = Recorded();
        ASSERT_EQ(rec.size(), 1) << c.Solo;
        const float x = float(M.Basic_GetSymbol(0)->GetPos().x());
        // Both ends use %1 for x, and one arg call replaces every occurrence of it, so the line is
        // vertical by construction.
        const QString line = QStringLiteral("(%1,%2)-(%1,%3)")
                                 .arg(x, 0, 'f', 3)
                                 .arg(LineBox(c.Top).top() - half, 0, 'f', 3)
                                 .arg(LineBox(c.Bottom).bottom() + half, 0, 'f', 3);
        EXPECT_TRUE(rec[0].startsWith("DrawLine #60FF0000 w=2.000")) << rec[0].toStdString();
        EXPECT_TRUE(rec[0].endsWith(line)) << rec[0].toStdString() << " / " << line.toStdString();
    }
    MakeBufferOptions_Current().PartIndexOfSolo = -1;
    // An index of -1 means that no note is sounding, and then nothing may be recorded.
    M.BasicBufferIndexOfPlayingNote = -1;
    EXPECT_TRUE(Recorded().isEmpty());
}

TEST_F(DrawTest, PrintingWritesThePagesAndPutsTheViewBack) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    // The highlight is kept twice, as a flag on the symbol and as an index in the model's status.
    // Both are set here so that both can be checked after printing.
    M.Basic_GetSymbol(3)->SetHighlighted(true);
    M.InternalStatus.Highlight.InitializeToBasic(3);
    // A copy by value, so later changes to the live references cannot change what is compared.
    const TrecVek4References_AuxInfo aux = References().AuxInfo;
    QTemporaryDir dir;
    QStringList caretCalls;
    bool caret = true;
    TrecVek4PrintView view;
    view.GetShowCaret = [&] { return caret; };
    // Stores the state and logs the call, so the test sees both the final caret state and the
    // order of the calls.
    view.SetShowCaret = [&](bool b) {
        caret = b;
        caretCalls << (b ? "show" : "hide");
    };
    struct Case {
        QString File;
        bool bOK;
        int32_t Pages;
    };
    for (const Case &c :
         {Case{dir.filePath("song.pdf"), true, 2}, Case{"/nonexistent-folder/x/song.pdf", false, 0}}) {
        // The log is shared by the cases, so it has to start empty for each.
        caretCalls.clear();
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.File);
        // The range is of page indexes and includes both ends: 1..2 prints two of the three pages.
        // In the second case the output folder does not exist and the call reports false.
        EXPECT_EQ(M.Draw_AllSymbols_ToPrinter(TKtRange::Create2(1, 2), "song", printer, view), c.bOK);
        EXPECT_EQ(printer.docName(), "Vekarn - song");
        // The caret is hidden before drawing and shown afterwards, also when printing fails.
        EXPECT_EQ(caretCalls, QStringList({"hide", "show"}));
        EXPECT_TRUE(M.Basic_GetSymbol(3)->GetHighlighted());
        EXPECT_EQ(M.InternalStatus.Highlight.BasicIndex, 3);
        EXPECT_EQ(References().AuxInfo, aux);
        // The failing case has no file to open, while the restoring checks above apply to both
        // cases.
        if (!c.bOK) continue;
        QFile f(c.File);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(CountPdfPages(f.readAll()), c.Pages);
    }
    QPrinter printer;
    // Page 3 does not exist in a score of three pages, so the range is refused although page 2
    // does.
    EXPECT_FALSE(M.Draw_AllSymbols_ToPrinter(TKtRange::Create2(2, 3), "song", printer, view));
}

TEST_F(DrawTest, PdfHoldsVectorPagesWithPageNumbers) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    ApplicationOptions().Page.HeadAndFoot.bEnable = true;
    QTemporaryDir dir;
    const QString file = dir.filePath("song.pdf");
    // An invalid range stands for the whole score, which is why three pages are expected.
    ASSERT_TRUE(M.Draw_AllSymbols_ToPdf(TKtRange::Invalid(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_EQ(CountPdfPages(pdf), 3);
    // The drawing operators are searched in the extracted page content; the raw file is used below
    // for the object entries.
    const QByteArray content = PdfContent(pdf);
    // Symbols and page numbers are vector shapes: filled outlines and glyphs of embedded fonts, no pictures.
    EXPECT_GT(content.count(" c\n") + content.count(" l\n"), 50);
    // "f" fills the current path. Both spellings are accepted because the operator may stand on
    // its own line or follow another token.
    EXPECT_TRUE(content.contains("\nf\n") || content.contains(" f\n")) << content.left(1000).toStdString();
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    EXPECT_TRUE(pdf.contains("/FontFile"));
}

TEST_F(DrawTest, LaidOutPagesStayOnTheirPaperAndMarkTheirBreak) {
    TBuiltScore s(EngineFixtureText("layout_pages.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    // This test uses the layout the build made, not LayOutByHand, so it depends on the fixture
    // filling exactly two pages.
    ASSERT_EQ(M.GetPagesCount(), 2);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TGPRectF PaperRect(0, 0, Paper.Width, Paper.Height);
    for (int32_t p = 0; p < 2; ++p) {
        const TKtRange Lines = M.Page_GetLineIndexRange(p);
        ASSERT_TRUE(Lines.IsNonEmpty());
        const TKtRange Basics = M.GetBasicIndexRangeFromLineRange(Lines);
        for (int32_t i = Basics.StartIndex; i <= Basics.GetEndIndex(); ++i)
            EXPECT_TRUE(PaperRect.contains(M.Basic_GetSymbol(i)->BlackBoxWithPos()))
                << "page " << p << " symbol " << i;
        // The page's ink lies within its lines.
        const float ppm = 2;
        const QImage page = M.Draw_PageToImage(p, ppm);
        // Starts as a null rectangle, which the loop replaces by the first line's box and then
        // widens line by line.
        TGPRectF LinesBox;
        for (int32_t l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
            LinesBox = LinesBox.isNull() ? M.LineInfoArray[size_t(l)].Bounds.Black
                                         : LinesBox.united(M.LineInfoArray[size_t(l)].Bounds.Black);
        const QRect inside =
            QRectF(LinesBox.x() * ppm, LinesBox.y() * ppm, LinesBox.width() * ppm, LinesBox.height() * ppm)
                .toAlignedRect()
                .adjusted(-2, -2, 2, 2);
        // Each dark pixel raises one of the two counters, depending on whether it falls inside the
        // lines' box. Ink must be found, and none of it outside.
        int ink = 0, stray = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (IsInk(page.pixel(x, y))) ++(inside.contains(x, y) ? ink : stray);
        EXPECT_GT(ink, 0) << "page " << p;
        EXPECT_EQ(stray, 0) << "page " << p;
    }
    // The page break after line 2 is marked across the paper at the bottom of that line, on page 0.
    M.PageRectArray_View = {TGPRectF(0, 0, Paper.Width, Paper.Height),
                            TGPRectF(0, 300, Paper.Width, Paper.Height)};
    QStringList rec;
    TKtGraphics r;
    r.SetPageUnit(UnitMillimeter);
    r.SetRecorder(&rec);
    TVek4DestGraphicsScope rs(&r);
    M.DrawPageBreakMarker();
    // Two pages have one break between them, so a single call is expected and the last page gets
    // no marker.
    ASSERT_EQ(rec.size(), 1);
    // Page 0 stands at the origin of the view, so the line's page coordinate is also its view
    // coordinate.
    const float B = float(M.LineInfoArray[2].Bounds.Layout.bottom());
    EXPECT_TRUE(
        rec[0].endsWith(QStringLiteral("(0.000,%1)-(%2,%1)").arg(B, 0, 'f', 3).arg(Paper.Width, 0, 'f', 3)))
        << rec[0].toStdString();
}

TEST_F(DrawTest, LaidOutHiddenNoteAndItsArticulationLeaveNoMarkOnPaper) {
    TBuiltScore s(EngineFixtureText("hidden_note.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Attach_GetCount(), 2);
    const float ppm = 8;
    const QImage paper = M.Draw_PageToImage(0, ppm);
    // The same measure as in the hand-made layout above, but for a given box, so that it serves
    // basic and attached symbols alike.
    auto Darkest = [&](const TGPRectF &b) {
        int darkest = 255;
        for (int y = int(b.top() * ppm); y <= int(b.bottom() * ppm); ++y)
            for (int x = int(b.left() * ppm); x <= int(b.right() * ppm); ++x)
                if (paper.valid(x, y)) darkest = std::min(darkest, qGray(paper.pixel(x, y)));
        return darkest;
    };
    EXPECT_LT(Darkest(M.Basic_GetSymbol(0)->BlackBoxWithPos()), 100);
    EXPECT_LT(Darkest(M.Attach_GetSymbol(0)->BlackBoxWithPos()), 100);
    // The hidden symbols still need a real box. With an empty one the later checks for pure white
    // would examine next to nothing.
    ASSERT_FALSE(M.Basic_GetSymbol(1)->BlackBoxWithPos().isEmpty());
    ASSERT_FALSE(M.Attach_GetSymbol(1)->BlackBoxWithPos().isEmpty());
    EXPECT_EQ(Darkest(M.Basic_GetSymbol(1)->BlackBoxWithPos()), 255);
    EXPECT_EQ(Darkest(M.Attach_GetSymbol(1)->BlackBoxWithPos()), 255);
}

TEST_F(DrawTest, PreviewColoursThePageAroundTheEditedAttachment) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    const TrecVek4References_AuxInfo aux = References().AuxInfo;
    // A copy of the aids with everything switched off, handed to the preview so that markers do
    // not mix with the recorded symbols.
    TrecVek4References_AuxInfo none = aux;
    none.SetVisibleToNone();
    QStringList rec;
    TKtGraphics r;
    r.SetRecorder(&rec);
    const TGPColor Hided = 0xFF00FF00u, Back = 0xFF808080u, Edit = 0xFFFF0000u, To = 0xFF0000FFu;
    M.ForPreview_DrawBackgroundAndSymbol(&r, TGPPointF(-10, -20), 2, nullptr, 5, -1, Hided, Back, Edit, To,
                                         none, true);
    // Basic 5 is the symbol the attachment hangs on; the rest of its page (symbols 0..7) is background.
    EXPECT_EQ(M.Basic_GetSymbol(5)->GetColor(), To);
    // The samples are the first symbol of the page, one from its second line and its last, which
    // together cover the range drawn.
    for (int32_t i : {0, 4, 7})
        EXPECT_EQ(M.Basic_GetSymbol(i)->GetColor(), Back) << i;
    EXPECT_NE(M.Basic_GetSymbol(8)->GetColor(), Back); // page 1 is not drawn
    EXPECT_FALSE(rec.filter("#FF0000FF").isEmpty());
    // The preview draws with the aids it was given and must leave the global ones as they were.
    EXPECT_EQ(References().AuxInfo, aux);
    EXPECT_EQ(DestGraphics_Get(), &g);
    // Nothing for an index outside the buffer.
    rec.clear();
    M.ForPreview_DrawBackgroundAndSymbol(&r, TGPPointF(), 1, nullptr, 99, -1, Hided, Back, Edit, To, none,
                                         true);
    EXPECT_TRUE(rec.isEmpty());
}

namespace {

// A temporary voice (of no notes) with a fixed layout box around its position, as the edit marker sees it.
// It is the class whose type it reports, so code that casts by type reads what it expects.
class TTestBranch : public TVek4SymbolAttachBranch {
public:
    TTestBranch() : TVek4SymbolAttachBranch(TrecVek4SymbolAttachBranch()) {}
    // A fixed box of 20 by 6 mm that does not depend on fonts or content. It lets the tests state
    // the frame in exact numbers.
    TGPRectF CalcBounds() override { return TGPRectF(-10, -3, 20, 6); }
};

// Writes a rectangle the way the recorder does, with three decimals, so that expected and recorded
// calls can be compared as text.
QString RectOf(const QRectF &r) {
    auto n = [](qreal v) { return QString::number(v, 'f', 3); };
    return u'(' + n(r.x()) + u',' + n(r.y()) + u',' + n(r.width()) + u',' + n(r.height()) + u')';
}

// The marks drawn in the marker colour of the aids: frames by their rectangle, underlines by their ends.
QStringList MarkerCalls(const QStringList &ARec) {
    // Works only after a test has set the marker colour to 0xFF123456, a value picked out here to
    // separate the marks from everything else on the page.
    QStringList r;
    for (const QString &s : ARec)
        if (s.contains(QStringLiteral("#FF123456"))) r << s;
    return r;
}

} // namespace

TEST_F(DrawTest, RulesCheckFindingsAreMarkedOnTheirOwnLineAndPageOnScreenOnly) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 4);
    ASSERT_EQ(M.Attach_GetCount(), 6);
    LayOutByHand(M, 2, 1); // lines {0,1} and {2,3}, one a page
    ASSERT_EQ(M.GetPagesCount(), 2);
    // The hand-made layout moved the notes, and the attachments have to follow before their boxes
    // are read. Without this step the expected marks would be taken from old positions.
    M.UpdateAllAttachSymbolsPos();
    TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    Aux.RulesCheckMarker_Color_ErrorFrame = 0xFF123456u;
    Aux.bShowRulesCheckMarker = true;
    Aux.BarNumber_bDraw = false;
    Aux.LineNumber_bDraw = false;
    Aux.PageNumber_bDraw = false;
    M.ScoreArea = TGPRectF();

    // Attach symbol 4 hangs on note 2 (page 1); basic 1 is a note on page 0.
    const int32_t a = 4;
    ASSERT_EQ(M.Attach_GetSymbol(a)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, 2);
    const QRectF A = M.Attach_GetSymbol(a)->BoundsWithPos();
    const QRectF B = M.Basic_GetSymbol(1)->BoundsWithPos();
    // The frame is the symbol's box widened by 1 mm on each side, drawn with a dash and a gap of
    // 3.
    const QString Frame = QStringLiteral("DrawRectangle #FF123456 w=0.000 dash=3.000/3.000 ") +
                          RectOf(A.adjusted(-1, -1, 1, 1));
    // The line runs 1 mm below the box and is at least 3 mm long. A box from 10 to 12 has its
    // centre at 11, so its line goes from 9.5 to 12.5; a wider box is underlined at its full
    // width.
    auto Underline = [](const QRectF &R) {
        const qreal cx = R.center().x(), y = R.bottom() + 1;
        return QStringLiteral("DrawLine #FF123456 w=0.500 (%1,%3)-(%2,%3)")
            .arg(std::min(R.left(), cx - 1.5), 0, 'f', 3)
            .arg(std::max(R.right(), cx + 1.5), 0, 'f', 3)
            .arg(y, 0, 'f', 3);
    };
    struct Case {
        const char *Name;
        // The finding lists have different element types, so each case fills its own through a
        // function.
        std::function<void()> Fill;
        int32_t Page;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {"lyric locate", [&] { M.RulesCheckResult_ErrorArray_LyricLocate = {a}; }, 1, Underline(A)},
        {"brace",
         [&] {
             M.RulesCheckResult_ErrorArray_Brace = {{a, 3.0f, 0}};
         },
         1, Frame},
        {"barline",
         [&] {
             M.RulesCheckResult_ErrorArray_Barline = {{1, 2}};
         },
         0, Underline(B)},
        {"attach out of page",
         [&] {
             M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol = {{a, 2.0f}};
         },
         1, Frame},
    };
    for (const Case &c : cases) {
        c.Fill();
        TrecVek4DrawOptions o;
        o.SetToDefault();
        // Both pages are drawn, so a mark that appears on the wrong page fails as clearly as a
        // missing one.
        for (int32_t p = 0; p < 2; ++p) {
            const QStringList marks = MarkerCalls(RecordPage(M, p, o, true));
            if (p == c.Page) {
                ASSERT_EQ(marks.size(), 1) << c.Name;
                EXPECT_EQ(marks[0], c.Expected) << c.Name;
            } else {
                EXPECT_TRUE(marks.isEmpty()) << c.Name << " page " << p;
            }
            // Never on paper.
            EXPECT_TRUE(MarkerCalls(RecordPage(M, p, o)).isEmpty()) << c.Name;
        }
        // Hidden with the aids.
        Aux.bShowRulesCheckMarker = false;
        EXPECT_TRUE(MarkerCalls(RecordPage(M, c.Page, o, true)).isEmpty()) << c.Name;
        Aux.bShowRulesCheckMarker = true;
        // The lists are emptied so that the next case starts without findings and its count of one
        // stays meaningful.
        M.RulesCheckResult_ErrorArray_LyricLocate.clear();
        M.RulesCheckResult_ErrorArray_Brace.clear();
        M.RulesCheckResult_ErrorArray_Barline.clear();
        M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
    }
    // Findings naming symbols that do not exist draw nothing.
    M.RulesCheckResult_ErrorArray_LyricLocate = {-1, 99};
    M.RulesCheckResult_ErrorArray_Barline = {{-1, 0}, {99, 0}};
    M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol = {{0, 1.0f}, {5, 1.0f}};
    TrecVek4DrawOptions o;
    o.SetToDefault();
    for (int32_t p = 0; p < 2; ++p)
        EXPECT_TRUE(MarkerCalls(RecordPage(M, p, o, true)).isEmpty());
}

TEST_F(DrawTest, TitleBlockFindingsFrameTheirItemOnTheFirstPage) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    References().AuxInfo.RulesCheckMarker_Color_ErrorFrame = 0xFF123456u;
    References().AuxInfo.bShowRulesCheckMarker = true;
    // Item constants index this array, so it gets its full size first and empty rectangles for the
    // items without a finding.
    M.TitleItemsBoundsArray.assign(8, TGPRectF());
    M.TitleItemsBoundsArray[tbitTitle] = TGPRectF(80, 20, 50, 10);
    M.TitleItemsBoundsArray[tbitKeyAndMeters] = TGPRectF(20, 35, 30, 5);
    M.TitleItemsBoundsArray[tbitExpression] = TGPRectF(20, 41, 20, 5);
    M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = true;
    M.RulesCheckResult_Error_TitleBlock_KeyAndMeters = true;
    // The tempo finding is shown at the expression item, which is why tbitExpression appears among
    // the expected frames.
    M.RulesCheckResult_Error_TitleBlock_Tempo = true;
    TrecVek4DrawOptions o;
    o.SetToDefault();
    // No title: nothing.
    M.bWithTitleBlock = false;
    // The findings are set, yet without a title block they must not be drawn.
    EXPECT_TRUE(MarkerCalls(RecordPage(M, 0, o, true)).isEmpty());
    M.bWithTitleBlock = true;
    QStringList marks = MarkerCalls(RecordPage(M, 0, o, true));
    ASSERT_EQ(marks.size(), 3);
    // The frames come in this order, so each recorded call is compared with the item at the same
    // place.
    const int items[] = {tbitTitle, tbitKeyAndMeters, tbitExpression};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            marks[i].endsWith(RectOf(M.TitleItemsBoundsArray[size_t(items[i])].adjusted(-1, -1, 1, 1))))
            << marks[i].toStdString();
    EXPECT_TRUE(MarkerCalls(RecordPage(M, 1, o, true)).isEmpty());
    EXPECT_TRUE(MarkerCalls(RecordPage(M, 0, o)).isEmpty());
    // Only the findings that are set; an item without area draws nothing.
    M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    // The tempo finding is still set, but its item now has no width. Together with the title
    // finding switched off, this leaves the key and meters as the only frame.
    M.TitleItemsBoundsArray[tbitExpression] = TGPRectF(20, 41, 0, 5);
    marks = MarkerCalls(RecordPage(M, 0, o, true));
    ASSERT_EQ(marks.size(), 1);
    // The item (20, 35, 30, 5) widened by 1 mm on each side.
    EXPECT_TRUE(marks[0].endsWith(RectOf(QRectF(19, 34, 32, 7))));
}

TEST_F(DrawTest, HealthCheckupMarksEveryRectangleOfThePageItIsOn) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 2);
    ASSERT_EQ(M.GetPagesCount(), 3);
    // Shown whether or not the rules-check markers are.
    References().AuxInfo.bShowRulesCheckMarker = false;
    // Picks the marks by call, colour and pen width: red at alpha 0x80 with a pen of 0.5, unlike
    // the rules-check frames.
    auto Marks = [&](int32_t APage, bool bAux = true) {
        TrecVek4DrawOptions o;
        o.SetToDefault();
        return RecordPage(M, APage, o, bAux).filter(QStringLiteral("DrawRectangle #80FF0000 w=0.500"));
    };
    EXPECT_TRUE(Marks(0).isEmpty());
    // A finding across two pages: each page marks its own rectangles, the first on page 1 included.
    M.HealthCheckup_IndicatorForItemClicked_PageRectArray = {{0, QRectF(10, 10, 20, 5)},
                                                             {1, QRectF(30, 40, 10, 10)},
                                                             {-1, QRectF(1, 1, 1, 1)},
                                                             {0, QRectF(50, 60, 5, 5)}};
    QStringList p0 = Marks(0);
    ASSERT_EQ(p0.size(), 2);
    // (10, 10, 20, 5) widened by 1 mm on each side gives (9, 9, 22, 7).
    EXPECT_TRUE(p0[0].endsWith(RectOf(QRectF(9, 9, 22, 7)))) << p0[0].toStdString();
    EXPECT_TRUE(p0[0].contains(QStringLiteral("dash=4.000/2.000"))) << p0[0].toStdString();
    EXPECT_TRUE(p0[1].endsWith(RectOf(QRectF(49, 59, 7, 7)))) << p0[1].toStdString();
    const QStringList p1 = Marks(1);
    ASSERT_EQ(p1.size(), 1);
    EXPECT_TRUE(p1[0].endsWith(RectOf(QRectF(29, 39, 12, 12))));
    EXPECT_TRUE(Marks(2).isEmpty());
    // The marks belong to the screen aids, so drawing page 0 without them leaves no trace.
    EXPECT_TRUE(Marks(0, false).isEmpty());
}

TEST_F(DrawTest, LyricOverlapIsFramedOverTheFirstVerseLyricsOfTheSharedRange) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 1); // one line: notes 0..2 and the return
    References().AuxInfo.RulesCheckMarker_Color_ErrorFrame = 0xFF123456u;
    References().AuxInfo.bShowRulesCheckMarker = true;
    // Verse text 0 sings on notes 0..2, verse text 1 on notes 1..2.
    auto AddLyric = [&](int32_t AVerse, int32_t ABasic, int32_t APos) {
        TrecVek4SymbolLyric rec;
        rec.SetToDefault();
        rec.Data.Text = QStringLiteral("la");
        TrecVek4AttachBufferItem item;
        item.Initialize(ABasic);
        item.Symbol = std::make_unique<TVek4SymbolLyric>(rec);
        // The symbol is moved into the item and the item handed to the buffer, so the symbol is
        // fetched again by its index and not through the local variables.
        const int32_t a = M.Attach_AddItem(item);
        TVek4Symbol *S = M.Attach_GetSymbol(a);
        // The overlap search tells the verses apart by this text information, so each syllable
        // needs its verse index here.
        S->CalcInfo.SymbolABCTextInfo.InitializeForLyrics(AVerse, APos);
        // Each verse stands 6 mm below the one before it, starting 8 mm under the note, so the
        // boxes of the two verses differ.
        S->SetPos(M.Basic_GetSymbol(ABasic)->GetPos() + TGPPointF(0, 8 + 6 * AVerse));
        // The symbol is brought up to date after its position is set and before its box is read.
        S->Update(false);
        return S->BoundsWithPos();
    };
    // This syllable belongs to verse 0 but sits on note 0, outside the shared range 1..2, so the
    // expected box must not contain it.
    AddLyric(0, 0, 0);
    const QRectF v0a = AddLyric(0, 1, 1), v0b = AddLyric(0, 2, 2);
    const QRectF v1a = AddLyric(1, 1, 0), v1b = AddLyric(1, 2, 1);
    ASSERT_FALSE(v0a.isEmpty());
    TrecVek4DrawOptions o;
    o.SetToDefault();
    struct Case {
        int32_t Verse1, Verse2;
        QRectF Expected;
    };
    // The first verse of the pair supplies the box. If it has no syllable in the range, as with
    // verse 7, the second one does, and if neither has any the result is a null rectangle and
    // nothing is drawn.
    for (const Case &c : {Case{0, 1, v0a.united(v0b)}, Case{7, 1, v1a.united(v1b)}, Case{7, 8, QRectF()}}) {
        TrecVek4RulesCheckItem_LyricOverlap item;
        item.VerseIndex1 = c.Verse1;
        item.VerseIndex2 = c.Verse2;
        item.BasicIndexRange = TKtRange::Create2(1, 2);
        M.RulesCheckResult_ErrorArray_LyricOverlap = {item};
        // The box is checked on its own first, so a failure can be told apart from one in the
        // drawing.
        EXPECT_EQ(M._RulesCheck_LyricOverlap_GetTotalBounds_AtLine(0, item), c.Expected) << c.Verse1;
        const QStringList marks = MarkerCalls(RecordPage(M, 0, o, true));
        if (c.Expected.isNull()) {
            EXPECT_TRUE(marks.isEmpty());
            continue;
        }
        ASSERT_EQ(marks.size(), 1) << c.Verse1;
        EXPECT_TRUE(marks[0].endsWith(RectOf(c.Expected))) << marks[0].toStdString(); // no widening
        EXPECT_TRUE(MarkerCalls(RecordPage(M, 0, o)).isEmpty());
    }
}

TEST_F(DrawTest, InPlaceEditOfATemporaryVoiceIsFramedInDevicePixelsWithItsCursor) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M, 4, 1);
    TrecVek4AttachBufferItem item;
    item.Initialize(1);
    item.Symbol = std::make_unique<TTestBranch>();
    const int32_t a = M.Attach_AddItem(item);
    TVek4Symbol *Branch = M.Attach_GetSymbol(a);
    Branch->SetPos(M.Basic_GetSymbol(1)->GetPos() + TGPPointF(5, -15));
    Branch->Update(false);
    const QRectF B = Branch->BoundsWithPos();
    ASSERT_EQ(B.width(), 20);
    // The edit marker appears only while the edited symbol is also the highlighted one; without
    // this line the first two cases would record nothing.
    M.Highlight_SetToAttach(a);

    // The view's back buffer at 4 pixels a millimetre, scrolled by (7, 3) pixels.
    QStringList rec;
    TKtGraphics r;
    r.SetPageUnit(UnitPixel);
    r.SetRecorder(&rec);
    r.ScaleTransform(4, 4);
    // The shift comes after the scaling and is therefore scaled too: 7 / 4 units at 4 pixels a
    // unit are 7 pixels.
    r.TranslateTransform(7.0f / 4, 3.0f / 4);
    TVek4DestGraphicsScope rs(&r);
    // The box becomes device pixels by the same scale and shift, then gains 5 pixels on each side:
    // 20 mm * 4 + 10 = 90 wide and 6 mm * 4 + 10 = 34 high.
    const QRect Frame(int(std::round(7 + 4 * B.left())) - 5, int(std::round(3 + 4 * B.top())) - 5, 80 + 10,
                      24 + 10);
    struct Case {
        bool bEnable;
        int32_t Pos;
        int CursorX; // device pixels
    };
    for (const Case c :
         {Case{true, -1, Frame.left() + 5 - 2},
          Case{true, 0, int(std::round(7 + 4 * Branch->GetPos().x())) + 2}, Case{false, 0, 0}}) {
        TrecVek4WithinSymbolEditStatusInfo &W = M.InternalStatus.WithinSymbolEditStatusInfo;
        W.SetToDefault();
        W.bEnable = c.bEnable;
        W.BufferIndex_Branch = a;
        W.WithinSymbolPos_Branch = c.Pos;
        // The list is shared by the cases, and the count of two calls holds only when it starts
        // empty.
        rec.clear();
        M.DrawWithinSymbolEditStatusIndicator();
        if (!c.bEnable) {
            EXPECT_TRUE(rec.isEmpty());
            continue;
        }
        ASSERT_EQ(rec.size(), 2) << c.Pos;
        EXPECT_TRUE(rec[0].startsWith(QStringLiteral("DrawRectangle #FF0000FF"))) << rec[0].toStdString();
        EXPECT_TRUE(rec[0].endsWith(RectOf(QRectF(Frame)))) << rec[0].toStdString();
        // The cursor is a bar one pixel wide over the full height of the frame, drawn after it.
        EXPECT_EQ(rec[1], QStringLiteral("FillRectangle #FF008000 ") +
                              RectOf(QRectF(c.CursorX, Frame.top(), 1, Frame.height())));
    }
    // Another symbol highlighted: the edit state is stale and nothing is drawn.
    M.Highlight_SetToBasic(1);
    rec.clear();
    M.DrawWithinSymbolEditStatusIndicator();
    EXPECT_TRUE(rec.isEmpty());
}

namespace {

// The calls of one screen frame of the model's pages at their view rectangles, clipped to AExposed;
// APassed receives whether pages with unmeasured ink were passed over.
QStringList ScreenFrame(TVek4SimpleBuffer &M, const std::optional<TGPRectF> &AExposed,
                        bool bMeasuredInkOnly = false, bool *APassed = nullptr) {
    QStringList rec;
    TKtGraphics r;
    r.SetPageUnit(UnitMillimeter);
    r.SetRecorder(&rec);
    // The clip has to be in place before drawing starts, because it decides which pages and
    // symbols are drawn. Without a rectangle there is no limit.
    if (AExposed) r.SetClip(*AExposed);
    TVek4DestGraphicsScope scope(&r);
    // The return value says whether pages were passed over because their ink had not been measured
    // yet, which is passed on when the caller asks for it.
    const bool bPassed = M.Draw_AllSymbols_ToDisplay_3(bMeasuredInkOnly);
    if (APassed) *APassed = bPassed;
    return rec;
}

// The view shows the pages one below the other, AGap apart.
void StackPagesInView(TVek4SimpleBuffer &M, qreal AGap) {
    // The rectangles are appended, so the list has to be empty on entry for index p to mean page
    // p.
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    for (int32_t p = 0; p < M.GetPagesCount(); ++p)
        M.PageRectArray_View.push_back(TGPRectF(0, p * (Paper.Height + AGap), Paper.Width, Paper.Height));
}

} // namespace

// The screen draws only what its clip area can show. With one page's rectangle exposed it draws exactly
// the calls of that page drawn alone; with a strip across the first line, some of that page's calls in
// their order and no more; with only the gap between two pages exposed, nothing.
TEST_F(DrawTest, ExposingOnePageDrawsOnlyThatPagesSymbols) {
    TBuiltScore s(EngineFixtureText("layout_pages.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.GetPagesCount(), 2);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const qreal Gap = 10;
    StackPagesInView(M, Gap);
    const auto Shown = [&M](const std::optional<TGPRectF> &AExposed) { return ScreenFrame(M, AExposed); };
    // Draws one page and its aids directly, without clipping, as the reference for what the
    // clipped frame should contain.
    const auto Alone = [&M](int32_t APage) {
        QStringList rec;
        TKtGraphics r;
        r.SetPageUnit(UnitMillimeter);
        r.SetRecorder(&rec);
        // Moves the origin to the page's place in the view. The recorded coordinates then equal
        // those of a whole frame and the lists can be compared as text.
        r.TranslateTransform(M.PageRectArray_View[size_t(APage)].x(),
                             M.PageRectArray_View[size_t(APage)].y());
        TrecVek4DrawOptions Options;
        Options.SetToDefault();
        M.Draw_AllSymbolsToPage_3(&r, APage, Options);
        M.Draw_AuxInfo_3(&r, APage);
        return rec;
    };
    QStringList Every;
    for (int32_t p = 0; p < M.GetPagesCount(); ++p) {
        const QStringList Page = Alone(p);
        EXPECT_FALSE(Page.isEmpty()) << "page " << p;
        EXPECT_EQ(Shown(M.PageRectArray_View[size_t(p)]), Page) << "page " << p;
        Every += Page;
    }
    // Without a clip the frame holds the pages in their order, each with its symbols followed by
    // its aids, which is the order Every was put together in.
    EXPECT_EQ(Shown(std::nullopt), Every);

    const TGPRectF Line0 = M.LineInfoArray[0].Bounds.Layout;
    // A strip 1 mm high through the middle of the first line, across the full paper width.
    const QStringList Strip = Shown(TGPRectF(0, Line0.center().y() - 0.5, Paper.Width, 1));
    const QStringList Page0 = Alone(0);
    EXPECT_FALSE(Strip.isEmpty());
    EXPECT_LT(Strip.size(), Page0.size());
    qsizetype At = 0;
    for (const QString &Call : Strip)
        At = Page0.indexOf(Call, At) + 1;
    EXPECT_GT(At, 0) << "the strip's calls are the page's, in its order";

    // The gap is 10 mm, so a strip 2 mm high around its middle keeps 4 mm away from both pages.
    EXPECT_TRUE(Shown(TGPRectF(0, Paper.Height + Gap / 2 - 1, Paper.Width, 2)).isEmpty());
}

// A frame may leave the pages whose paper it does not show unmeasured; measuring them afterwards says
// whether their ink reaches in, and the frame drawn again then holds what a frame that measured every
// page draws at once.
TEST_F(DrawTest, PagesPassedOverUnmeasuredAreDrawnOnceTheirInkReachesIn) {
    TBuiltScore s(EngineFixtureText("layout_pages.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.GetPagesCount(), 2);
    const qreal Gap = 10;
    StackPagesInView(M, Gap);
    // A frame of the first page's rectangle.
    const auto Frame = [](TVek4SimpleBuffer &AModel, bool bMeasuredInkOnly, bool *APassed = nullptr) {
        return ScreenFrame(AModel, AModel.PageRectArray_View[0], bMeasuredInkOnly, APassed);
    };
    bool bPassed = false;
    const QStringList Page0 = Frame(M, true, &bPassed);
    // Page 1 has not been measured at this point, so the frame has to report it as passed over.
    EXPECT_TRUE(bPassed);
    EXPECT_FALSE(M.Draw_PassedPagesShow()) << "the second page's ink stays on its paper";
    EXPECT_FALSE(M.Draw_PassedPagesShow()) << "nothing is left to measure";
    // The frame itself is unchanged, but page 1 is now measured and known to stay out, so nothing
    // is passed over any more.
    EXPECT_EQ(Frame(M, true, &bPassed), Page0);
    EXPECT_FALSE(bPassed);

    // A note of the second page moved up into the first page's paper.
    TBuiltScore t(EngineFixtureText("layout_pages.vekabc"));
    TVek4SimpleBuffer &N = *t.Model;
    N.PageRectArray_View = M.PageRectArray_View;
    const TKtRange Lines = N.PageRangeArray[1];
    const int32_t Note = N.Line_GetBasicIndexRange(Lines.StartIndex).StartIndex;
    TVek4Symbol &S = *N.Basic_GetSymbol(Note);
    // Positions are relative to the page. Page 1 begins 10 mm below page 0, so y = -10 - 30 puts
    // the note 30 mm above the lower edge of page 0.
    S.SetPos(TGPPointF(S.GetPos().x(), -Gap - 30));
    // The page is still unmeasured, so the moved note does not show in this frame yet.
    EXPECT_EQ(Frame(N, true), Page0);
    // Measuring finds the note's ink within the exposed area, and the answer tells the caller to
    // draw the frame again.
    EXPECT_TRUE(N.Draw_PassedPagesShow());
    const QStringList Again = Frame(N, true);
    EXPECT_GT(Again.size(), Page0.size());
    // Once measured, the shorter way has to give the same calls in the same order as a frame that
    // measures every page.
    EXPECT_EQ(Again, Frame(N, false));
    // The measurement was made by the earlier call, so there is no page left that could ask for
    // another frame.
    EXPECT_FALSE(N.Draw_PassedPagesShow());
}
