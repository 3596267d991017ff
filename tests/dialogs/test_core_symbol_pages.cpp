// The core-sign page control and its cells: the scale that makes a "6" fill 40 % of a 32-pixel cell (1 when
// a "6" measures nothing); a sign the font has drawn in black about the cell's middle, one it lacks left
// white, a failed drawing black; twelve pages whose buttons are made only when the page is first shown; a
// click handed to the callback, or else posted to the main window as 1234 with the page and
// (index shl 16) or the code.

#include "DialogTest.h"
#include "PostRecorder.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.PageControlCoreSymbol.h"
#include "frmEditAttachExtend_GetABCText.h"

#include <QIcon>
#include <QToolButton>

class CoreSymbolPages : public DialogTest {};

namespace {

constexpr int32_t StaffPage = 10; // "线谱", the largest page

QRect InkBox(const QImage &ACell) {
    QRect Box;
    for (int y = 0; y < ACell.height(); ++y)
        for (int x = 0; x < ACell.width(); ++x)
            if (qGray(ACell.pixel(x, y)) < 128) Box |= QRect(x, y, 1, 1);
    return Box;
}

int32_t ButtonsMade(const QWidget *APage) {
    return int32_t(APage->findChildren<QToolButton *>().size());
}

} // namespace

TEST_F(CoreSymbolPages, ScaleMakesASixFillTwoFifthsOfTheCell) {
    const float Scale = HMI_SymbolCell_Scale(fuCore);
    ASSERT_GT(Scale, 0);
    QImage Bitmap = HMI_CreatePreviewBitmap(QSize(32, 32));
    QRect Six;
    TVek4HMICommon::DrawFontCharToBmp(fuCore, Bitmap, QChar(u'6'), QPoint(0, 0), 0xFF000000u, Scale, Six,
                                      true);
    EXPECT_NEAR(Six.width(), 0.4 * 32, 1.5);

    // A role without a font measures nothing.
    MusicFont()->FontInfoArray_ClearRole(fuWaterMark);
    EXPECT_EQ(HMI_SymbolCell_Scale(fuWaterMark), 1.0f);
    FontInfos_ResetToDefault();
}

