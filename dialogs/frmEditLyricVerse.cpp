/*
 * Edits a whole verse of lyrics: where it starts, its number and line, its font and its text. The
 * text tools at the top are plain functions from string to string; menu items and keys reach them
 * through the same form methods or closures, which put the result into the memo. SetHMIFromInfo
 * and GetInfoFromHMI convert between the record, which counts from 0 and separates lines with CR
 * LF, and the controls, which count from 1 and use LF. The preview is built from GetInfoFromHMI
 * and thus shows what would be handed back, provided a model has been set. The functions at the
 * end run the dialog and describe it for registration.
 */
#include "frmEditLyricVerse.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachRecords.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------------
// The text tools

namespace {
// Leaves out CR and LF, so removing blanks never joins lines. The full-width space is not included
// either; LyricVerse_RemoveBlanks deals with it separately.
bool IsBlankChar(QChar C) {
    const char16_t U = C.unicode();
    return (U <= 32 && U != u'\r' && U != u'\n') || U == 0x00A0 || U == 0x0085;
}
// The same set plus the line ends. It is used to look at the character on the left, so blanks at
// the start of a line count as following a space and go.
bool IsSpaceChar(QChar C) {
    const char16_t U = C.unicode();
    return U <= 32 || U == 0x00A0 || U == 0x0085;
}
// A wide test by code unit: it also covers the full-width space, full-width punctuation and the
// halves of surrogate pairs.
bool IsCJKChar(QChar C) {
    return C.unicode() > 0x2FFF;
}
// The nearest brace to the left of APos is an opening one.
bool InsideBraces(const QString &AText, qsizetype APos) {
    // In "{a b} c" the blank at 2 meets the opening brace first and is inside; the blank at 5
    // meets the closing brace at 4 and is outside. Text without a brace to the left is outside.
    for (qsizetype i = APos - 1; i >= 0; --i) {
        if (AText[i] == u'{') return true;
        if (AText[i] == u'}') return false;
    }
    return false;
}
// Letters of words that need a space between them: ASCII letters, apostrophe and underscore, and
// the range up to U+04FF, which takes in accented Latin, Greek and Cyrillic. Digits do not count.
bool IsWordChar(QChar C) {
    const char16_t U = C.unicode();
    return (U >= u'a' && U <= u'z') || (U >= u'A' && U <= u'Z') || U == u'\'' || U == u'_' ||
           (U >= 128 && U <= 1279);
}
} // namespace

// Drops a blank that follows a CJK character or another space, and keeps one after other
// characters, where it separates words: "我 你  love me" becomes "我你love me". Blanks inside braces
// are kept, except at the very start of the text.
QString LyricVerse_RemoveBlanks(const QString &AText, bool bFullWidth) {
    QString T = AText;
    // Goes everywhere, inside braces too. When full-width spaces stay, they count as CJK
    // characters below, so an ordinary blank after one is removed.
    if (bFullWidth) T.remove(QChar(0x3000));
    // Passes repeat until one removes nothing, so running the function on its own result changes
    // nothing more.
    for (bool bDeleted = true; bDeleted;) {
        bDeleted = false;
        // The start of the text needs its own step, because the loop below looks at a left
        // neighbour and therefore stops at index 1.
        qsizetype Lead = 0;
        while (Lead < T.size() && IsBlankChar(T[Lead]))
            ++Lead;
        if (Lead > 0) T.remove(0, Lead), bDeleted = true;
        // From right to left, so a removal does not shift the positions still to be visited.
        for (qsizetype i = T.size() - 1; i >= 1; --i)
            if (IsBlankChar(T[i]) && (IsCJKChar(T[i - 1]) || IsSpaceChar(T[i - 1])) && !InsideBraces(T, i)) {
                T.remove(i, 1);
                bDeleted = true;
            }
    }
    return T;
}

// Ends each line that has text, but no sentence punctuation at its end, with a full-width comma.
// Empty lines stay empty.
QString LyricVerse_AddPunctuation(const QString &AText) {
    QStringList Lines = AText.split(u'\n');
    for (QString &L : Lines) {
        // A CR left over from a CR LF pair is set aside, so the comma lands before it: "春眠\r\n不觉"
        // becomes "春眠，\r\n不觉，".
        const bool bCR = L.endsWith(u'\r');
        if (bCR) L.chop(1);
        if (!L.isEmpty() && !ABC_IsSentencePunctuation(L.back())) L += QChar(0xFF0C);
        if (bCR) L += u'\r';
    }
    return Lines.join(u'\n');
}

QString LyricVerse_RemoveControls(const QString &AText) {
    QString T = AText;
    // These marks stand within or directly at a syllable and vanish without a gap.
    T.remove(u'_').remove(u'[').remove(u']');
    // These separate syllables, so they turn into spaces and keep Latin words apart: "love/me"
    // becomes "love me". The final blank removal takes the spaces after Chinese characters out
    // again, so "{(女)[我]}们" ends as "(女)我们". With the braces gone, no blank is protected there.
    T.replace(u'{', u' ').replace(u'}', u' ').replace(u'/', u' ');
    return LyricVerse_RemoveBlanks(T, true);
}

