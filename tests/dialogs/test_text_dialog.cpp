// The standard-text editor: the text is shown as typed and stored escaped, the menu's texts and codes go
// where they should, several pasted lines become one text with "\n" breaks, and the wrap breaks a text that
// is too wide without ever splitting a brace element or running on for ever.

#include "DialogTest.h"

#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4EditText.h"

#include <QClipboard>
#include <QGuiApplication>

class TextDialog : public DialogTest {
protected:
    static TrecVek4FormInfo_EditText Text(const QString &AText_ABC,
                                          TVek4SymbolEditType AEditType = setChange) {
        TrecVek4FormInfo_EditText I;
        I.SetToDefault();
        I.EditType = AEditType;
        I.Text_ABC = AText_ABC;
        return I;
    }
};

TEST_F(TextDialog, TheTextIsShownAsTypedAndStoredEscaped) {
    TrecVek4FormInfo_EditText Info = Text(QStringLiteral("a\\sb\\x0022c\\nd"));
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改标准文字"));
        EXPECT_EQ(D.Text(QStringLiteral("btnedText")), QStringLiteral("a b\"c\\nd"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditText>(Info));
    EXPECT_EQ(Info.Text_ABC, QStringLiteral("a\\sb\\x0022c\\nd"));

    Info = Text(QString(), setAdd);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("插入标准文字"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnRemove")));
        D.SetText(QStringLiteral("btnedText"), QStringLiteral("x \"y\""));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditText>(Info));
    EXPECT_EQ(Info.Text_ABC, QStringLiteral("x\\s\\x0022y\\x0022"));
    EXPECT_EQ(Info.EditType, setAdd);

    Info = Text(QStringLiteral("x"), setRemove);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("删除标准文字"));
        EXPECT_TRUE(D.Enabled(QStringLiteral("btnRemove")));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditText>(Info));
    EXPECT_EQ(Info.Text_ABC, QStringLiteral("x"));
}

TEST_F(TextDialog, MenuTextsReplaceInsertionsGoToTheCaretAndLineBreaksComeAndGo) {
    TVek4FormEditText Form;
    HMI_FillDialog(Form, Text(QStringLiteral("ab")));
    TVek4DialogDriver D(Form);
    const QString Edit = QStringLiteral("btnedText");
    D.ChooseMenuItem(Edit, 6);
    EXPECT_EQ(D.Text(Edit), QStringLiteral("{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g} )"));
    Form.btnedText->setText(QStringLiteral("ab"));
    Form.btnedText->setCursorPosition(1);
    D.ChooseMenuItem(Edit, 20); // 长休止
    EXPECT_EQ(D.Text(Edit), QStringLiteral("a{ims:0,25.0,4}b"));
    D.PressKey(Qt::Key_F2, Qt::NoModifier, Edit);
    EXPECT_EQ(D.Text(Edit), QStringLiteral("a{ims:0,25.0,4}\\nb"));
    D.PressKey(Qt::Key_F3, Qt::NoModifier, Edit);
    EXPECT_EQ(D.Text(Edit), QStringLiteral("a{ims:0,25.0,4}b"));
    EXPECT_FALSE(Form.LastPreviewFailed());
}

TEST_F(TextDialog, PastedLinesBecomeOneTextWithBreaks) {
    TVek4FormEditText Form;
    HMI_FillDialog(Form, Text(QStringLiteral("old")));
    QGuiApplication::clipboard()->setText(QStringLiteral("一\r\n二\n三"));
    TVek4DialogDriver D(Form);
    D.PressKey(Qt::Key_F5);
    EXPECT_EQ(Form.btnedText->text(), QStringLiteral("一\\n二\\n三"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("一\\n二\\n三"));
}

TEST_F(TextDialog, TheWrapBreaksBeforeTheEdgeAndAlwaysEnds) {
    // One millimetre a character.
    const TVek4FormEditText::TTextWidth Mono = [](const QString &AText) { return double(AText.size()); };
    const struct {
        const char16_t *Text;
        double Right;
        const char16_t *Expected;
    } Cases[] = {
        {u"abc", 5, u"abc"},                    // fits
        {u"abcdefgh", 4, u"abc\\ndef\\ngh"},    // the crossing character takes the last fitting one
        {u"abcdef", 1, u"abcdef"},              // one character fits: left as it is
        {u"ab{5d}cd", 4, u"ab\\n{5d}cd"},       // the element moves whole, then nothing more fits
        {u"abc\\x0022d", 5, u"abc\\n\\x0022d"}, // so does an escape
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Text).toStdString());
        EXPECT_EQ(TVek4FormEditText::WrapText(QString::fromUtf16(C.Text), 0, C.Right, Mono),
                  QString::fromUtf16(C.Expected));
    }
    // The real measure: the quoted text as a voice.
    EXPECT_GT(TVek4FormEditText::MeasureText(QStringLiteral("一二三")), 0);
}
