// The verse editor: its text tools on lyrics pasted from elsewhere, the clipboard, the font, zoom and
// enlarge keys, the one-based values on screen with the lock following the start verse, and what OK reads
// back, refuses and warns about.

#include "DialogTest.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmEditLyricVerse.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

// Tests the verse editor in three ways. The text functions are called directly; the key tests fill
// a form with HMI_FillDialog and send keys to its memo through a driver; the OK and delete tests
// go through ShowDialog_EditLyricVerse with a script stored just before the call. Inside a script
// the checks concern the open dialog and its messages, and after the call they concern the record,
// whose EditType also tells whether to add, change or remove.
class LyricVerseDialog : public DialogTest {};

TEST_F(LyricVerseDialog, TextToolsKeepLatinWordGapsAndWhatBracesHold) {
    struct TCase {
        const char *Name;
        // This is a plain function pointer, so a lambda placed here may not capture anything. The
        // lambdas fix the second argument of LyricVerse_RemoveBlanks, which lets it share the
        // table with the one-argument tools.
        QString (*Tool)(const QString &);
        const char *In, *Out;
    } const Cases[] = {
        {"blanks", [](const QString &T) { return LyricVerse_RemoveBlanks(T, false); },
         "  我 们 a b {你 好}　来", "我们a b {你 好}　来"},
        {"blanks and full-width spaces", [](const QString &T) { return LyricVerse_RemoveBlanks(T, true); },
         "我　 们", "我们"},
        {"blank runs and tabs", [](const QString &T) { return LyricVerse_RemoveBlanks(T, false); },
         "\t 春  \t天 to  go", "春天to go"},
        {"punctuation", LyricVerse_AddPunctuation, "春天\r\n来了。\r\n", "春天，\r\n来了。\r\n"},
        {"controls", LyricVerse_RemoveControls, "{我_们}/[你] go/", "我们你go "},
        {"slashes", LyricVerse_RemoveSlashes, "我/们go/on", "我们go on"},
    };
    // In the first row the blanks next to Chinese characters go, the one between a and b stays,
    // and the braces keep theirs. The full-width space stays too, because the flag is false. In
    // the third row the double blank between "to" and "go" shrinks to one.
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(C.Tool(QString::fromUtf8(C.In)).toStdString(), C.Out);
    }
    // Blanks are removed until a pass removes none: a second run finds nothing left to take.
    for (const char *In : {"  我 们 a  b {你 好}", "\t 春  \t天 to  go", " 　 我"}) {
        const QString Once = LyricVerse_RemoveBlanks(QString::fromUtf8(In), true);
        EXPECT_EQ(LyricVerse_RemoveBlanks(Once, true), Once) << In;
    }
}

TEST_F(LyricVerseDialog, ScreenValuesAreOneBasedAndTheLockFollowsTheStartVerse) {
    TrecVek4FormInfo_EditLyricVerse Info;
    // setChange selects the title for changing and, further down, the message that points to the
    // delete button.
    Info.EditType = setChange;
    Info.Value.ABCText_Lyrics = QStringLiteral("la");
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改歌词段落"));
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedHorzLocation_MeasurePos"), 3));
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedHorzLocation_NotePos"), 2));
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedStartVerseNumber"), 2));
        // The line field stays disabled until the lock box is checked.
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledVertLocation_Locked")));
        // Locking puts the line at the start verse; a new start verse unlocks it again.
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbLockVertLocate"), true));
        EXPECT_TRUE(D.Enabled(QStringLiteral("ledVertLocation_Locked")));
        EXPECT_EQ(D.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("2.0"));
        // The field follows the start verse to 3.0 even though the lock is dropped, so a later
        // lock starts from the right line.
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedStartVerseNumber"), 3));
        EXPECT_FALSE(D.Checked(QStringLiteral("cbLockVertLocate")));
        EXPECT_EQ(D.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("3.0"));
        // Going back to verse 2 and locking again restores the state that the final checks on the
        // record expect.
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedStartVerseNumber"), 2));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbLockVertLocate"), true));
        // A locked line that is not a number is refused; a blank text, with the change message.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledVertLocation_Locked"), QStringLiteral("abc")));
        D.PressOK();
        // A refused OK leaves the dialog open, so the same script can correct the field and try
        // again.
        EXPECT_TRUE(D.IsOpen());
        EXPECT_TRUE(D.SetText(QStringLiteral("ledVertLocation_Locked"), QStringLiteral("2.0")));
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral(" ")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        // The driver collects messages in order: the first comes from "abc" in the line field, the
        // second from the blank lyrics. The number had to be repaired first for the second refusal
        // to be reached on its own.
        EXPECT_EQ(D.Messages(), (QStringList{QStringLiteral("存在非法数值！"),
                                             QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n"
                                                            "如果您想删除歌词段落，应当点击“删除”按钮。")}));
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral("la li")));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.EditType, setChange);
    // The record counts from zero: measure 3 on screen is stored as 2, and note 2 as 1.
    EXPECT_EQ(Info.Value.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 2);
    EXPECT_EQ(Info.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 1);
    EXPECT_EQ(Info.Value.VertInfo.VerseNumber, 1);
    EXPECT_TRUE(Info.Value.VertInfo.bLockVertLocation);
    // The locked line is shifted by one like the verse number, so 2.0 on screen is stored as 1.0.
    EXPECT_FLOAT_EQ(Info.Value.VertInfo.VertLocation_Locked, 1.0f);
}