// A slash right after a word letter becomes a space, any other disappears: "love/me" gives "love
// me" and "我//你" gives "我你". Blanks are cleaned first, so "我 /你" is treated like "我/你".
QString LyricVerse_RemoveSlashes(const QString &AText) {
    const QString T = LyricVerse_RemoveBlanks(AText, true);
    QString R;
    for (qsizetype i = 0; i < T.size(); ++i) {
        if (T[i] != u'/') {
            R += T[i];
        } else if (i > 0 && IsWordChar(T[i - 1])) {
            R += u' ';
        }
    }
    return R;
}

// ---------------------------------------------------------------------------------------------------
// The form

namespace {
const char *const SampleVerse =
    "跑马溜溜的山上，\r\n一朵溜溜的云哟。\r\n端端溜溜的照在，\r\n康定溜溜的城哟。\r\n"
    "月亮弯弯，\r\n康定溜溜的城哟。";
const char *const FontMessage =
    "在菜单“编辑-->设置文本字体”当中，可以设置歌词字体和大小. 相应的快捷键是Ctrl+F5.";
} // namespace

TVek4FormEditLyricVerse::TVek4FormEditLyricVerse() {
    setObjectName(QStringLiteral("TVek4FormEditLyricVerse"));
    // Check_Main looks for "添加" in the window title to choose its message, so the first caption
    // must keep that word and the others must not contain it.
    SetEditCaptions(QStringLiteral("添加歌词段落"), QStringLiteral("修改歌词段落"),
                    QStringLiteral("删除歌词段落"));
    SetOKNeedsCtrlEnter(true);
    // Keeps the parts of the extra data that have no control of their own. The defaults make
    // GetInfoFromHMI usable before a record has been filled in.
    FExtraData.SetToDefault();

    auto *gbStart = new QGroupBox(QStringLiteral("起始位置"), this);
    gbStart->setObjectName(QStringLiteral("gbHorzLocation"));
    sedHorzLocation_MeasurePos =
        HMI_CreateSpinEdit(gbStart, QStringLiteral("sedHorzLocation_MeasurePos"), 1, 9999);
    sedHorzLocation_NotePos = HMI_CreateSpinEdit(gbStart, QStringLiteral("sedHorzLocation_NotePos"), 1, 9999);
    auto *StartRow = new QHBoxLayout(gbStart);
    StartRow->addWidget(HMI_CreateLabel(gbStart, QStringLiteral("第")));
    StartRow->addWidget(sedHorzLocation_MeasurePos);
    StartRow->addWidget(HMI_CreateLabel(gbStart, QStringLiteral("小节，第")));
    StartRow->addWidget(sedHorzLocation_NotePos);
    StartRow->addWidget(HMI_CreateLabel(gbStart, QStringLiteral("个音符")));

    auto *gbNumber = new QGroupBox(QStringLiteral("段号"), this);
    sedStartVerseNumber = HMI_CreateSpinEdit(gbNumber, QStringLiteral("sedStartVerseNumber"), 1, 99);
    sedVerseCount = HMI_CreateSpinEdit(gbNumber, QStringLiteral("sedVerseCount"), 1, 9);
    cbShowVerseNumber =
        HMI_CreateCheckBox(gbNumber, QStringLiteral("cbShowVerseNumber"), QStringLiteral("显示段号"));
    auto *NumberGrid = new QGridLayout(gbNumber);
    NumberGrid->addWidget(HMI_CreateLabel(gbNumber, QStringLiteral("起始段号：")), 0, 0);
    NumberGrid->addWidget(sedStartVerseNumber, 0, 1);
    NumberGrid->addWidget(HMI_CreateLabel(gbNumber, QStringLiteral("段落数量：")), 1, 0);
    NumberGrid->addWidget(sedVerseCount, 1, 1);
    NumberGrid->addWidget(cbShowVerseNumber, 2, 0, 1, 2);

    auto *gbVert = new QGroupBox(QStringLiteral("垂直定位"), this);
    cbLockVertLocate = HMI_CreateCheckBox(gbVert, QStringLiteral("cbLockVertLocate"), QStringLiteral("锁定"));
    ledVertLocation_Locked =
        new TVek4HMILabeledEdit(gbVert, QStringLiteral("ledVertLocation_Locked"), QStringLiteral("位置："));
    UpDownVertLocation_Locked = new TVek4HMIUpDown(gbVert, QStringLiteral("UpDownVertLocation_Locked"));
    UpDownVertLocation_Locked->OnClick = CheckedStep(ledVertLocation_Locked, 1, 0.5, -99, 99);
    AddNumericEdit(ledVertLocation_Locked);
    auto *VertGrid = new QGridLayout(gbVert);
    VertGrid->addWidget(cbLockVertLocate, 0, 0, 1, 3);
    VertGrid->addWidget(ledVertLocation_Locked->EditLabel(), 1, 0);
    VertGrid->addWidget(ledVertLocation_Locked, 1, 1);
    VertGrid->addWidget(UpDownVertLocation_Locked, 1, 2);

    auto *gbHorz = new QGroupBox(QStringLiteral("水平定位"), this);
    cbAutoRightLocate = HMI_CreateCheckBox(gbHorz, QStringLiteral("cbAutoRightLocate"),
                                           QStringLiteral("自动歌词对位(自动跳过连线、休止符、伴奏)(&A)"));
    cbOcupy = HMI_CreateCheckBox(gbHorz, QStringLiteral("cbOcupy"), QStringLiteral("水平占位(歌词避让)"));
    auto *HorzColumn = new QVBoxLayout(gbHorz);
    HorzColumn->addWidget(cbAutoRightLocate);
    HorzColumn->addWidget(cbOcupy);

    auto *gbText = new QGroupBox(QStringLiteral("本段歌词"), this);
    memLyricsABCText = new QPlainTextEdit(gbText);
    memLyricsABCText->setObjectName(QStringLiteral("memLyricsABCText"));
    memLyricsABCText->setPlaceholderText(QStringLiteral("请在这里输入本段歌词。"));
    memLyricsABCText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // SwitchMemoFont recognises this font by its family name and restores it at this size, doubled
    // when zoomed, so the name and the 20 belong together with the values there.
    QFont MemoFont(QStringLiteral("Tahoma"));
    MemoFont.setPixelSize(20);
    memLyricsABCText->setFont(MemoFont);

    // The two pop-ups of the text box. The process menu shows each tool's key; the keys themselves are the
    // form's (below), so that they act whether the menu is open or not.
    PopupMenu_ProcessLyric = new QMenu(this);
    const auto Item = [this](const char *ACaption, const QKeySequence &AKey, std::function<void()> AAction) {
        QAction *A = PopupMenu_ProcessLyric->addAction(QString::fromUtf8(ACaption));
        A->setShortcut(AKey);
        // Limits the action's own shortcut to focus on its widget. The default, window-wide
        // context would compete with the form's key of the same combination.
        A->setShortcutContext(Qt::WidgetShortcut);
        connect(A, &QAction::triggered, this, std::move(AAction));
        return A;
    };
    // Kept in a variable because the menu item and the key share it, as with the next two.
    const auto RemoveControls = [this] {
        SetMemoText(LyricVerse_RemoveControls(memLyricsABCText->toPlainText()));
        // The slashes that placed syllables by hand are gone, so automatic placement takes over.
        // Removing blanks leaves the slashes in and does not touch this box.
        cbAutoRightLocate->setChecked(true);
    };
    const auto RemoveSlashes = [this] {
        SetMemoText(LyricVerse_RemoveSlashes(memLyricsABCText->toPlainText()));
        cbAutoRightLocate->setChecked(true);
    };
    const auto RemoveBlanks = [this] {
        SetMemoText(LyricVerse_RemoveBlanks(memLyricsABCText->toPlainText(), true));
    };
    const QKeySequence None;
    Item("歌词填写示范", None, [this] { FillSample(); });
    Item("去除所有控制符(提取歌词)", Qt::Key_F1, RemoveControls);
    Item("去除定位符(斜杠)", Qt::CTRL | Qt::Key_F1, RemoveSlashes);
    Item("去除空白", Qt::ALT | Qt::Key_F1, RemoveBlanks);
    Item("选区两端添加大括号  ({和})", Qt::Key_F3,
         [this] { EncloseSelection(QStringLiteral("{"), QStringLiteral("}")); });
    Item("选区两端添加大中括号  ({[和]})", Qt::CTRL | Qt::Key_F3,
         [this] { EncloseSelection(QStringLiteral("{["), QStringLiteral("]}")); });
    Item("选区两端添加中括号  ([和])", Qt::SHIFT | Qt::Key_F3,
         [this] { EncloseSelection(QStringLiteral("["), QStringLiteral("]")); });
    Item("复制全部  (去除所有控制符)", Qt::Key_F9, [this] { CopyWords(false); });
    Item("复制选区  (去除所有控制符)", Qt::SHIFT | Qt::Key_F9, [this] { CopyWords(true); });
    Item("粘贴全部  (去除空白并添加标点)", Qt::Key_F4, [this] { PasteWords(false); });
    Item("粘贴选区  (去除空白并添加标点)", Qt::SHIFT | Qt::Key_F4, [this] { PasteWords(true); });
    Item("切换实际字体和缺省字体", Qt::Key_F5, [this] { SwitchMemoFont(); });
    miZoomInLyric = Item("放大歌词显示", Qt::Key_F6, [this] { ZoomLyric(); });
    miZoomInLyric->setCheckable(true);
    Item("修改歌词字体和大小", None, [this] { ShowMessage(QString::fromUtf8(FontMessage)); });
    PopupMenu_LyricFont = new QMenu(this);
    // Exclusive by default in Qt: ticking one font clears the others.
    auto *FontGroup = new QActionGroup(this);
    const auto FontItem = [&](const char *ACaption) {
        QAction *A = PopupMenu_LyricFont->addAction(QString::fromUtf8(ACaption));
        A->setCheckable(true);
        FontGroup->addAction(A);
        // toggled also reacts to setChecked, so a choice made by code redraws like one made by the
        // user.
        connect(A, &QAction::toggled, this, [this] { RedrawPreview(); });
        return A;
    };
    miSetLyricFont_Lyric = FontItem("歌词 (默认)");
    miSetLyricFont_LyricExtra1 = FontItem("歌词附加1");
    miSetLyricFont_LyricExtra2 = FontItem("歌词附加2");
    PopupMenu_LyricFont->addSeparator();
    connect(PopupMenu_LyricFont->addAction(QStringLiteral("设置字体……")), &QAction::triggered, this,
            [this] { ShowMessage(QString::fromUtf8(FontMessage)); });
    auto *btnProcess = new QToolButton(gbText);
    btnProcess->setObjectName(QStringLiteral("btnProcessLyric"));
    btnProcess->setText(QStringLiteral("处理歌词"));
    connect(btnProcess, &QToolButton::clicked, this, [this, btnProcess] {
        PopupMenu_ProcessLyric->popup(btnProcess->mapToGlobal(btnProcess->rect().bottomLeft()));
    });
    auto *btnFont = new QToolButton(gbText);
    btnFont->setObjectName(QStringLiteral("btnLyricFont"));
    btnFont->setText(QStringLiteral("歌词字体"));
    connect(btnFont, &QToolButton::clicked, this, [this, btnFont] {
        PopupMenu_LyricFont->popup(btnFont->mapToGlobal(btnFont->rect().bottomLeft()));
    });
    auto *TextTools = new QHBoxLayout;
    TextTools->addWidget(btnProcess);
    TextTools->addWidget(btnFont);
    TextTools->addStretch();
    auto *TextColumn = new QVBoxLayout(gbText);
    TextColumn->addLayout(TextTools);
    TextColumn->addWidget(memLyricsABCText);

    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(640, 150));

    // Value changes redraw the preview; the lock and the verse number keep the locked line in step.
    connect(cbLockVertLocate, &QCheckBox::toggled, this, [this](bool bOn) {
        ledVertLocation_Locked->setEnabled(bOn);
        UpDownVertLocation_Locked->setEnabled(bOn);
        ledVertLocation_Locked->setText(FloatToFixedText(sedStartVerseNumber->value(), 1));
        RedrawPreview();
    });
    connect(sedStartVerseNumber, &QSpinBox::valueChanged, this, [this](int AValue) {
        {
            // The lock's own handler would do the same work and redraw an extra time. With it
            // silenced, the enabled states and the text have to be set by hand below.
            const QSignalBlocker Blocker(cbLockVertLocate);
            cbLockVertLocate->setChecked(false);
        }
        ledVertLocation_Locked->setEnabled(false);
        UpDownVertLocation_Locked->setEnabled(false);
        ledVertLocation_Locked->setText(FloatToFixedText(AValue, 1));
        RedrawPreview();
    });
    connect(sedVerseCount, &QSpinBox::valueChanged, this, [this](int AValue) {
        // The question asks whether to give the change up, so yes is the answer that restores 1.
        // The blocker keeps that reset from entering this handler again; a count of 1 is never
        // questioned.
        if (AValue > 1 &&
            AskYesNo(QStringLiteral("您正在试图修改“段落数量”参数到一个不为1的数值！\r\n"
                                    "此参数绝大多数时候都应当等于1。其余数值仅用于特殊场合！\r\n"
                                    "如果您不十分清楚此参数的含义，应放弃修改.\r\n"
                                    "是否放弃修改？(建议选择“是”)"),
                     QStringLiteral("警告！"))) {
            const QSignalBlocker Blocker(sedVerseCount);
            sedVerseCount->setValue(1);
        }
        RedrawPreview();
    });
    for (QSpinBox *S : {sedHorzLocation_MeasurePos, sedHorzLocation_NotePos})
        connect(S, &QSpinBox::valueChanged, this, [this] { RedrawPreview(); });
    for (QCheckBox *C : {cbShowVerseNumber, cbAutoRightLocate, cbOcupy})
        connect(C, &QCheckBox::toggled, this, [this] { RedrawPreview(); });
    connect(ledVertLocation_Locked, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    connect(memLyricsABCText, &QPlainTextEdit::textChanged, this, [this] { RedrawPreview(); });

    // The keys of the text tools.
    AddKey(Qt::Key_F1, Qt::NoModifier, RemoveControls);
    AddKey(Qt::Key_F1, Qt::ShiftModifier, [this] { ShowHelp(); });
    AddKey(Qt::Key_F1, Qt::ControlModifier, RemoveSlashes);
    AddKey(Qt::Key_F1, Qt::AltModifier, RemoveBlanks);
    // Goes through the button so that the menu opens at the same place as with the mouse.
    AddKey(Qt::Key_F2, Qt::NoModifier, [btnProcess] { btnProcess->click(); });
    AddKey(Qt::Key_F3, Qt::NoModifier,
           [this] { EncloseSelection(QStringLiteral("{"), QStringLiteral("}")); });
    AddKey(Qt::Key_F3, Qt::ShiftModifier,
           [this] { EncloseSelection(QStringLiteral("["), QStringLiteral("]")); });
    AddKey(Qt::Key_F3, Qt::ControlModifier,
           [this] { EncloseSelection(QStringLiteral("{["), QStringLiteral("]}")); });
    AddKey(Qt::Key_F4, Qt::NoModifier, [this] { PasteWords(false); });
    AddKey(Qt::Key_F4, Qt::ShiftModifier, [this] { PasteWords(true); });
    AddKey(Qt::Key_F5, Qt::NoModifier, [this] { SwitchMemoFont(); });
    AddKey(Qt::Key_F6, Qt::NoModifier, [this] { ZoomLyric(); });
    AddKey(Qt::Key_F9, Qt::NoModifier, [this] { CopyWords(false); });
    AddKey(Qt::Key_F9, Qt::ShiftModifier, [this] { CopyWords(true); });
    AddKey(Qt::Key_F12, Qt::NoModifier, [this] { EnlargeOrNarrow(); });
    // Esc cancels whatever modifier is held.
    for (const Qt::KeyboardModifier M : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        AddKey(Qt::Key_Escape, M, [this] { Cancel(); });

    auto *btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    connect(btnSample, &QPushButton::clicked, this, [this] { FillSample(); });
    auto *btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });

    btnEnlarge = HMI_CreateButton(this, QStringLiteral("btnEnlarge"), QStringLiteral("展开>>"));
    btnEnlarge->setVisible(false);
    connect(btnEnlarge, &QPushButton::clicked, this, [this] { EnlargeOrNarrow(); });

    auto *Top = new QHBoxLayout;
    Top->addWidget(gbStart);
    Top->addWidget(gbNumber);
    Top->addWidget(gbVert);
    Top->addWidget(gbHorz);
    // An empty widget that serves as a spacer; EnlargeOrNarrow shows and hides it.
    FEnlargeBand = new QWidget(this);
    FEnlargeBand->setVisible(false);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addWidget(FEnlargeBand);
    Main->addWidget(gbText, 1);
    Main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *Buttons = CreateButtons(true, true);
    Buttons->insertWidget(0, btnHelp);
    Buttons->insertWidget(0, btnSample);
    Buttons->insertWidget(0, btnEnlarge);
    Main->addLayout(Buttons);
    // The distance from the start-location row to the text box, as laid out now.
    Main->activate();
    // Positions are valid here because the layout has just been activated; before that the
    // children would not have been placed. The result is at least 1.
    FDeltaY = std::max(1, gbText->y() - gbStart->y());
    // The layout adds one more spacing when the band is visible, so that is taken off: with a
    // distance of 120 and a spacing of 6, a band of 114 moves the text box by exactly 120.
    FEnlargeBand->setFixedHeight(FDeltaY - Main->spacing());
}