TEST_F(CoreSymbolPages, CellsCentreWhatTheFontHas) {
    const float Scale = HMI_SymbolCell_Scale(fuCore);
    for (const char16_t Code : {char16_t(0xF000), char16_t(0xF600), char16_t(0xF190)}) {
        ASSERT_TRUE(MusicFont()->CodePointExsitsForCoreFont(Code));
        const QImage Cell = HMI_SymbolCell_Draw(fuCore, QChar(Code), Scale);
        ASSERT_EQ(Cell.size(), QSize(32, 32));
        const QRect Ink = InkBox(Cell);
        ASSERT_FALSE(Ink.isNull()) << std::hex << int(Code);
        // The measured box is centred one pixel left of the middle; the ink lies inside it.
        EXPECT_NEAR(Ink.center().x(), 15, 5) << std::hex << int(Code);
        EXPECT_NEAR(Ink.center().y(), 16, 6) << std::hex << int(Code);
        EXPECT_LT(Ink.width(), 32) << std::hex << int(Code);
    }
    // U+F0FF lies in a gap of the catalogue: no outline, an empty cell.
    ASSERT_FALSE(MusicFont()->CodePointExsitsForCoreFont(0xF0FF));
    const QImage Empty = HMI_SymbolCell_Draw(fuCore, QChar(0xF0FF), Scale);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(Empty.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    // A sign that exists but draws to nothing is a failure and shows black.
    const QImage Failed = HMI_SymbolCell_Draw(fuCore, QChar(0xF000), 0);
    EXPECT_EQ(Failed.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(Failed.pixel(31, 31), 0xFF000000u);
}

TEST_F(CoreSymbolPages, PagesAndButtonsMadeWhenFirstShown) {
    TVek4PageControlCoreSymbol Control(nullptr);
    const std::vector<TrecVek4ExtendSymbolGroup> &Groups = ExtendSymbolGroups();
    ASSERT_EQ(Control.count(), int(Groups.size()));
    for (int g = 0; g < Control.count(); ++g) {
        EXPECT_EQ(Control.tabText(g), Groups[size_t(g)].Caption);
        EXPECT_EQ(ButtonsMade(Control.widget(g)), 0) << g; // creation draws nothing
    }
    Control.resize(255, 300);
    Control.show();
    EXPECT_EQ(ButtonsMade(Control.widget(0)), int(Groups[0].Unicodes.size()));
    EXPECT_EQ(ButtonsMade(Control.widget(StaffPage)), 0);
    Control.setCurrentIndex(StaffPage);
    EXPECT_EQ(ButtonsMade(Control.widget(StaffPage)), 220);
    EXPECT_EQ(ButtonsMade(Control.widget(1)), 0);

    QToolButton *Last = Control.Button(StaffPage, 219);
    ASSERT_NE(Last, nullptr);
    EXPECT_TRUE(Last->isVisible());
    EXPECT_EQ(Last->size(), QSize(40, 40));
    EXPECT_EQ(Last->iconSize(), QSize(32, 32));
    EXPECT_EQ(Last->property("tag").toInt(), StaffPage);
    EXPECT_EQ(Last->toolTip(), ExtendSymbol_Hint(0xF6DB));
    // Rows as wide as the page allows.
    EXPECT_EQ(Control.Button(StaffPage, 1)->pos(), QPoint(40, 0));
    const int Columns =
        Control.widget(StaffPage)->findChild<QWidget *>(QStringLiteral("pnlButtons"))->width() / 40;
    EXPECT_EQ(Control.Button(StaffPage, Columns)->pos(), QPoint(0, 40));

    // Asking for a button makes its page; out of range there is none.
    EXPECT_NE(Control.Button(1, 53), nullptr);
    EXPECT_EQ(ButtonsMade(Control.widget(1)), 54);
    EXPECT_EQ(Control.Button(1, 54), nullptr);
    EXPECT_EQ(Control.Button(12, 0), nullptr);
    EXPECT_EQ(Control.Button(-1, 0), nullptr);
}

TEST_F(CoreSymbolPages, ClickGoesToTheCallbackElseToTheMainWindow) {
    TPostRecorder Posts;
    QObject *Sender = nullptr;
    std::vector<char16_t> Chosen;
    TVek4PageControlCoreSymbol WithProc(nullptr, [&](QObject *ASender, char16_t ACode) {
        Sender = ASender;
        Chosen.push_back(ACode);
    });
    TVek4PageControlCoreSymbol WithoutProc(nullptr);

    struct TCase {
        int32_t Group, Item;
        char16_t Code;
    };
    const TCase Cases[] = {{0, 0, 0xF000}, {3, 92, 0xF14E}, {StaffPage, 219, 0xF6DB}, {11, 50, 0xF5F2}};
    for (const TCase &C : Cases) {
        Chosen.clear();
        WithProc.Button(C.Group, C.Item)->click();
        WithProc.ClickButton(C.Group, C.Item);
        EXPECT_EQ(Chosen, std::vector<char16_t>(2, C.Code)) << C.Group << " " << C.Item;
        EXPECT_EQ(Sender, WithProc.widget(C.Group));
        EXPECT_TRUE(Posts.Take().empty());

        WithoutProc.Button(C.Group, C.Item)->click();
        WithoutProc.ClickButton(C.Group, C.Item);
        const TPosted Expected{1234, C.Group, (intptr_t(C.Item) << 16) | C.Code};
        EXPECT_EQ(Posts.Take(), std::vector<TPosted>(2, Expected)) << C.Group << " " << C.Item;
    }
    // Beyond a page or the pages: nothing.
    WithoutProc.ClickButton(0, 57);
    WithoutProc.ClickButton(12, 0);
    WithProc.ClickButton(-1, 0);
    EXPECT_TRUE(Posts.Take().empty());
}

TEST_F(CoreSymbolPages, PickerChoosesThroughTheControl) {
    TFormVek4GetABCTextOfAttachExtend Form;
    EXPECT_EQ(Form.findChild<QTabWidget *>(QStringLiteral("pgcPages")), Form.pgcPages);
    TPostRecorder Posts;
    Form.pgcPages->Button(StaffPage, 0)->click();
    EXPECT_EQ(Form.ledFinalText->text(), QStringLiteral("\\xf600"));
    EXPECT_TRUE(Posts.Take().empty());
}
