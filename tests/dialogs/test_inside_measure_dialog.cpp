// "转换成小节内部符号": the type chosen and the count of measures come back as the record's type and
// decimal text; a count that is no whole number opens as 4. The preview draws the sign.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4AddInsideMeasureSymbol.h"

#include <QSpinBox>

namespace {
bool HasInk(const QImage &AImage) {
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) return true;
    return false;
}
} // namespace

class InsideMeasureDialog : public DialogTest {};

TEST_F(InsideMeasureDialog, TypeAndCountComeBackAsTheRecord) {
    struct TCase {
        const char *Opened;
        int32_t ShownCount;
    } Cases[] = {{"", 4}, {"x7", 4}, {"12", 12}};
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Opened);
        TrecVek4FormInfo_AddInsideMeasureSymbol Info;
        Info.AText = QLatin1String(C.Opened);
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TVek4FormAddInsideMeasureSymbol &>(D.Dialog());
            EXPECT_EQ(D.Index(QStringLiteral("rdgSelectType")), 0);
            EXPECT_EQ(Form.sedCount->value(), C.ShownCount);
            EXPECT_TRUE(HasInk(Form.imgPreview->Bitmap()));
            D.SetIndex(QStringLiteral("rdgSelectType"), 2);
            D.SetValue(QStringLiteral("sedCount"), 3);
            D.PressOK();
        });
        ASSERT_TRUE(HMI_RunDialog<TVek4FormAddInsideMeasureSymbol>(Info, nullptr));
        EXPECT_EQ(Info.AType, 2);
        EXPECT_EQ(Info.AText, QStringLiteral("3"));
    }
    TrecVek4FormInfo_AddInsideMeasureSymbol Defaults;
    Defaults.AText = QStringLiteral("4");
    EXPECT_EQ(Defaults.ToABCText(), QStringLiteral("{ims:0,20.0,4}"));
}