// The order of the fills matters for the vertical location. The verse number's handler clears the
// lock, and the lock's handler rewrites the line, so the number goes first, then the lock, then
// the line; otherwise a stored line of 1.5 could be replaced by the verse number.
void TVek4FormEditLyricVerse::SetHMIFromInfo(const TrecVek4FormInfo_EditLyricVerse &AInfo) {
    const TrecVek4LyricVerseInfo &V = AInfo.Value;
    // The location is shown as the two numbers the record holds, whatever its form.
    sedHorzLocation_MeasurePos->setValue(V.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos + 1);
    sedHorzLocation_NotePos->setValue(V.HorzLocation.AbsLocate_BarlineAndNote_NotePos + 1);
    // The parent is the group box, so its labels and both fields go grey together. When a verse is
    // being added, the start can be seen but not changed here.
    sedHorzLocation_MeasurePos->parentWidget()->setEnabled(GetEditType() != setAdd);
    sedStartVerseNumber->setValue(V.VertInfo.VerseNumber + 1);
    sedVerseCount->setValue(V.VertInfo.VerseCount);
    cbShowVerseNumber->setChecked(V.VertInfo.bShowVerseNumber);
    cbLockVertLocate->setChecked(V.VertInfo.bLockVertLocation);
    ledVertLocation_Locked->setText(FloatToFixedText(V.VertInfo.VertLocation_Locked + 1, 2));
    ledVertLocation_Locked->setEnabled(V.VertInfo.bLockVertLocation);
    UpDownVertLocation_Locked->setEnabled(V.VertInfo.bLockVertLocation);
    cbAutoRightLocate->setChecked(V.bAutoRightLocate);
    cbOcupy->setChecked(V.ExtraData.bOcupy);
    // The whole record is kept, not just what the controls show. If the font is none of the three
    // below, no menu item is ticked and GetInfoFromHMI hands the stored value back unchanged.
    FExtraData = V.ExtraData;
    miSetLyricFont_Lyric->setChecked(V.ExtraData.FontUsage == fuLyric);
    miSetLyricFont_LyricExtra1->setChecked(V.ExtraData.FontUsage == fuLyricExtra1);
    miSetLyricFont_LyricExtra2->setChecked(V.ExtraData.FontUsage == fuLyricExtra2);
    // CR LF is replaced before single CRs; the other way round, each pair would turn into two line
    // breaks.
    memLyricsABCText->setPlainText(QString(V.ABCText_Lyrics)
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .replace(u'\r', u'\n'));
    // The memo hides its hint on a change event, which filling blocks: set anew, the hint looks again.
    const QString Hint = memLyricsABCText->placeholderText();
    memLyricsABCText->setPlaceholderText(QString());
    memLyricsABCText->setPlaceholderText(Hint);
}

