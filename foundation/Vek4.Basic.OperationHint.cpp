/*
 * Decides whether a hint is put to the user, and supplies its text, its buttons and the answer to
 * assume when it is not. ShowOperationHint reduces the type to seven bits, reads its show mode
 * from the global application options, and either returns the default answer or hands a filled
 * prompt to the caller's function and returns that answer. The show mode left in the prompt goes
 * back into the options, while a flag per type, held in the hints object, remembers that the hint
 * was shown. The remaining functions build the hint data from one switch and fill whole tables of
 * show modes.
 */
#include "Vek4.Basic.OperationHint.h"

namespace {

// An aggregate, so that each case below can return its buttons and text as one braced pair, in
// this order.
struct TButtonsAndText {
    TVek4OperationHintOption_Buttons Buttons;
    QString Text;
};

// The texts name the file manager and the system clipboard of any desktop.
TButtonsAndText HintButtonsAndText(TVek4OperationHintType AType, const QString &AExtraText) {
    // There is no default label; a type without a case drops out of the switch to the plain OK
    // with empty text at the end. Cases that do not use AExtraText ignore whatever the caller
    // passes.
    switch (AType) {
    // AExtraText is the outcome of the check, set between the opening line and the question. The
    // text recommends No and names Shift+F12 for the check panel, so it has to follow that
    // shortcut.
    case ofhtCheckHealthWhenExport:
        return {ohobYesNo,
                QStringLiteral("发现本文档的健康体检结果不佳：\r\n\r\n") + AExtraText +
                    QStringLiteral("\r\n\r\n提示：体检结果仅供参考。\r\n\r\n是否继续？\r\n\r\n建议选择“否”，"
                                   "然后打开健康体检面板(快捷键是Shift+F12)，查找修正问题，然后再导出。")};
    case ofhtCheckJustifyHorzAllWhenExport:
        return {ohobYesNo,
                QStringLiteral("发现“两端对齐”按钮处在松开状态，这意味着乐谱的右侧没有对齐到排版右边界。\r\n"
                               "\r\n是否继续？\r\n\r\n注意：平常的编辑操作多数时候在“两端对齐”按钮松开状态下"
                               "进行；\r\n在最终输出和打印时，通常需要“两端对齐”按钮按下。")};
    // Yes goes on without saving and No ends the operation; the text promises exactly this, so
    // callers must treat the answer that way.
    case ofhtCheckIfModifiedWhenExport:
        return {ohobYesNo,
                QStringLiteral("文档还未保存！强烈建议您保存文档之后再导出！\r\n\r\n是否继续？\r\n\r\n选择“是"
                               "”将不保存文档继续后续的操作.\r\n选择“否”将会终止当前操作.")};
    case ofhtPrint_Before:
        return {
            ohobYesNo,
            QStringLiteral("此功能用于在本软件内部实现高清打印乐谱. "
                           "可以指定打印的范围(打印哪些页面)."
                           "\r\n\r\n在某些电脑上面，此功能打印出来的效果可能会不太清晰(可能与打印驱动有关)."
                           "\r\n一旦出现此种情况，建议导出成为pdf或者word或者中高分辨率图片之后再在第三方软件"
                           "当中实现打印.\r\n\r\n是否继续？")};
    case ofhtExportToImage_Before:
        return {ohobYesNo,
                QStringLiteral("此功能用于将乐谱导出成为常用的图像格式文件(png/gif/jpg等). "
                               "然后可以在其他电脑当中查看和打印."
                               "\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？")};
    // AExtraText lists the files just written. The export is over by now: the answer only settles
    // whether the file manager is opened, as with the pdf, Word and midi hints of the same kind.
    case ofhtExportToImage_After:
        return {ohobYesNo, QStringLiteral("已经导出生成了如下的图像文件：\r\n\r\n") + AExtraText +
                               QStringLiteral("\r\n\r\n(如果有多页乐谱，那么每页生成一个图像文件)."
                                              "\r\n\r\n把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中"
                                              "查看和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？")};
    case ofhtExportToPdf_Before:
        return {ohobYesNo,
                QStringLiteral("此功能用于将乐谱导出成为高清矢量的pdf格式."
                               "\r\npdf格式是一种通用的文档格式，在印刷行业尤为通用."
                               "\r\n\r\n导出成为pdf之后，可以在其他电脑当中查看和打印，无需安装本软件或者专用"
                               "字体.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？")};
    case ofhtExportToPdf_After:
        return {ohobYesNo, QStringLiteral("已经导出生成了如下的pdf文件：\r\n\r\n") + AExtraText +
                               QStringLiteral("\r\n\r\n把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中"
                                              "查看和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？")};
    // Adjacent literals are joined with nothing between them, so a word may be split over two
    // lines, as Word is near the end of this text. Rewrapping must not add a space there.
    case ofhtExportToWord_Before:
        return {ohobYesNo,
                QStringLiteral(
                    "此功能用于将乐谱导出成为Word文档(.docx格式)"
                    "，然后可以拷贝到其他电脑当中查看、打印或者进一步排版(无需安装本软件或者专用字体)."
                    "\r\n\r\n导出到Word文档之后，依然是高清矢量的. "
                    "如果出现了不清晰的情况，仅仅是表面现象(跟显示设置有关)，放大或者打印出来依然是清晰的."
                    "\r\n\r\n导出到Word文档之后，如果发现需要修改，应当回到本软件当中进行修改，再重新导出到Wo"
                    "rd即可.\r\n\r\n注意1：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？")};
    case ofhtExportToWord_After:
        return {ohobYesNo, QStringLiteral("已经将乐谱成功导出为如下的Word文档：\r\n\r\n") + AExtraText +
                               QStringLiteral("\r\n\r\n把上述文件拷贝到其他电脑当中，就可以在其他电脑当中查看"
                                              "和打印了.\r\n\r\n是否要在文件管理器当中打开上述文件？")};
    case ofhtExportToClipboard_Before:
        return {
            ohobYesNo,
            QStringLiteral("此功能用于将乐谱复制粘贴到Word/Wps/PPT/Excel当中. "
                           "粘贴过去之后依然是高清矢量的(SVG格式).\r\n\r\n默认的复制对象是光标所在的页."
                           "\r\n如果有选区(或者选框)，那么复制对象就是选区(或者选框)内部的音符及其附属的符号."
                           "\r\n\r\n此功能常用于编写论文、试卷、课件.\r\n\r\n是否继续？")};
    // Unlike the hints after a file export, this one has no file to open, so it only informs and
    // needs OK alone.
    case ofhtExportToClipboard_After:
        return {ohobOK,
                QStringLiteral("已经将指定内容复制到了系统剪贴板当中。\r\n\r\n现在,您可以打开Word/PPT/WPS/"
                               "Excel等应用程序，在其中进行粘贴."
                               "\r\n\r\n注意：如果发现粘贴过去不清晰，那只是表面现象(具体跟显示设置相关). "
                               "放大或者打印出来依然是清晰的.\r\n\r\n注意：粘贴过去之后，看起来是个图片. "
                               "如果还想修改其中的个别地方，应当在VEK软件当中修改之后再重新复制粘贴.")};
    case ofhtExportToMidi_Before:
        return {
            ohobYesNo,
            QStringLiteral(
                "此功能用于将乐谱导出成为MIDI格式的音频文件，然后可以在其他作曲软件当中播放和再编辑("
                "比如转换成mp3、添加伴奏、变调、某个声部单独播放等等).\r\n\r\n每个声部导出成为一个音轨(track)"
                ".\r\n\r\n每个声部的音色可以在“播放”窗口当中单独设定.\r\n\r\n可以仅仅导出一个声部("
                "在播放窗口当中设定).\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？")};
    case ofhtExportToMidi_After:
        return {ohobYesNo, QStringLiteral("已经导出生成了如下的midi音频文件：\r\n\r\n") + AExtraText +
                               QStringLiteral("\r\n\r\n是否要在文件管理器当中打开上述文件？")};
    // AExtraText is the typed character, put between quotation marks that the text supplies
    // itself. The advice names F8, F5, F11 and Alt+F5, so reassigning one of these keys means
    // changing this text too.
    case ofhtChineseCharEntered:
        return {
            ohobOK,
            QStringLiteral("发现您刚刚输入了字符\"") + AExtraText +
                QStringLiteral(
                    "\"。您想做什么？\r\n----------------------------------------\r\n\r\n(1) "
                    "如果想输入歌词，请先输入旋律，然后定位好光标按F8，或者鼠标双击音符.\r\n\r\n(2) "
                    "如果想在光标右侧插入文字，比如“此处省略8小节”，请按F5.\r\n\r\n(3) "
                    "如果想输入旋律音符，请关闭汉字输入法.\r\n\r\n(4) 如果想输入标题，请按F11.\r\n\r\n(5) "
                    "如果想输入位于音符上方(或下方)的文字，比如“稍快”，请按Alt+F5.\r\n")};
    case ofhtInsertReturnAfterNote:
        return {ohobYesNo, QStringLiteral("在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？")};
    // The change is already made when this is shown, so there is nothing left to refuse. The text
    // explains the result: the selected notes are hidden and two temporary parts are added above
    // and below.
    case ofhtConvertSelectionToTwoBranches:
        return {ohobOK, QStringLiteral("已经完成了选区声部的一变二. "
                                       "是通过隐藏选区音符，然后添加上下两个临时声部来实现的."
                                       "\r\n\r\n下一步，应当双击某个临时声部，进行相应的修改."
                                       "\r\n\r\n注意1：临时声部可以在扩展模式下移动和删除."
                                       "\r\n\r\n注意2：这两个临时声部均“自动对齐主声部”并且占位.")};
    // Lists what the operation deletes, resets and leaves alone within the selection. The user
    // agrees on the strength of this list, so it must match what the operation does.
    case ofhtRestoreSystemToSinglePart:
        return {
            ohobYesNo,
            QStringLiteral(
                "准备将选中的多声部还原为单声部. 此操作将会：\r\n---------------------------------\r\n(1) "
                "删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n(2) 取消所有段落的缩进;\r\n(3) "
                "将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n(5) "
                "注意：此操作是专门针对选区操作的.\r\n\r\n是否继续？")};
    case ofhtTitleBlockAsPageSymbolAdded:
        return {
            ohobOK,
            QStringLiteral(
                "特殊标题已经添加成功.\r\n\r\n添加的特殊标题可以双击进行修改删除，鼠标可拖动位置("
                "在页面模式下).\r\n\r\n注意：特殊标题不占用排版空间. 有可能需要连续敲回车来给它腾出空间.")};
    case ofhtAddArcToFitLyric:
        return {ohobYesNo,
                QStringLiteral("此操作将会根据第一段歌词与音符之间的对应关系来添加必要的弧线(连线). "
                               "简称“一键反加弧线”.\r\n\r\n注意：此操作是针对整个文档进行的."
                               "\r\n\r\n注意：此操作不会删除已有的弧线.\r\n\r\n是否继续？")};
    case ofhtAddAttachBranch:
        return {ohobYesNo,
                QStringLiteral("即将以ABC代码的方法来直接添加临时声部."
                               "\r\n\r\n在即将弹出的对话框当中，有个“示范填写”和“帮助”按钮将是您的得力助手！"
                               "\r\n\r\n也可随时点击“在线编辑”按钮，转入常规方式.\r\n\r\n是否继续？")};
    case ofhtAttachFangZiAdded:
        return {ohobOK, QStringLiteral("您刚刚添加了一个半边房子，其“自动对齐行边界”属性已被勾选. "
                                       "这意味着它的末端将永远对齐排版边界."
                                       "\r\n\r\n如果想修改这个房子的长度，应当双击这个房子，取消“自动对齐行边"
                                       "界”的勾选，然后就可以使用鼠标拖动其两端来调整长度了.")};
    // The text states which symbols stay in place in line lock mode while notes, bars and
    // extension lines are adjusted, so a change to those rules has to be repeated here.
    case ofhtLineLockButtonPressed:
        return {ohobOK,
                QStringLiteral(
                    "已经进入行锁定模式。\r\n\r\n在行锁定模式下：\r\n\r\n(1) "
                    "调整音符间隔时，将只会影响到光标右侧音符的位置，其他所有符号的位置，包括本小节小节线的位"
                    "置都不会改变。\r\n\r\n(2) "
                    "调整小节宽度时，将只会影响到本小节和下一个小节的宽度，从而影响到本小节小节线的位置，而其"
                    "他小节小节线的位置不会改变\r\n\r\n(3)"
                    "调整增时线间隔时，将只会影响到某一条增时线的位置，其他增时线的位置不会改变。\r\n\r\n(4) "
                    "注意：在行锁定模式下，无论“两端对齐”按钮松开或者按下时都可操作。\r\n\r\n如果您不是很清楚"
                    "行锁定模式的含义，建议再按此按钮退出此模式。")};
    // Shown when the cursor is in no place to start lyrics. There is nothing to go on with, hence
    // OK alone, whereas the two lyric hints that follow ask for consent.
    case ofhtAddLyricVerse_Invalid:
        return {
            ohobOK,
            QStringLiteral(
                "添加歌词段落时必须注意光标位置！\r\n\r\n要想从哪个音符开始添加歌词，就把光标定位到那个音符的"
                "右侧(注意不是音符下方)，然后按F8.\r\n\r\n要添加歌词段落，也可直接双击要添加歌词的音符.")};
    case ofhtAddLyricVerse_Before:
        return {ohobYesNo,
                QStringLiteral(
                    "添加歌词的要点：\r\n\r\n(1) 歌词附属于旋律(音符). "
                    "必须先录入旋律(音符)之后才能录入歌词。\r\n\r\n(2) "
                    "要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意：不是下方，是右侧！)"
                    "再按F8。也可以鼠标双击那个音符。\r\n\r\n(3) "
                    "建议先把旋律录入完毕再添加歌词，因为可以每次录入一整段歌词，尽量不要每次只录入一行或者一"
                    "句.\r\n\r\n(4) "
                    "歌词添加之后将会自动对位，如果位置不合适，也可以方便的调整("
                    "比如可以在扩展模式下鼠标拖动歌词位置).\r\n\r\n(5) "
                    "第2段歌词的添加方法跟第1段完全相同，软件自动识别第几段歌词.\r\n\r\n(6) "
                    "双击已经添加的任一歌词，将会弹出“编辑歌词“对话框，进行修改和删除.\r\n\r\n是否继续？")};
    case ofhtAddLyricVerse_FromRestNote:
        return {ohobYesNo,
                QStringLiteral("即将从休止符开始添加歌词段落.\r\n\r\n警告：一般情况下不应当这样. "
                               "建议重新定位光标到普通音符的右侧，再开始添加歌词段落.\r\n\r\n是否继续？")};
    // Despite the prefix shared with the lyric hints, this text and the next explain temporary
    // parts: here made by pasting copied notes, there by converting the selection.
    case ofhtAddLyricVerse_PasteAsAttachBranch:
        return {ohobYesNo,
                QStringLiteral("“粘贴为临时声部”的操作步骤：\r\n\r\n(1) "
                               "在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) "
                               "选中这些音符，按Ctrl+C复制(也可Ctrl+X剪切)。\r\n\r\n(3) "
                               "将光标定位到需要添加临时声部的音符的右侧，点击“粘贴为临时声部”命令，或者按相"
                               "应的快捷键Ctrl+F11。\r\n\r\n是否继续？")};
    case ofhtAddLyricVerse_SelectionToAttachBranch:
        return {ohobYesNo,
                QStringLiteral(
                    "“转换选区为临时声部”的操作步骤：\r\n\r\n(1) "
                    "在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) "
                    "选中这些音符，点击“转换选区为临时声部”，或者按相应的快捷键Alt+F11。\r\n\r\n是否继续？")};
    // AExtraText is the list of findings. Only one break follows it, so a blank line appears
    // before the explanation only if AExtraText ends with a break of its own.
    case ofhtCorrectABCText:
        return {ohobYesNo, QStringLiteral("发现填写内容不够规范！\r\n\r\n") + AExtraText +
                               QStringLiteral("\r\n不规范的填写一方面可能会导致谱面效果不规范，另一方面也会导"
                                              "致播放效果有误.\r\n\r\n是否自动更正?")};
    case ofhtDragAttachments:
        return {ohobYesNo,
                QStringLiteral(
                    "警告：附属符号拖离关联符号太远！是否继续？\r\n\r\n通常，如果想长距离移动某个符号，应当尽"
                    "量采取剪切粘贴的办法."
                    "\r\n\r\n附属符号拖离关联符号太远，其副作用是容易在重新分行分页等过程当中出现排版错位.")};
    // AExtraText is the bare part number, since the words around it are here: 2 reads as part 2 in
    // the sentence.
    case ofhtAfterExtractPart:
        return {ohobYesNo,
                QStringLiteral("操作完成. 提取的是第") + AExtraText +
                    QStringLiteral(
                        "声部.\r\n\r\n强烈建议下一步赶紧改名另存此文档.\r\n\r\n是否现在就进行另存操作？")};
    case ofhtLongTimeNoSave:
        return {ohobYesNo,
                QStringLiteral(
                    "发现自从上次文件修改之后，已经有较长时间没有保存过了.\r\n\r\n建议您养成随手保存的习惯. "
                    "\r\n\r\n保存文件的快捷键是Ctrl+S，工具栏当中也有个大大的“保存”按钮."
                    "\r\n\r\n是否现在就进行保存操作？")};
    }
    return {ohobOK, QString()};
}

} // namespace

