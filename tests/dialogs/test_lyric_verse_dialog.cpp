// The verse editor: its text tools on lyrics pasted from elsewhere, and what OK reads back, refuses and
// warns about.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmEditLyricVerse.h"

class LyricVerseDialog : public DialogTest {};

TEST_F(LyricVerseDialog, TextToolsKeepLatinWordGapsAndWhatBracesHold) {
    struct TCase {
        const char *Name;
        QString (*Tool)(const QString &);
        const char *In, *Out;
    } const Cases[] = {
        {"blanks", [](const QString &T) { return LyricVerse_RemoveBlanks(T, false); },
         "  我 们 a b {你 好}　来", "我们a b {你 好}　来"},
        {"blanks and full-width spaces", [](const QString &T) { return LyricVerse_RemoveBlanks(T, true); },
         "我　 们", "我们"},
        {"punctuation", LyricVerse_AddPunctuation, "春天\r\n来了。\r\n", "春天，\r\n来了。\r\n"},
        {"controls", LyricVerse_RemoveControls, "{我_们}/[你] go/", "我们你go "},
        {"slashes", LyricVerse_RemoveSlashes, "我/们go/on", "我们go on"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(C.Tool(QString::fromUtf8(C.In)).toStdString(), C.Out);
    }
}

TEST_F(LyricVerseDialog, OKTidiesTheTextAndRefusesABlankOne) {
    TrecVek4FormInfo_EditLyricVerse Info;
    Info.Value.VertInfo.VerseNumber = 1;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加歌词段落"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnRemove")));
        EXPECT_EQ(D.Text(QStringLiteral("sedStartVerseNumber")), QStringLiteral("2"));
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral(" \n ")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n"
                                                           "如果您不想添加歌词段落，应当点击“取消”按钮。")});
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral("春 天 come on\n 来 了")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbLockVertLocate"), true));
        EXPECT_EQ(D.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("2.0"));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownVertLocation_Locked"), true));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.EditType, setAdd);
    EXPECT_EQ(Info.Value.ABCText_Lyrics.toStdString(), "春天come on\r\n来了");
    EXPECT_TRUE(Info.Value.VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(Info.Value.VertInfo.VertLocation_Locked, 1.5f);
    EXPECT_EQ(Info.Value.VertInfo.VerseNumber, 1);
}

TEST_F(LyricVerseDialog, AVerseCountKeptAboveOneIsWarnedAboutAndConfirmed) {
    TrecVek4FormInfo_EditLyricVerse Info;
    Info.EditType = setChange;
    Info.Value.ABCText_Lyrics = QStringLiteral("la li");
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.AnswerNextQuestion(false);
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedVerseCount"), 2));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.Value.VertInfo.VerseCount, 2);
    // The delete button confirms with setRemove.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressRemove(); });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.EditType, setRemove);
}