// Starts from defaults, so a field not set here does not keep an old value from the caller's
// record. The start is written as a barline and note position whatever form the original had.
void TVek4FormEditLyricVerse::GetInfoFromHMI(TrecVek4FormInfo_EditLyricVerse &AInfo) const {
    TrecVek4LyricVerseInfo &V = AInfo.Value;
    V.SetToDefault();
    V.HorzLocation.InitializeToAbsLocate_BarlineAndNote(sedHorzLocation_MeasurePos->value() - 1,
                                                        sedHorzLocation_NotePos->value() - 1);
    V.VertInfo.VerseNumber = sedStartVerseNumber->value() - 1;
    V.VertInfo.VerseCount = sedVerseCount->value();
    V.VertInfo.bShowVerseNumber = cbShowVerseNumber->isChecked();
    V.VertInfo.bLockVertLocation = cbLockVertLocate->isChecked();
    bool bNumber = false;
    const double Line = ledVertLocation_Locked->text().trimmed().toDouble(&bNumber);
    // A text that is not a number reads as the first line.
    V.VertInfo.VertLocation_Locked = bNumber && std::isfinite(Line) ? float(Line - 1) : 0;
    V.bAutoRightLocate = cbAutoRightLocate->isChecked();
    // Copied first, then the occupy flag and the font from the controls go over it; in the other
    // order they would be lost.
    V.ExtraData = FExtraData;
    V.ExtraData.bOcupy = cbOcupy->isChecked();
    if (miSetLyricFont_Lyric->isChecked()) V.ExtraData.FontUsage = fuLyric;
    if (miSetLyricFont_LyricExtra1->isChecked()) V.ExtraData.FontUsage = fuLyricExtra1;
    if (miSetLyricFont_LyricExtra2->isChecked()) V.ExtraData.FontUsage = fuLyricExtra2;
    // Every line trimmed, blank lines at the start dropped.
    QStringList Lines;
    // trimmed also takes full-width spaces off the ends of a line. Blank lines after the first
    // text are kept, as they may separate parts: "\n 春 眠 \n\n不 觉" becomes "春 眠\r\n\r\n不 觉".
    for (const QString &L : memLyricsABCText->toPlainText().split(u'\n')) {
        const QString T = L.trimmed();
        if (Lines.isEmpty() && T.isEmpty()) continue;
        Lines << T;
    }
    V.ABCText_Lyrics = Lines.join(QStringLiteral("\r\n"));
}