// The top bit of AType is ignored, so 0x83 gives the same data as 3. The default answer does not
// depend on AExtraText, which lets callers who need only that answer omit it.
TrecVek4OperationHintData OperationHint_GetData(uint8_t AType, const QString &AExtraText) {
    const uint8_t Index = AType & 0x7F;
    TrecVek4OperationHintData Data;
    if (Index >= OperationHintType_Count) {
        // An unknown type gets no text and the answer false, so code that relies on the default
        // does not take it for consent.
        Data.Buttons = ohobOK;
        Data.DefaultModalResult = false;
        return Data;
    }
    const auto Type = static_cast<TVek4OperationHintType>(Index);
    TButtonsAndText BT = HintButtonsAndText(Type, AExtraText);
    // Each known type starts out as always shown; OperationHint_GetShowModes passes this on as the
    // initial setting.
    Data.DefaultShowMode = ohosmAlways;
    Data.DefaultModalResult = OperationHint_GetDefaultResult(Type);
    Data.Buttons = BT.Buttons;
    Data.strHint = std::move(BT.Text);
    return Data;
}

void OperationHint_GetShowModes(TVek4OperationHintShowModes &AShowModes) {
    // Each pass builds the whole hint just to read its mode. The number of types must not exceed
    // 128, because the seven-bit mask would make index 128 read type 0 again.
    for (int32_t i = 0; i < OperationHintType_Count; ++i)
        AShowModes[size_t(i)] = OperationHint_GetData(uint8_t(i)).DefaultShowMode;
}