TEST_F(LyricVerseDialog, PasteAndCopyGoThroughTheClipboard) {
    TVek4FormEditLyricVerse Form;
    // The form is filled but not run modally, so the test can send keys and look at the clipboard
    // between them.
    HMI_FillDialog(Form, TrecVek4FormInfo_EditLyricVerse());
    TVek4DialogDriver D(Form);
    const QString Memo = QStringLiteral("memLyricsABCText");
    QClipboard *Clipboard = QGuiApplication::clipboard();
    // F4 pastes all: blanks removed, punctuation added, and the clipboard keeps what was pasted.
    Clipboard->setText(QStringLiteral("春 天\n来了。"));
    // The third argument names the control that gets the key. The first line gains a comma because
    // it ends without punctuation; the second already ends with a full stop and stays as it is.
    D.PressKey(Qt::Key_F4, Qt::NoModifier, Memo);
    EXPECT_EQ(D.Text(Memo), QStringLiteral("春天，\n来了。"));
    EXPECT_EQ(Clipboard->text(), QStringLiteral("春天，\n来了。"));
    // Nothing on the clipboard: nothing changes.
    Clipboard->clear();
    D.PressKey(Qt::Key_F4, Qt::NoModifier, Memo);
    EXPECT_EQ(D.Text(Memo), QStringLiteral("春天，\n来了。"));
    // F9 copies the bare words.
    D.SetText(Memo, QStringLiteral("{春_天}/ la/ li"));
    // Braces, underscore and slashes go first in effect: the blank after the Chinese word is
    // dropped as well, while the one between "la" and "li" remains as a word gap.
    D.PressKey(Qt::Key_F9, Qt::NoModifier, Memo);
    EXPECT_EQ(Clipboard->text(), QStringLiteral("春天la li"));
}