// bShowMessage also tells a real confirmation from a silent check: a silent call neither tidies
// the memo nor shows anything, so it can be made without changing what the user is typing.
bool TVek4FormEditLyricVerse::Check_Main(bool bShowMessage) {
    // OK tidies the text first (full-width spaces stay).
    if (bShowMessage) SetMemoText(LyricVerse_RemoveBlanks(memLyricsABCText->toPlainText(), false));
    if (ABC_TextIsBlank(memLyricsABCText->toPlainText())) {
        if (bShowMessage)
            ShowMessage(windowTitle().contains(QStringLiteral("添加"))
                            ? QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n"
                                             "如果您不想添加歌词段落，应当点击“取消”按钮。")
                            : QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n"
                                             "如果您想删除歌词段落，应当点击“删除”按钮。"));
        return false;
    }
    // A count other than 1 is only warned about, once the other values have passed.
    if (bShowMessage && sedVerseCount->value() != 1 && Check_Others())
        ShowMessage(QStringLiteral("警告：“段落数量”参数不是1"));
    return true;
}

// Switches between the memo's plain font and the document's lyric font, judging by the family in
// use. The new font arrives at normal size, so the current zoom is applied to it again.
void TVek4FormEditLyricVerse::SwitchMemoFont() {
    QFont F;
    if (memLyricsABCText->font().family() != QStringLiteral("Tahoma")) {
        // "Tahoma" reaches the toolkit through the program's family substitutions.
        F = QFont(QStringLiteral("Tahoma"));
        F.setPixelSize(FbZoomInLyric ? 40 : 20);
    } else {
        F = Font_GetVCLFont(fuLyric);
        if (FbZoomInLyric) {
            // A QFont sized in points reports a pixel size of -1, so whichever unit the font uses
            // is the one to double.
            if (F.pixelSize() > 0)
                F.setPixelSize(F.pixelSize() * 2);
            else
                F.setPointSizeF(F.pointSizeF() * 2);
        }
    }
    memLyricsABCText->setFont(F);
}