void OperationHint_GetShowModes(TrecVek4ApplicationOptions &AOptions) {
    OperationHint_GetShowModes(AOptions.OperationHintShowModeArray);
}

// Only the modes change, not the record of hints already shown. After a switch to ohosmOnce, a
// hint shown earlier in this run therefore stays silent.
void OperationHint_SetAllShowModes(TVek4OperationHintShowModes &AShowModes,
                                   TVek4OperationHintOption_ShowMode AMode) {
    AShowModes.fill(AMode);
}

void OperationHint_SetAllShowModes(TrecVek4ApplicationOptions &AOptions,
                                   TVek4OperationHintOption_ShowMode AMode) {
    OperationHint_SetAllShowModes(AOptions.OperationHintShowModeArray, AMode);
}

// Once means once in a run, not once for good: with ohosmOnce the answer depends entirely on the
// flag the caller passes in.
bool OperationHint_IsShown(TVek4OperationHintOption_ShowMode AMode, bool bShownInThisRun) {
    switch (AMode) {
    case ohosmAlways:
        return true;
    case ohosmOnce:
        return !bShownInThisRun;
    case ohosmNever:
        return false;
    }
    // A damaged value must not silence a hint that asks before a risky step.
    return true;
}

bool TVek4OperationHints::ShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText,
                                            const TVek4OperationHintPromptFunc &APrompt) {
    const uint8_t Index = AType & 0x7F;
    if (Index >= OperationHintType_Count) return OperationHint_GetData(Index).DefaultModalResult;
    // A reference into the global options, kept across the prompt and written afterwards, so the
    // options object must stay in place while the prompt is open.
    TVek4OperationHintOption_ShowMode &Mode = ApplicationOptions().OperationHintShowModeArray[Index];
    // Without a prompt function, or with a mode that silences the hint, the default answer stands
    // in for the user's. The shown flag stays untouched, so a hint skipped for lack of a prompt
    // function can still appear later.
    if (!APrompt || !OperationHint_IsShown(Mode, FShownInThisRun[Index]))
        return OperationHint_GetData(Index).DefaultModalResult;
    TrecVek4OperationHintPrompt Prompt;
    Prompt.AType = static_cast<TVek4OperationHintType>(Index);
    Prompt.Data = OperationHint_GetData(Index, AExtraText);
    Prompt.ShowMode = Mode;
    // Set before the prompt runs, so that a request for the same hint arriving while it is open
    // already counts as a repeat under ohosmOnce.
    FShownInThisRun[Index] = true;
    const bool bOK = APrompt(Prompt);
    // Whatever mode the prompt function leaves is stored, whether the answer was yes or no.
    // Prompt.ShowMode began as the current mode, so a function that does not touch it keeps the
    // setting.
    Mode = Prompt.ShowMode;
    return bOK;
}

bool TVek4OperationHints::ShownInThisRun(TVek4OperationHintType AType) const {
    // The type is reduced as in ShowOperationHint so that both look at the same flag; the range
    // test comes first to keep the index inside the table, and an unknown type counts as not
    // shown.
    const uint8_t Index = AType & 0x7F;
    return Index < OperationHintType_Count && FShownInThisRun[Index];
}
