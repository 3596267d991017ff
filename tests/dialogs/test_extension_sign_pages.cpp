// "选择扩展符号" page by page: the pages hold the signs of the extension-sign table in its order, and
// no button's picture is blank, so every sign the user can choose shows; a sign whose code point has no
// glyph draws the missing-glyph box.

#include "DialogTest.h"

#include "ExtensionSignTable.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "frmEditAttachExtend_GetABCText.h"

#include <QIcon>
#include <QImage>
#include <QTabWidget>
#include <QToolButton>

class ExtensionSignPages : public DialogTest {};

namespace {
int InkPixels(const QImage &APicture) {
    int Ink = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            Ink += qGray(APicture.pixel(x, y)) < 200;
    return Ink;
}
} // namespace

TEST_F(ExtensionSignPages, PagesFollowTheTable) {
    const std::vector<TrecExtensionSignRow> Rows = ExtensionSignTable_Read(QStringLiteral(VEKARN_EXTENSION_TABLE));
    ASSERT_EQ(Rows.size(), 936u) << VEKARN_EXTENSION_TABLE;
    size_t Row = 0;
    for (const TrecVek4ExtendSymbolGroup &G : ExtendSymbolGroups())
        for (char16_t Code : G.Unicodes) {
            ASSERT_LT(Row, Rows.size());
            EXPECT_EQ(Rows[Row].Code, Code) << Row;
            EXPECT_EQ(Rows[Row].Group, G.Caption) << Row;
            ++Row;
        }
    EXPECT_EQ(Row, Rows.size());
}

TEST_F(ExtensionSignPages, NoButtonPictureIsBlank) {
    TFormVek4GetABCTextOfAttachExtend Form;
    for (int32_t Page = 0; Page < Form.pgcPages->count(); ++Page) {
        TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
        Info.SetToDefaultForExternalUsage();
        Info.InitPageIndex = Page;
        Form.SetHMIFromInfo(Info); // fills the page
        for (char16_t Code : ExtendSymbolGroups()[size_t(Page)].Unicodes) {
            const QString Name = QStringLiteral("btnGlyph%1").arg(uint32_t(Code), 4, 16, QLatin1Char('0'));
            auto *Button = Form.findChild<QToolButton *>(Name);
            ASSERT_NE(Button, nullptr) << qPrintable(Name);
            EXPECT_GT(InkPixels(Button->icon().pixmap(Button->iconSize()).toImage()), 0) << qPrintable(Form.pgcPages->tabText(Page)) << " " << qPrintable(Name);
        }
    }
}

TEST_F(ExtensionSignPages, SignWithoutGlyphDrawsTheMissingGlyphBox) {
    // U+F0FF lies in a gap of the catalogue; an old document or a hand-written text may still name it
    QImage Picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::white);
    TrecVek4SymbolAttachExtend Rec;
    Rec.Initialize(0xF0FF, 1, 1, TVek4AttachmentsOcupyTypes());
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachExtend>(Picture, Rec, 0.9f, false);
    EXPECT_GT(InkPixels(Picture), 0);
    // an open box: the middle stays white
    EXPECT_GT(qGray(Picture.pixel(16, 16)), 200);
}