// Scales the font the memo has at the moment, whichever of the two it is: 20 pixels become 40 and
// go back to 20.
void TVek4FormEditLyricVerse::ZoomLyric() {
    FbZoomInLyric = !FbZoomInLyric;
    // F6 calls this method without going through the menu action, so the tick is set here.
    // setChecked does not send triggered and cannot call back into this method.
    miZoomInLyric->setChecked(FbZoomInLyric);
    QFont F = memLyricsABCText->font();
    if (F.pixelSize() > 0)
        F.setPixelSize(FbZoomInLyric ? F.pixelSize() * 2 : std::max(1, F.pixelSize() / 2));
    else
        F.setPointSizeF(FbZoomInLyric ? F.pointSizeF() * 2 : F.pointSizeF() / 2);
    memLyricsABCText->setFont(F);
}

void TVek4FormEditLyricVerse::EnlargeOrNarrow() {
    FbEnlarge = !FbEnlarge;
    // The band pushes the text box and the preview down; the fixed-size layout grows the window by it.
    FEnlargeBand->setVisible(FbEnlarge);
    btnEnlarge->setText(FbEnlarge ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
    if (layout()) layout()->activate();
    // A layout that fixes the window size resizes the window by itself. Without that, nothing
    // would shrink the window once the band is hidden again.
    if (!layout() || layout()->sizeConstraint() != QLayout::SetFixedSize) adjustSize();
}

void TVek4FormEditLyricVerse::SetMemoText(const QString &AText) {
    // setPlainText clears the undo history and moves the cursor to the start, so text that is
    // already the same is left alone.
    if (AText != memLyricsABCText->toPlainText()) memLyricsABCText->setPlainText(AText);
}

// Inserting over the selection replaces it in one step that can be undone: "我们" with braces
// becomes "{我们}". Without a selection nothing happens.
void TVek4FormEditLyricVerse::EncloseSelection(const QString &AOpen, const QString &AClose) {
    QTextCursor C = memLyricsABCText->textCursor();
    if (!C.hasSelection()) return;
    // Qt returns line breaks in a selection as paragraph separators, which must become LF again.
    C.insertText(AOpen + C.selectedText().replace(QChar::ParagraphSeparator, u'\n') + AClose);
}

// Puts the bare words on the clipboard and leaves the memo as it is. If nothing remains, for
// example without a selection, the clipboard keeps its content.
void TVek4FormEditLyricVerse::CopyWords(bool bSelection) {
    const QString Source =
        bSelection ? memLyricsABCText->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n')
                   : memLyricsABCText->toPlainText();
    const QString Words = LyricVerse_RemoveControls(Source);
    if (!Words.isEmpty()) QGuiApplication::clipboard()->setText(Words);
}

void TVek4FormEditLyricVerse::PasteWords(bool bSelection) {
    QClipboard *Clipboard = QGuiApplication::clipboard();
    const QString Text = Clipboard->text();
    if (Text.isEmpty()) return;
    // Blanks go first so that the comma joins the last character: "春眠 " becomes "春眠，".
    const QString Words = LyricVerse_AddPunctuation(LyricVerse_RemoveBlanks(Text, true));
    // The clipboard receives the tidied words as well, so a later paste elsewhere yields the same
    // text.
    Clipboard->setText(Words);
    // Selecting everything and inserting over it replaces the whole text while keeping it
    // undoable, which setPlainText would not. For the selection variant without a selection, the
    // words go in at the cursor.
    if (!bSelection) memLyricsABCText->selectAll();
    memLyricsABCText->textCursor().insertText(Words);
}

void TVek4FormEditLyricVerse::FillSample() {
    // Replaces whatever is in the memo, and the undo history with it.
    memLyricsABCText->setPlainText(
        QString::fromUtf8(SampleVerse).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    RedrawPreview();
}

void TVek4FormEditLyricVerse::ShowHelp() {
    const QString Rule(20, u'-');
    const QStringList Lines{
        QStringLiteral("歌词录入要点："),
        QStringLiteral("(1) 尽量先校对好旋律并添加好必要的连线(弧线)，然后再添加歌词."),
        QStringLiteral("(2) 添加歌词时,尽量整段录入,不要逐行或者逐句录入,更不要逐字录入."),
        QStringLiteral("(3) 添加歌词时,既可以自动歌词对位,也可以手动使用/来定位."),
        QString(),
        Rule,
        QString(),
        QStringLiteral("歌词修改要点："),
        QStringLiteral(
            "(1) 标准模式下(或者扩展模式下)，双击任一歌词，即可弹出“修改歌词段落”对话框进行修改。"),
        QStringLiteral(
            "(2) "
            "标准模式下(或者扩展模式下)，按住Shift键再双击任一歌词，即可弹出“修改单个歌词”对话框进行修改。"),
        QStringLiteral("(3) 扩展模式下，有众多歌词的修改调整按钮. 特别是：可以鼠标拖动歌词！"),
        QStringLiteral("(4) 更多内容，详见图文教程：怎样打歌谱."),
        QString(),
        Rule,
        QString(),
        QStringLiteral("歌词的ABC代码语法概要："),
        QStringLiteral("(1) 跳过音符-->我/ 或者 我，/// 或者{我们}//"),
        QStringLiteral("(2) 一音多字-->{我们}"),
        QStringLiteral("(3) 前缀-->{(女)[我]}"),
        QStringLiteral("(4) 横线(节奏线)-->{我_们__}"),
        QStringLiteral("(5) 居中-->{前缀[居中]后缀}"),
        QString(),
        Rule,
        QString(),
        QStringLiteral("本窗口相关快捷键："),
        QStringLiteral("(1) F1-->去除所有控制符，包括斜杠"),
        QStringLiteral("(2) F2-->弹出“处理歌词”下拉菜单"),
        QStringLiteral("(3) F3-->选区两端添加大括号"),
        QStringLiteral("(4) F4-->从外部粘贴歌词"),
    };
    ShowMessage(Lines.join(QStringLiteral("\r\n")));
}

// Turns the verse into a small branch holding the notes from its start, the prefix and the
// syllables. Without any notes at that place it returns false before touching ABranch.
bool LyricVerse_BuildPreview(const TVek4SimpleBuffer &AModel, const TrecVek4LyricVerseInfo &AVerse,
                             TrecVek4SymbolAttachBranch &ABranch) {
    int32_t NoteOffset = 0, BeatPos = 0;
    TrecVek4Meter Meter;
    // Also fills the note offset, the metre and the beat position, which the branch needs to begin
    // in the middle of a piece.
    const QString Voice = AModel.LyricVersePreview_GetABCText_FromHorzLocation(AVerse.HorzLocation, true,
                                                                               NoteOffset, Meter, BeatPos);
    if (Voice.isEmpty()) return false;
    const QString Syllables = AModel.Lyric_GetABCTextOfVerse(AVerse, true);
    // The preview starts at the verse's own note: the prefix must not move it again.
    TrecVek4LyricVerseInfo Prefixed = AVerse;
    Prefixed.HorzLocation.SetToDefault();
    // Clears the branch before its fields are set, so nothing from an earlier use is left in it.
    ABranch.SetToDefault();
    ABranch.InitMeter = Meter;
    ABranch.InitBeatPos_8thCount = BeatPos;
    ABranch.AttachBranchRec_SetVoiceText(Voice);
    // An offset of 2 puts two full-width spaces between the prefix and the syllables; a negative
    // one puts none.
    ABranch.SetABCText_Lyrics(Prefixed.ToABCText_VersePrefix() +
                              QString(std::max(0, NoteOffset), QChar(0x3000)) + Syllables);
    return true;
}

void TVek4FormEditLyricVerse::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    Bitmap.fill(Qt::white);
    // Without a model there are no notes to draw over, and the picture stays white. The same
    // happens when no preview can be built.
    if (!FModel) return;
    TrecVek4FormInfo_EditLyricVerse Info;
    GetInfoFromHMI(Info);
    TrecVek4SymbolAttachBranch Branch;
    if (LyricVerse_BuildPreview(*FModel, Info.Value, Branch)) HMI_DrawSymbolListToImage(Bitmap, Branch, true);
}

// Selects the part of the text the caller asked for, once the base class has handled the event. An
// empty range or a negative start leaves cursor and focus as they are.
void TVek4FormEditLyricVerse::showEvent(QShowEvent *AEvent) {
    TVek4ModalDialog::showEvent(AEvent);
    const TKtRange R = FTextRangeWithinVerseABCText;
    if (!R.IsNonEmpty() || R.StartIndex < 0) return;
    QTextCursor C = memLyricsABCText->textCursor();
    const int32_t Length = int32_t(memLyricsABCText->toPlainText().size());
    C.setPosition(std::min(R.StartIndex, Length));
    // GetEndIndex is the last character itself, while a cursor stands between characters, hence
    // the 1: a range from 2 with 3 characters selects from 2 to 5. Both ends are capped at the
    // length, because setting a cursor beyond the text fails.
    C.setPosition(std::min(R.GetEndIndex() + 1, Length), QTextCursor::KeepAnchor);
    // textCursor returned a copy, so the selection shows up once it is handed back.
    memLyricsABCText->setTextCursor(C);
    memLyricsABCText->setFocus();
}

// AModel may be null, which costs the preview and nothing else. The range is used when the form is
// shown.
bool ShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo, const TKtRange &ATextRange,
                               const TVek4SimpleBuffer *AModel, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditLyricVerse>(AInfo, ACentreOn, [&](TVek4FormEditLyricVerse &AForm) {
        AForm.SetTextRange(ATextRange);
        AForm.SetModel(AModel);
    });
}