TEST_F(LyricVerseDialog, FontZoomAndEnlargeKeys) {
    TVek4FormEditLyricVerse Form;
    HMI_FillDialog(Form, TrecVek4FormInfo_EditLyricVerse());
    TVek4DialogDriver D(Form);
    const QString Memo = QStringLiteral("memLyricsABCText");
    // The sizes below are fixed numbers derived from this one, 20 doubled to 40, so the test stops
    // here if the start size differs.
    ASSERT_EQ(Form.memLyricsABCText->font().pixelSize(), 20);
    // F6 doubles the text; F5 then takes the document's lyric font, doubled, and gives "Tahoma" back.
    D.PressKey(Qt::Key_F6, Qt::NoModifier, Memo);
    EXPECT_TRUE(Form.IsLyricZoomedIn());
    EXPECT_TRUE(Form.miZoomInLyric->isChecked());
    EXPECT_EQ(Form.memLyricsABCText->font().pixelSize(), 40);
    D.PressKey(Qt::Key_F5, Qt::NoModifier, Memo);
    const QFont Lyric = Font_GetVCLFont(fuLyric);
    EXPECT_EQ(Form.memLyricsABCText->font().family(), Lyric.family());
    // The lyric font is measured in points and the Tahoma font in pixels. A QFont holds one of the
    // two sizes, so the checks switch units along with the font.
    EXPECT_DOUBLE_EQ(Form.memLyricsABCText->font().pointSizeF(), Lyric.pointSizeF() * 2);
    D.PressKey(Qt::Key_F5, Qt::NoModifier, Memo);
    EXPECT_EQ(Form.memLyricsABCText->font().family(), QStringLiteral("Tahoma"));
    // Font choice and zoom are independent: returning to Tahoma keeps the doubled size until F6 is
    // pressed again.
    EXPECT_EQ(Form.memLyricsABCText->font().pixelSize(), 40);
    D.PressKey(Qt::Key_F6, Qt::NoModifier, Memo);
    EXPECT_EQ(Form.memLyricsABCText->font().pixelSize(), 20);
    // F12 moves the text box down by the start row's distance and grows the window by as much; again, back.
    Form.show();
    // Activating the layout places the controls at once. Without it the height and text position
    // taken next could be those from before the layout ran.
    Form.layout()->activate();
    const int32_t Height = Form.height();
    // The position is mapped to the window, so it holds even if the memo sits inside another
    // container.
    const int32_t TextTop = Form.memLyricsABCText->mapTo(&Form, QPoint()).y();
    D.PressKey(Qt::Key_F12, Qt::NoModifier, Memo);
    EXPECT_TRUE(Form.IsEnlarged());
    EXPECT_EQ(Form.btnEnlarge->text(), QStringLiteral("折叠<<"));
    // Window and text box must move by the same DeltaY; if they differed, the memo would change
    // its height or be pushed out of place.
    EXPECT_EQ(Form.height(), Height + Form.DeltaY());
    EXPECT_EQ(Form.memLyricsABCText->mapTo(&Form, QPoint()).y(), TextTop + Form.DeltaY());
    D.PressKey(Qt::Key_F12, Qt::NoModifier, Memo);
    EXPECT_EQ(Form.height(), Height);
    EXPECT_EQ(Form.btnEnlarge->text(), QStringLiteral("展开>>"));
    // Plain Enter is a new line of the memo; Esc with a modifier cancels.
    D.PressKey(Qt::Key_Return, Qt::NoModifier, Memo);
    EXPECT_TRUE(D.IsOpen());
    D.PressKey(Qt::Key_Escape, Qt::ShiftModifier, Memo);
    EXPECT_EQ(D.Result(), mrCancel);
}

TEST_F(LyricVerseDialog, OKTidiesTheTextAndRefusesABlankOne) {
    TrecVek4FormInfo_EditLyricVerse Info;
    // Verse 1 in the record appears as 2 on screen, and locking then puts the line at 2.0.
    Info.Value.VertInfo.VerseNumber = 1;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加歌词段落"));
        // EditType was left at its default, which opens the dialog for adding, and there is
        // nothing to delete yet.
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnRemove")));
        EXPECT_EQ(D.Text(QStringLiteral("sedStartVerseNumber")), QStringLiteral("2"));
        // Blanks and line breaks alone count as empty lyrics.
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral(" \n ")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n"
                                                           "如果您不想添加歌词段落，应当点击“取消”按钮。")});
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral("春 天 come on\n 来 了")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbLockVertLocate"), true));
        EXPECT_EQ(D.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("2.0"));
        // One step up adds 0.5, from 2.0 to 2.5 on screen, which the record stores as 1.5.
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownVertLocation_Locked"), true));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.EditType, setAdd);
    // OK applies the blank removal by itself and joins lines with "\r\n", although the text was
    // set with a bare "\n". The gap in "come on" survives.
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
        // The answer has to be stored before OK is pressed, because the question comes up while OK
        // is being handled. Answering no still confirms the dialog, and the count of 2 is kept.
        D.AnswerNextQuestion(false);
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedVerseCount"), 2));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.Value.VertInfo.VerseCount, 2);
    // The delete button confirms with setRemove.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressRemove(); });
    // The record confirmed above is used again; removal is reported through EditType, with the
    // call returning true as for OK.
    ASSERT_TRUE(ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0), nullptr));
    EXPECT_EQ(Info.EditType, setRemove);
}