TVek4RegisteredDialog HMI_EditLyricVerseEntry() {
    // A second verse of four syllables from the first note, over the document's notes.
    const auto Record = [] {
        TrecVek4FormInfo_EditLyricVerse I;
        I.Value.VertInfo.VerseNumber = 1;
        I.Value.bAutoRightLocate = true;
        I.Value.ABCText_Lyrics = QStringLiteral("春 眠 不 觉");
        return I;
    };
    TVek4RegisteredDialog Entry;
    Entry.Name = QStringLiteral("EditLyricVerse");
    // Captures by value, because the entry and its functions are used after this function has
    // returned. Record is called anew each time, so changes made in one dialog do not reach the
    // next.
    Entry.Create = [=](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto Form = std::make_unique<TVek4FormEditLyricVerse>();
        HMI_FillDialog(*Form, Record(),
                       [&](TVek4FormEditLyricVerse &AForm) { AForm.SetModel(AContext.Model); });
        return Form;
    };
    Entry.Run = [=](const TVek4DialogContext &AContext, QString &ARecordText) {
        TrecVek4FormInfo_EditLyricVerse I = Record();
        // An empty range, so showEvent selects nothing.
        const bool bConfirmed = ShowDialog_EditLyricVerse(I, TKtRange::Create(0, 0), AContext.Model);
        // The text is written whether or not the dialog was confirmed. The lyrics are filled in
        // last, so a percent sign with a digit in them is not taken for a placeholder.
        ARecordText = QStringLiteral("EditType=%1\nPrefix=%2\nAuto=%3\nText=%4")
                          .arg(int(I.EditType))
                          .arg(I.Value.ToABCText_VersePrefix())
                          .arg(int(I.Value.bAutoRightLocate))
                          .arg(I.Value.ABCText_Lyrics);
        return bConfirmed;
    };
    return Entry;
}
