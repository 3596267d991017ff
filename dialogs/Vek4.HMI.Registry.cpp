/*
 * Builds the table of dialogs that can be opened by name, each over a ready-made starting record.
 * An entry carries a Name, a Create that returns a filled form to its caller, and a Run that shows
 * the dialog, reports whether it was confirmed and leaves the record as "Key=value" text. Plain
 * dialogs are described to HMI_DialogEntry by a record maker and a text writer; those that need
 * extra preparation fill in Create and Run by hand. HMI_RegisteredDialogs builds the table on its
 * first call and keeps it, and HMI_FindRegisteredDialog searches it. The context handed to an
 * entry may have no model, so makers that use the model test it first.
 */
#include "Vek4.HMI.Registry.h"

#include "frmVek4AddInsideMeasureSymbol.h"
#include "frmExtractParts.h"
#include "frmSelectFormatAndResForExportImage.h"
#include "frmVek4AddTupletArc.h"
#include "frmVek4DemoControls.h"
#include "frmVek4DemoEditNote.h"
#include "frmVek4NewFile.h"
#include "frmVek4StartWork.h"
#include "frmVek4EditHideLevel.h"
#include "frmVek4EditMemo.h"
#include "frmVek4EditText.h"
#include "frmVek4EditTitleBlock.h"
#include "frmVek4EditTitleBlock_GetABCText.h"
#include "frmVek4EditTitleBlock_SimpleSetup.h"
#include "frmVek5DetectABCText.h"
#include "frmVek5EditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "frmVek5InsertRestMeasures.h"
#include "frmVek5ProcessAttachmentsOfSelection.h"
#include "frmVek5PlayOptions.h"
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"
#include "frmEditAttachExtend.h"
#include "frmEditAttachExtend_GetABCText.h"
#include "frmEditAttachFangZi.h"
#include "frmEditAttachText.h"
#include "frmEditAttachText_GetABCText.h"
#include "frmVek5AddGuZhengSymbol.h"
#include "frmAddGeneralLineSymbol.h"
#include "frmAddKeyChange.h"
#include "frmEditAttachBrace.h"
#include "frmEditAttachDynamic.h"
#include "frmVek5SetupGroupedBraces.h"
// Temporary voices.
#include "frmEditAttachBranch.h"
#include "frmVek4WithinSymbolEdit_AttachBranch.h"
#include "frmVek4AdjustAWFloatWindow.h"
#include "frmVek5AdjustFontSize.h"
#include "frmVek5VirtualKB.h"
#include "frmVek5SetupAccompMarkerForAttachBranch.h"
#include "frmEditAttachArc.h"
// The lines-and-curves editor, the standard volta and the standard arc
#include "frmEditArc.h"
#include "frmEditFangZi.h"
#include "frmEditLinesAndCurves.h"
#include "frmEditAttachOften.h"
#include "frmVek5SetupMetronomeVoice.h"
#include "frmSpeedEntryByPlay.h"
#include "frmVek5SaveAsTemplate.h"
#include "frmVek5SelectTemplate.h"
#include "frmVek5ViewAutoSaveFiles.h"
#include "Vek4.Basic.RecentFiles.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.OperatingInstruction.h"
#include "frmVek4SelectPitches.h"
#include "frmVek4SetupPaper.h"
#include "frmEditAccompMarker.h"
#include "frmEditArticulation.h"
#include "frmEditBarline.h"
#include "frmEditLyric.h"
#include "frmEditMeter.h"
#include "frmEditNote.h"
#include "frmEditNote_Advanced.h"
#include "frmEditReturn.h"
#include "frmVek4SetUnderlineGroup.h"
#include "frmVek4SetupRewriteAccidentalAttr.h"
#include "frmVek4ZoomDuration.h"
#include "frmVek4AddBarNumber.h"
#include "frmVek4ChangeNoteToDrum.h"
#include "frmVek4Transpose.h"
#include "frmVek5InputDrumChar.h"
#include "frmVek5QueryWhenDraggingAttachmentsTooFar.h"
#include "frmVek5SelectLyricLockMode.h"
#include "frmVek5SetNoteStyleAndColorFromSelection.h"
#include "frmVek5StaffToJP.h"
// The program options, its colour pickers and the health-check report.
#include "MyUtils.GDIPlus.Common.h"
#include "frmVek4EditApplicationOptions.h"
#include "frmVek4HealthCheckup.h"
#include "frmVek5SelectColor.h"
#include "frmVek5SetColorForHilighlightedMode.h"

namespace {

// The syllable editor over "春天" with the prefix "(男)", under the document's first note when there is one.
TVek4RegisteredDialog HMI_EditLyricEntry() {
    // Create and Run both start from this maker, so the form that is only created and the one that
    // is run show the same data. A fresh record is made per call, so an edit in one run does not
    // leak into the next.
    const auto Record = [] {
        TrecVek4FormInfo_EditLyric I;
        I.Value = EditLyric_MakeData(QStringLiteral("(男)"), QStringLiteral("春天"), 1, 1);
        return I;
    };
    // Works in two steps: the search for the note happens at once, while the returned function
    // only carries the pointer found and applies it to the form later. The loop condition tests
    // Note as well as the index, so it ends at the first note.
    const auto Prepare = [](const TVek4DialogContext &AContext) {
        TVek4Symbol *Note = nullptr;
        if (AContext.Model)
            for (int32_t i = 0; i < AContext.Model->Basic_GetCount() && !Note; ++i)
                if (AContext.Model->Basic_IsNote(i)) Note = AContext.Model->Basic_GetSymbol(i);
        // Note is still null here when there is no model or the model holds no note, and the form
        // is then given that null as its anchor. The pointer belongs to the model, which therefore
        // has to outlive the form.
        return [Note](TVek4FormEditLyric &AForm) { AForm.SetAnchorSymbol(Note); };
    };
    TVek4RegisteredDialog Entry;
    Entry.Name = QStringLiteral("EditLyric");
    // The closures Record and Prepare are captured by value, because the entry lives on in the
    // table long after this function has returned. Capturing them by reference would leave Create
    // with dangling locals.
    Entry.Create = [=](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto Form = std::make_unique<TVek4FormEditLyric>();
        HMI_FillDialog(*Form, Record(), Prepare(AContext));
        return Form;
    };
    // Unlike Create, this keeps the record in a local variable, since the text must be made from
    // it after the dialog has closed.
    Entry.Run = [=](const TVek4DialogContext &AContext, QString &ARecordText) {
        TrecVek4FormInfo_EditLyric I = Record();
        const bool bConfirmed = HMI_RunDialog<TVek4FormEditLyric>(I, nullptr, Prepare(AContext));
        // The text is written whether or not the dialog was confirmed; the caller tells the two
        // apart by the return value. The underline count comes from a getter, not from a field of
        // the record.
        ARecordText = QStringLiteral("Text=%1\nTextCenteredRange=%2,%3\nUnderlineMaxCount=%4")
                          .arg(I.Value.Text)
                          .arg(I.Value.TextCenteredRange.StartIndex)
                          .arg(I.Value.TextCenteredRange.Length)
                          .arg(I.Value.GetUnderlineMaxCount());
        return bConfirmed;
    };
    return Entry;
}

} // namespace

namespace {
// The auto-correction corrects its text once before it shows, as its entry does.
TVek4RegisteredDialog DetectABCTextEntry() {
    TVek4RegisteredDialog entry;
    entry.Name = QStringLiteral("DetectABCText");
    // One maker for both paths. It fills only the old text; the new text is left to the
    // correction, so in the record text ABCText_New shows what the dialog produced.
    const auto Default = [] {
        TrecVek5FormInfo_DetectABCText I;
        I.ABCText_Old = QStringLiteral("1=C 2/4");
        return I;
    };
    entry.Create = [Default](const TVek4DialogContext &) -> std::unique_ptr<TVek4ModalDialog> {
        auto form = std::make_unique<TVek5FormDetectABCText>();
        HMI_FillDialog(*form, Default());
        // Has to follow HMI_FillDialog, since the text to correct comes from the record that is
        // loaded there. Called earlier, it would find a form without the sample text.
        form->Correct();
        return form;
    };
    entry.Run = [Default](const TVek4DialogContext &, QString &ARecordText) {
        TrecVek5FormInfo_DetectABCText I = Default();
        // Goes through the dialog's own entry function, where most hand-made entries call
        // HMI_RunDialog, so there is no call to Correct on this path.
        const bool bConfirmed = ShowDialog_DetectABCText(I);
        // Both texts go into one arg call, which replaces the two markers in a single pass. With
        // two chained calls, a "%2" typed into the old text would be taken for the second marker.
        ARecordText = QStringLiteral("ABCText_Old=%1\nABCText_New=%2").arg(I.ABCText_Old, I.ABCText_New);
        return bConfirmed;
    };
    return entry;
}

// A picker of a title item's text over an empty record.
template <class TForm, class TInfo> TVek4RegisteredDialog TitleTextPickerEntry(const QString &AName) {
    // TInfo must be default constructible and have a string field named ABCText, which is read
    // directly. Records that only derive their text through ToABCText() do not fit and have
    // entries of their own. The prefix is joined with +, so percent signs in the text need no
    // care.
    return HMI_DialogEntry<TForm, TInfo>(
        AName, [](const TVek4DialogContext &) { return TInfo(); },
        [](const TInfo &I) { return QStringLiteral("ABCText=") + I.ABCText; });
}
} // namespace

#include "frmVek4EditNoteFonts.h"
#include "frmVek4EditOptions_Accomp.h"
#include "frmVek4EditOptions_Arc.h"
#include "frmVek4EditOptions_Chord.h"
#include "frmVek4EditOptions_DrumPitchChar.h"
#include "frmVek4EditOptions_FitFactor.h"
#include "frmVek4EditOptions_HorzSpacing.h"
#include "frmVek4EditOptions_Lyric.h"
#include "frmEditLyricVerse.h"
#include "frmVek4EditOptions_VertSpacing.h"
#include "frmVek4EditTextFonts.h"
#include "frmVek5EditOptions_SpecialMeter.h"
#include "frmVek5EditPageNumber.h"
// The key-and-tempo finder.
#include "frmCalcKeyAndTempo.h"

namespace {

// ---- The document option dialogs over the open document's options
template <class TInfo> TInfo OptionsRecord(const TVek4DialogContext &) {
    // The context parameter is unused, but it gives the function the signature of a record maker,
    // so OptionsRecord<T> can be passed by name where other entries write a lambda. TInfo needs a
    // SetToDefault member; option records that are filled by a free function cannot use it.
    TInfo I;
    I.SetToDefault();
    return I;
}

// Fixed notation with three decimals keeps the record text independent of locale and of rounding
// noise: {0.5, 2} becomes "0.500,2.000". The braces accept float and double values; an int
// variable would be a narrowing conversion there and needs a cast.
QString Floats(std::initializer_list<double> AValues) {
    QStringList parts;
    for (double v : AValues)
        parts << QString::number(v, 'f', 3);
    return parts.join(u',');
}

// The page-number picker draws its preview with the open document's page model.
// Over a document, the first brace of the document (or a new one on its first symbol) with its page around
// it in the preview; without one, a new brace drawn alone.
TVek4RegisteredDialog AttachBraceEntry() {
    // The record starts as a new brace and is turned into a change of an existing one only if the
    // loop finds a brace. For a brace that is attachment 4 on symbol 12, the result is EditType
    // setChange, AttachTo 12 and AttachIndexToChange 4.
    const auto record = [](const TVek4DialogContext &AContext) {
        TrecVek4FormInfo_EditAttachments I;
        I.SetToDefaultForAddBrace();
        TVek4SimpleBuffer *model = AContext.Model;
        // Leaves before AttachTo is set, because without symbols there is no index 0 to attach to.
        if (!model || model->Basic_GetCount() == 0) return I;
        // Holds for a document without braces; the loop replaces it with the real symbol when it
        // finds one.
        I.AttachTo = 0;
        for (int32_t a = 0; a < model->Attach_GetCount(); ++a)
            if (model->Attach_IsAttachBrace(a)) {
                // The edit type, the value and both indexes belong together: a change needs to
                // know which attachment it replaces and on which symbol that attachment sits.
                // Setting only some of them would mix a new brace with an old one.
                I.EditType = setChange;
                // The value is assigned into the record, so the record keeps no pointer into the
                // model's attachment list.
                I.Value = *model->Attachments_GetPtr_FromAttachIndex(a);
                I.AttachTo = model->Attach_GetBasicIndex(a);
                I.AttachIndexToChange = a;
                // Only the first brace in attachment order counts. Without the break, the last one
                // would win.
                break;
            }
        return I;
    };
    const auto prepare = [](const TVek4DialogContext &AContext) {
        // The model pointer is copied out of the context, so the returned function does not depend
        // on the context object itself. The pointer may be null, and SetModel is called all the
        // same; that is the case of the brace drawn alone.
        return [model = AContext.Model](TVek4FormEditAttachBrace &F) { F.SetModel(model); };
    };
    TVek4RegisteredDialog entry;
    entry.Name = QStringLiteral("EditAttachBrace");
    entry.Create = [record,
                    prepare](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto form = std::make_unique<TVek4FormEditAttachBrace>();
        // The record and the preparation come from the same context, so the indexes in the record
        // refer to the very model that the form is given.
        HMI_FillDialog(*form, record(AContext), prepare(AContext));
        return form;
    };
    // The record is taken anew from the context at each run, so it follows the document as it is
    // at that moment and not as it was when the table was built.
    entry.Run = [record, prepare](const TVek4DialogContext &AContext, QString &ARecordText) {
        TrecVek4FormInfo_EditAttachments info = record(AContext);
        const bool bConfirmed = HMI_RunDialog<TVek4FormEditAttachBrace>(info, nullptr, prepare(AContext));
        // Made from the record after the dialog returns, also when it was cancelled.
        ARecordText = QStringLiteral("Value=") + info.Value.ToABCText();
        return bConfirmed;
    };
    return entry;
}

TVek4RegisteredDialog PageNumberEntry() {
    // Turns a context into the function that paints the preview. The return type is spelled out
    // because the two returns have different types, nullptr and a lambda, and could not be deduced
    // to one.
    const auto draw = [](const TVek4DialogContext &AContext) -> TVek4DrawPageNumberForPreview {
        TVek4SimpleBuffer *model = AContext.Model;
        // Without a model the painter is empty, and nothing here stands in for it.
        if (!model) return nullptr;
        // The painter keeps the raw model pointer and uses it each time the preview is drawn, so
        // the model must live as long as the dialog. The text comes in as an argument, so the
        // preview can follow what the user picks without a new painter.
        return [model](TKtGraphics *g, const QString &AText) {
            model->DrawPageNumber_3(g, 0, false, false, true, AText);
        };
    };
    TVek4RegisteredDialog entry;
    entry.Name = QStringLiteral("EditPageNumber");
    entry.Create = [draw](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto form = std::make_unique<TFormVek5EditPageNumber>();
        TrecFormInfo_EditPageNumber info;
        // The painter is set in the preparation step of the fill, not after it. The lambda holds
        // AContext by reference, so it is good only while this call lasts and must not be stored.
        HMI_FillDialog(*form, info,
                       [&](TFormVek5EditPageNumber &F) { F.DrawPageNumberForPreview = draw(AContext); });
        return form;
    };
    // Here the painter is handed to the dialog's entry function as an argument, while Create has
    // to set it on the form itself. A change to how the painter is supplied has to be made in both
    // places.
    entry.Run = [draw](const TVek4DialogContext &AContext, QString &ARecordText) {
        TrecFormInfo_EditPageNumber info;
        const bool bConfirmed = ShowDialog_EditPageNumber(info, draw(AContext));
        ARecordText = QStringLiteral("Value=") + info.Value;
        return bConfirmed;
    };
    return entry;
}

// ---- The program options, its colour pickers and the health-check report

QString ColorText(TGPColor AColor) {
    // The page colours and the colour picker both write their colours through this function, so
    // their record texts show a colour in the same form. The two flags must be the same for every
    // caller, which is why they are fixed here.
    return TKtGDIPlusCommon::GPColorToHexStr(AColor, true, false);
}

// Also serves directly as the text writer of the entry for the highlighting colours, so a change
// in the lines shows in that entry and in the program options alike. Both of them work on the same
// colour record.
QString PageColorText(const TrecVek4ApplicationOptions_Page_Color &C) {
    QStringList lines = {QStringLiteral("ForeGnd=") + ColorText(C.NonHighlightedMode_GetColor_ForeGnd()),
                         QStringLiteral("BackGnd=") + ColorText(C.NonHighlightedMode_GetColor_BackGnd()),
                         QStringLiteral("GroupIndex=%1").arg(C.HighlightedMode_GetGourpIndex())};
    // The row number doubles as the element type, so the enumeration has to run from 0 without
    // gaps up to ScoreElementType_Count. A new type gets its line here without further change, and
    // the key "Color" plus row follows the order of the enumeration.
    for (int32_t row = 0; row < ScoreElementType_Count; ++row)
        lines << QStringLiteral("Color%1=").arg(row) +
                     ColorText(C.HighlightedMode_GetColor(TVek5ScoreElementTypeForHilightedMode(row)));
    // Four values written side by side without a separator, in the order title block, melody,
    // lyric, part. Values of 1, 0, 1 and 0 give "XiFen=1010"; a value above 9 would make the line
    // ambiguous.
    lines << QStringLiteral("XiFen=%1%2%3%4")
                 .arg(int(C.HighlightedMode_GetXiFen_TitleBlock()))
                 .arg(int(C.HighlightedMode_GetXiFen_Melody()))
                 .arg(int(C.HighlightedMode_GetXiFen_Lyric()))
                 .arg(int(C.HighlightedMode_GetXiFen_Part()));
    return lines.join(u'\n');
}

// On a copy of the program's options: the gallery never writes the options file.
TVek4RegisteredDialog ApplicationOptionsEntry() {
    // The maker's return type is deduced, and deduction drops a reference, so the dialog gets its
    // own TrecVek4ApplicationOptions even if ApplicationOptions() hands out the shared object.
    // Writing an explicit reference as return type would let the edits reach the live options.
    return HMI_DialogEntry<TVek4FormEditApplicationOptions, TrecVek4ApplicationOptions>(
        QStringLiteral("EditApplicationOptions"),
        [](const TVek4DialogContext &) { return ApplicationOptions(); },
        [](const TrecVek4ApplicationOptions &O) {
            // Only some of the options are written, so a change made elsewhere in the dialog does
            // not show in this text. The part names are held as lines; replacing each line break
            // with "|" keeps them on one line, so "A\r\nB" becomes "A|B". The QString(...) makes a
            // temporary, because replace works in place and the record is const.
            return QStringList{
                PageColorText(O.Page.Color),
                QStringLiteral("PartNameList=") +
                    QString(O.System.PartNameList).replace(QStringLiteral("\r\n"), QStringLiteral("|")),
                QStringLiteral("ScaleForTempo=%1").arg(O.General.ScaleForTempo),
                QStringLiteral("ScaleForKeyAndMeter=%1").arg(O.General.ScaleForKeyAndMeter),
                QStringLiteral("GapForTitleBlock=%1").arg(O.General.GapForTitleBlock),
                QStringLiteral("Path_Vekabc=") + O.FileLocationInfo.Path_Vekabc}
                .join(u'\n');
        });
}

TVek4RegisteredDialog HealthCheckupEntry() {
    TVek4RegisteredDialog entry;
    entry.Name = QStringLiteral("HealthCheckup");
    // Shared by Create and Run. The model pointer is copied from the context, and it may be null,
    // in which case the source returns null.
    const auto prepare = [](const TVek4DialogContext &AContext) {
        return [model = AContext.Model](TFormVek4HealthCheckup &F) {
            // The form is given a function that yields the model, not the model itself. It has to
            // be in place before Refresh is called, so the two lines must not change places.
            F.ModelSource = [model] { return model; };
            F.Refresh();
        };
    };
    entry.Create = [prepare](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto form = std::make_unique<TFormVek4HealthCheckup>();
        // The record is a temporary with nothing set in it; what the form shows comes from the
        // preparation.
        HMI_FillDialog(*form, TrecVek4FormInfo_HealthCheckup(), prepare(AContext));
        return form;
    };
    entry.Run = [prepare](const TVek4DialogContext &AContext, QString &ARecordText) {
        TrecVek4FormInfo_HealthCheckup info;
        const bool bConfirmed = HMI_RunDialog<TFormVek4HealthCheckup>(info, nullptr, prepare(AContext));
        // There is nothing in the record to report, but the caller's string may still hold the
        // text of an earlier dialog, so it is emptied.
        ARecordText.clear();
        return bConfirmed;
    };
    return entry;
}

} // namespace

// ---- The selection operations and the small questions of the shell and the drag

namespace {

QString BoolText(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Returns a newly built list at each call, which lets WithSelectionOperationEntries move the
// entries out of it. The position in the list is the order in which the entries reach the table.
std::vector<TVek4RegisteredDialog> SelectionOperationEntries() {
    return {
        HMI_DialogEntry<TVek4FormChangeNoteToDrum, TrecVek4FormInfo_ChangeNoteToDrum>(
            QStringLiteral("ChangeNoteToDrum"),
            [](const TVek4DialogContext &) {
                // SetToDefault comes first and the sample values after it, since it would
                // otherwise overwrite them. The sample is a voice of seven notes in 4/4 with an
                // offset of 0, so the dialog has music to work on without a document.
                TrecVek4FormInfo_ChangeNoteToDrum I;
                I.SetToDefault();
                I.Value = QStringLiteral("仓/X0");
                I.ABCText_Voice = QStringLiteral("1 2_ 3_ 4 5 6 7");
                I.NoteOffset_FullBeat = 0;
                I.InitMeter_FullBeat = TrecVek4Meter::Create(4, 4);
                return I;
            },
            [](const TrecVek4FormInfo_ChangeNoteToDrum &I) {
                // Flag and value go into one arg call, so a percent sign in the value the user
                // typed is not taken for a marker.
                return QStringLiteral("bInsertChar=%1\nValue=%2").arg(BoolText(I.bInsertChar), I.Value);
            }),
        HMI_DialogEntry<TVek4FormTranspose, TrecVek4FormInfo_Transpose>(
            QStringLiteral("Transpose"),
            [](const TVek4DialogContext &) {
                // Only the old key is set; the offset keeps the record's own starting value until
                // the user chooses one.
                TrecVek4FormInfo_Transpose I;
                I.OldKey = 2;
                return I;
            },
            [](const TrecVek4FormInfo_Transpose &I) {
                return QStringLiteral("Offset=%1\nOldKey=%2").arg(I.Offset).arg(I.OldKey);
            }),
        HMI_DialogEntry<TVek4FormAddBarNumber, TrecVek4FormInfo_AddBarNumber>(
            QStringLiteral("AddBarNumber"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_AddBarNumber(); },
            [](const TrecVek4FormInfo_AddBarNumber &I) {
                // The fields come from two nested records, the mode and the style. The two
                // coefficients are written with two decimals, so 1.5 reads "1.50" and a small
                // difference beyond that does not show in the text.
                return QStringLiteral("bEveryLine=%1\nEveryCount=%2\nStart=%3\nPosYCoef=%4\nScaleXY=%5\n"
                                      "bOcupy=%6\nFrameType=%7\nDigitCount=%8")
                    .arg(BoolText(I.Mode.bEveryLine))
                    .arg(I.Mode.EveryCount)
                    .arg(I.Mode.Start)
                    .arg(I.Style.PosYCoef, 0, 'f', 2)
                    .arg(I.Style.ScaleXY, 0, 'f', 2)
                    .arg(BoolText(I.Style.bOcupy))
                    .arg(I.Style.FrameType)
                    .arg(I.Style.DigitCount);
            }),
        HMI_DialogEntry<TFormVek5StaffToJP, TrecVek5FormInfo_StaffToJP>(
            QStringLiteral("StaffToJP"),
            [](const TVek4DialogContext &) {
                // The defaults come from a free function that takes the record by reference, not
                // from a SetToDefault member.
                TrecVek5FormInfo_StaffToJP I;
                StaffToJPInfo_SetToDefault(I);
                return I;
            },
            [](const TrecVek5FormInfo_StaffToJP &I) {
                return QStringLiteral("SharpCount=%1\nbConvertToShouDiao=%2")
                    .arg(I.SharpCount)
                    .arg(BoolText(I.bConvertToShouDiao));
            }),
        HMI_DialogEntry<TVek5FormSetNoteStyleAndColorFromSelection,
                        TrecVek5FormInfo_SetNoteStyleAndColorFromSelection>(
            QStringLiteral("SetNoteStyleAndColorFromSelection"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_SetNoteStyleAndColorFromSelection(); },
            [](const TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &I) {
                // The colour is written as hexadecimal padded with zeros to eight digits, so
                // 0x12AB reads "000012ab". The width is fixed because leading zeros would
                // otherwise vanish and the same kind of value would appear in different lengths.
                return QStringLiteral("bForceUseSubStyle=%1\nSubStyleToForceUse=%2\nColor=%3\nbAutoColor=%4")
                    .arg(BoolText(I.bForceUseSubStyle))
                    .arg(int(I.SubStyleToForceUse))
                    .arg(I.Color, 8, 16, QChar(u'0'))
                    .arg(BoolText(I.bAutoColor));
            }),
        HMI_DialogEntry<TVek5FormSelectLyricLockMode, TrecVek4FormInfo_SelectLyricLockMode>(
            QStringLiteral("SelectLyricLockMode"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_SelectLyricLockMode(); },
            [](const TrecVek4FormInfo_SelectLyricLockMode &I) {
                // The choice is written as the number of the enumeration value, so reordering that
                // enumeration changes the text.
                return QStringLiteral("Value=%1").arg(int(I.Value));
            }),
        HMI_DialogEntry<TVek5FormQueryWhenDraggingAttachmentsTooFar,
                        TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar>(
            QStringLiteral("QueryWhenDraggingAttachmentsTooFar"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar(); },
            [](const TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &I) {
                return QStringLiteral("Value=%1").arg(I.Value);
            }),
        HMI_DialogEntry<TFormVek5InputDrumChar, TrecVek5FormInfo_InputDrumChar>(
            QStringLiteral("InputDrumChar"),
            [](const TVek4DialogContext &) {
                // The sample is a single QChar, so the drum sign has to fit in one UTF-16 unit.
                TrecVek5FormInfo_InputDrumChar I;
                I.Value = QChar(u'仓');
                return I;
            },
            [](const TrecVek5FormInfo_InputDrumChar &I) {
                // A null character means that no sign was entered. It is written as "0", because a
                // string made of it would carry an invisible U+0000 into the text.
                return QStringLiteral("Value=%1")
                    .arg(I.Value.isNull() ? QStringLiteral("0") : QString(I.Value));
            }),
    };
}

// The list given, then the entries above.
std::vector<TVek4RegisteredDialog> WithSelectionOperationEntries(std::vector<TVek4RegisteredDialog> AList) {
    // The temporary list lives until the loop ends, since the range-based for binds it. Its
    // entries can therefore be taken by non-const reference and moved, which saves copying their
    // functions.
    for (TVek4RegisteredDialog &d : SelectionOperationEntries())
        AList.push_back(std::move(d));
    // AList is the function's own parameter, so returning it moves it; the caller's list is not
    // touched.
    return AList;
}

} // namespace

const std::vector<TVek4RegisteredDialog> &HMI_RegisteredDialogs() {
    // A local static is built at the first call and only once, even when several threads arrive
    // together. It is const and lives until the program ends, so references and pointers to its
    // entries stay good. The braces form an initializer list, whose elements are copied into the
    // vector, so an entry and the functions in it must be copyable. The order here is the order in
    // which callers see the dialogs.
    static const std::vector<TVek4RegisteredDialog> dialogs = WithSelectionOperationEntries({
        HMI_DialogEntry<TVek4FormDemoControls, TrecVek4FormInfo_DemoControls>(
            QStringLiteral("DemoControls"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_DemoControls(); },
            [](const TrecVek4FormInfo_DemoControls &I) { return I.ToText(); }),
        HMI_DialogEntry<TVek4FormDemoEditNote, TrecVek4FormInfo_EditNote>(
            QStringLiteral("DemoEditNote"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_EditNote(); },
            [](const TrecVek4FormInfo_EditNote &I) { return QStringLiteral("ABCText=") + I.ABCText; }),
        HMI_DialogEntry<TVek4FormNewFile, TrecVek4FormInfo_NewFile>(
            QStringLiteral("NewFile"),
            [](const TVek4DialogContext &) {
                // The starting values come from SetToDefault alone, with no sample laid over them.
                TrecVek4FormInfo_NewFile info;
                info.SetToDefault();
                return info;
            },
            [](const TrecVek4FormInfo_NewFile &I) {
                // The two numbers are filled in first and the two file names together in one call.
                // A file name that contains something like "%4" therefore stays as it is.
                return QStringLiteral(
                           "Choice=%1\nbTitleChanged=%2\nTemplate_FileName=%3\nAnother_FileName=%4")
                    .arg(I.Choice)
                    .arg(I.bTitleChanged ? 1 : 0)
                    .arg(I.Template_FileName, I.Another_FileName);
            }),
        HMI_DialogEntry<TVek4FormStartWork, TrecVek4FormInfo_StartWork>(
            QStringLiteral("StartWork"),
            [](const TVek4DialogContext &) {
                // This maker reads files: the list of recent files under the base folder and the
                // strings of the tips. Its record therefore differs from machine to machine, where
                // most makers give the same record each time.
                TrecVek4FormInfo_StartWork info;
                TVek4RecentFilesList recent(BaseFolder());
                // Files() is read after the load, since a list that has just been made holds
                // nothing from the file yet.
                recent.LoadFromFile();
                info.RecentFiles = recent.Files();
                // The last argument is the chooser. It answers 0 whatever it is asked, so the tip
                // does not depend on chance and the dialog looks the same each time it opens.
                info.TipLines = OperatingInstruction_PickTip(LoadStringsOfOperatingInstruction(),
                                                             [](int32_t) { return 0; });
                return info;
            },
            [](const TrecVek4FormInfo_StartWork &I) {
                // Reports what the dialog hands back in ReturnValue, not the lists it was given.
                return QStringLiteral("aType=%1\naData=%2").arg(I.ReturnValue.aType).arg(I.ReturnValue.aData);
            }),
        HMI_DialogEntry<TVek5FormViewAutoSaveFiles, TrecVek5FormInfo_ViewAutoSaveFiles>(
            QStringLiteral("ViewAutoSaveFiles"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_ViewAutoSaveFiles(); },
            [](const TrecVek5FormInfo_ViewAutoSaveFiles &I) {
                return QStringLiteral("FileNameToOpen=") + I.FileNameToOpen;
            }),
        HMI_DialogEntry<TVek4FormEditHideLevel, TrecVek4FormInfo_HideLevel>(
            QStringLiteral("EditHideLevel"),
            [](const TVek4DialogContext &) {
                // The preset differs from an untouched record, so it can be seen whether the form
                // picks up the value it is given.
                TrecVek4FormInfo_HideLevel I;
                I.Value = shlDurationExclude;
                return I;
            },
            [](const TrecVek4FormInfo_HideLevel &I) { return QStringLiteral("Value=%1").arg(int(I.Value)); }),
        HMI_DialogEntry<TVek4FormEditMemo, TrecVek4FormInfo_EditMemo>(
            QStringLiteral("EditMemo"),
            [](const TVek4DialogContext &) {
                // Set up as a change of an existing memo, with a position, a width and a frame, so
                // that the form has values to load in all of these places.
                TrecVek4FormInfo_EditMemo I;
                I.EditType = setChange;
                I.Value.Header.Location.PosAtPage = TGPPointF(20, 30);
                I.Value.Memo.PrivateOptions.LayoutWidth = 60;
                I.Value.Memo.PrivateOptions.bWithFrame = true;
                // The doubled backslashes put a backslash and a letter into the text, not a line
                // break or a space. They are markup of the ABC text and have to reach SetABCText
                // unchanged.
                I.Value.Memo.PrivateOptions.SetABCText(
                    QStringLiteral("本谱使用Vekarn简谱软件制作\\n2026\\s年"));
                return I;
            },
            [](const TrecVek4FormInfo_EditMemo &I) {
                // The memo's text is filled in last, after the markers for the numbers have gone,
                // so percent signs in it cannot catch a later value. With the sample left as it
                // is, the position line ends in ",20,30".
                const TrecVek4SymbolMemoPrivateOptions &O = I.Value.Memo.PrivateOptions;
                return QStringLiteral("EditType=%1\nPos=%2,%3,%4\nLayoutWidth=%5\nText=%6")
                    .arg(int(I.EditType))
                    .arg(I.Value.Header.Location.PageIndex)
                    .arg(I.Value.Header.Location.PosAtPage.x())
                    .arg(I.Value.Header.Location.PosAtPage.y())
                    .arg(O.LayoutWidth)
                    .arg(O.GetABCText());
            }),
        HMI_DialogEntry<TVek4FormEditTitleBlock, TrecVek4FormInfo_EditTitleBlock>(
            QStringLiteral("EditTitleBlock"),
            [](const TVek4DialogContext &) {
                // SetToDefault has to come before the edit type and the texts, or it would take
                // them away again. Six items are given a text, some with braces and some without,
                // so both forms of item text go through the dialog.
                TrecVek4FormInfo_EditTitleBlock I;
                I.SetToDefault();
                I.EditType = setChange;
                I.Value.SetText(tbitIntro, QStringLiteral("本谱使用Vekarn简谱软件制作"));
                I.Value.SetText(tbitTitle, QStringLiteral("{十五的月亮}"));
                I.Value.SetText(tbitSubTitle, QStringLiteral("女声独唱"));
                I.Value.SetText(tbitKeyAndMeters, QStringLiteral("{1=G,2/4}"));
                I.Value.SetText(tbitWordsByAndMusicBy, QStringLiteral("{张三,李四、王五}"));
                I.Value.SetText(tbitExpression, QStringLiteral("{J=70}  稍慢，真挚、深情地"));
                return I;
            },
            [](const TrecVek4FormInfo_EditTitleBlock &I) {
                // The whole block is written as one ABC text in place of a line per item, so an
                // item is best compared inside that text.
                return QStringLiteral("EditType=%1\n").arg(int(I.EditType)) + I.Value.ToABCText(false);
            }),
        HMI_DialogEntry<TVek4FormEditText, TrecVek4FormInfo_EditText>(
            QStringLiteral("EditText"),
            [](const TVek4DialogContext &) {
                // The preview needs to know what stands to the left of the text. The first symbol
                // is put at the left margin plus 5 and the text at the left margin plus 40, so
                // they are 35 apart whatever the margin is; with a margin of 15 they stand at 20
                // and 55.
                TrecVek4FormInfo_EditText I;
                I.SetToDefault();
                I.EditType = setChange;
                I.Text_ABC = QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主");
                I.ForPreview_X_Left = DocOptions().Param_Paper.MarginLeft + 40;
                I.ForPreview_ABCText_Left = QStringLiteral("1 2 3");
                I.ForPreview_FirstSymbolRefPt = QPointF(DocOptions().Param_Paper.MarginLeft + 5, 0);
                return I;
            },
            [](const TrecVek4FormInfo_EditText &I) {
                // The number goes in first and the user's text last, so nothing is substituted
                // into the text afterwards.
                return QStringLiteral("EditType=%1\nText_ABC=%2").arg(int(I.EditType)).arg(I.Text_ABC);
            }),
        DetectABCTextEntry(),
        HMI_DialogEntry<TVek4FormEditTitleBlock_SimpleSetup_Title,
                        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title>(
            QStringLiteral("EditTitleBlock_SimpleSetup_Title"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title(); },
            [](const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &I) {
                // Writes the raw inputs next to the ABC text that the record makes of them, so one
                // can see what the scatter flag does to the same title.
                return QStringLiteral("sTitle=%1\nbScatterAlign=%2\nABCText=%3")
                    .arg(I.sTitle)
                    .arg(I.bScatterAlign ? 1 : 0)
                    .arg(I.ToABCText());
            }),
        HMI_DialogEntry<TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters,
                        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters>(
            QStringLiteral("EditTitleBlock_SimpleSetup_KeyAndMeters"),
            [](const TVek4DialogContext &) {
                return TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters();
            },
            [](const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &I) {
                // The record has no text of its own; ToABCText() puts it together from the fields
                // at the moment of writing. That is why this entry does not go through
                // TitleTextPickerEntry.
                return QStringLiteral("ABCText=") + I.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy,
                        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy>(
            QStringLiteral("EditTitleBlock_SimpleSetup_WordsByAndMusicBy"),
            [](const TVek4DialogContext &) {
                return TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy();
            },
            [](const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &I) {
                // Made from the record's fields as well, so the text appears even when the fields
                // were left as they started.
                return QStringLiteral("ABCText=") + I.ToABCText();
            }),
        TitleTextPickerEntry<TVek4FormEditTitleBlock_KeyAndMeters_GetABCText,
                             TrecVek4FormInfo_GetABCTextOfKeyAndMeters>(
            QStringLiteral("EditTitleBlock_KeyAndMeters_GetABCText")),
        TitleTextPickerEntry<TVek4FormEditTitleBlock_Expression_GetABCText,
                             TrecVek4FormInfo_GetABCTextOfExpression>(
            QStringLiteral("EditTitleBlock_Expression_GetABCText")),
        TitleTextPickerEntry<TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText,
                             TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy>(
            QStringLiteral("EditTitleBlock_WordsByAndMusicBy_GetABCText")),
        TitleTextPickerEntry<TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New,
                             TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New>(
            QStringLiteral("EditTitleBlock_WordsByAndMusicBy_GetABCText_New")),
        HMI_DialogEntry<TVek4FormSetupPaper, TVek4FormEditOptions_SetupPaper>(
            QStringLiteral("SetupPaper"),
            [](const TVek4DialogContext &) {
                // SetToDefault fills the rest of the record, then the paper in it is replaced by
                // that of the current document options. In the other order the document's paper
                // would be lost.
                TVek4FormEditOptions_SetupPaper I;
                I.SetToDefault();
                I.Value = DocOptions().Param_Paper;
                return I;
            },
            [](const TVek4FormEditOptions_SetupPaper &I) {
                // The margins are written left, right, top, bottom. This is not the clockwise
                // order known from style sheets, so take care when comparing the numbers.
                return QStringLiteral("Width=%1\nHeight=%2\nMargins=%3,%4,%5,%6")
                    .arg(I.Value.Width)
                    .arg(I.Value.Height)
                    .arg(I.Value.MarginLeft)
                    .arg(I.Value.MarginRight)
                    .arg(I.Value.MarginTop)
                    .arg(I.Value.MarginBottom);
            }),
        HMI_DialogEntry<TFormExtractParts, TrecFormInfo_ExtractParts>(
            QStringLiteral("ExtractParts"),
            [](const TVek4DialogContext &AContext) {
                TrecFormInfo_ExtractParts I;
                I.PartsCount = AContext.Model ? AContext.Model->GetPartsCountFormLineRange(
                                                    TKtRange::Create(0, AContext.Model->Line_GetCount()))
                                              : 0;
                return I;
            },
            [](const TrecFormInfo_ExtractParts &I) {
                // The part is written as the index kept in the record, and the flag as 1 or 0.
                return QStringLiteral("PartIndexToExtract=%1\nbDeleteEmptyLine=%2")
                    .arg(I.PartIndexToExtract)
                    .arg(I.bDeleteEmptyLine ? 1 : 0);
            }),
        HMI_DialogEntry<TVek4FormSelectFormatAndResForExportImage, TrecVek4ExportImageInfo>(
            QStringLiteral("SelectFormatAndResForExportImage"),
            [](const TVek4DialogContext &) { return TrecVek4ExportImageInfo(); },
            [](const TrecVek4ExportImageInfo &I) {
                // The resolution is asked from ExportImageInfo_GetDPI, which works it out from the
                // record, so the text shows the value in effect and not merely a raw field.
                return QStringLiteral("FileFormat=%1\nDPI=%2")
                    .arg(I.FileFormat)
                    .arg(ExportImageInfo_GetDPI(I));
            }),
        HMI_DialogEntry<TFormVek5InsertRestMeasures, TrecFormInfo_InsertRestMeasures>(
            QStringLiteral("InsertRestMeasures"),
            [](const TVek4DialogContext &) { return TrecFormInfo_InsertRestMeasures(); },
            [](const TrecFormInfo_InsertRestMeasures &I) { return QStringLiteral("Value=%1").arg(I.Value); }),
        HMI_DialogEntry<TVek4FormAddInsideMeasureSymbol, TrecVek4FormInfo_AddInsideMeasureSymbol>(
            QStringLiteral("AddInsideMeasureSymbol"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_AddInsideMeasureSymbol(); },
            [](const TrecVek4FormInfo_AddInsideMeasureSymbol &I) {
                // The typed text takes the last marker, after the type, so it is not searched for
                // markers again.
                return QStringLiteral("AType=%1\nAText=%2").arg(I.AType).arg(I.AText);
            }),
        HMI_DialogEntry<TFormVek5ProcessAttachmentsOfSelection, TrecFormInfo_ProcessAttachmentsOfSelection>(
            QStringLiteral("ProcessAttachmentsOfSelection"),
            [](const TVek4DialogContext &) {
                // Opens the dialog in its mode for a selected area. The rectangle is given as x,
                // y, width and height, so it runs from (20, 30) to (100, 70). The area has to be
                // initialised before it is passed on.
                TrecFormInfo_ProcessAttachmentsOfSelection I;
                TrecVek4RectAtPage Area;
                Area.Initialize(0, QRectF(20, 30, 80, 40));
                I.InitializeForSelectingAreaMode({3, 0, 1, 2, 0}, Area);
                return I;
            },
            [](const TrecFormInfo_ProcessAttachmentsOfSelection &I) {
                // Only the mode is reported; the choices made in the dialog are not part of this
                // text.
                return QStringLiteral("bSelectingAreaMode=%1").arg(I.Operation.bSelectingAreaMode);
            }),
        HMI_DialogEntry<TVek4FormEditAttachArc, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachArc"),
            [](const TVek4DialogContext &) {
                // The attachment editors share one record type, and the SetToDefaultForAdd... call
                // decides which kind of attachment it describes. It has to come first, and the
                // member set afterwards, here Arc, has to match it. Automatic alignment is then
                // switched off.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddArc();
                I.Value.Arc.bAutoAlign = false;
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                // The editors of attachments write the whole attachment as ABC text, so their
                // results can be compared although the forms differ.
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormEditAttachOften, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachOften"),
            [](const TVek4DialogContext &) {
                // This default takes an argument, the sign to start with, since the editor covers
                // a set of signs and has to open on one of them.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddOften(agitoRepeat_Segno);
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormEditAttachDynamic, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachDynamic"),
            [](const TVek4DialogContext &) {
                // The defaults for a new dynamic sign are used as they are.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddDynamic();
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormAddKeyChange, TrecVek4FormInfo_AddKeyChange>(
            QStringLiteral("AddKeyChange"),
            [](const TVek4DialogContext &) {
                // Only the new key is preset, and it is written in numbers, not as a key name.
                TrecVek4FormInfo_AddKeyChange I;
                I.NewKey = 10;
                return I;
            },
            [](const TrecVek4FormInfo_AddKeyChange &I) {
                // The key goes into the record as a number but comes out as ABC text, so this line
                // also shows the translation between the two.
                return QStringLiteral("ABCText=") + I.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormAddGeneralLineSymbol, TrecVek4FormInfo_AddGeneralLineSymbol>(
            QStringLiteral("AddGeneralLineSymbol"),
            [](const TVek4DialogContext &) {
                // The type and the text belong to one sample: a full solid bracket with "1." in
                // it.
                TrecVek4FormInfo_AddGeneralLineSymbol I;
                I.AType = gltSolidFangZi_Full;
                I.AText = QStringLiteral("1.");
                return I;
            },
            [](const TrecVek4FormInfo_AddGeneralLineSymbol &I) {
                // The angle is written beside the ABC text as a value of its own.
                return QStringLiteral("ABCText=%1\nARotateAngle=%2").arg(I.ToABCText()).arg(I.ARotateAngle);
            }),
        HMI_DialogEntry<TVek4FormEditAttachText, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachText"),
            [](const TVek4DialogContext &) {
                // SetToDefaultForAddText prepares the record for a text attachment, and only then
                // is its text set. The sample holds a key and two meters in braces, so the form
                // has to deal with markup and not only with plain words.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddText();
                I.Value.Text.SetABCText(QStringLiteral("{1=D,2/4,3/4}"));
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormEditAttachExtend, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachExtend"),
            [](const TVek4DialogContext &) {
                // The sign is given by its code, U+F20B, which lies in the private use area of
                // Unicode. It means something only in a font that defines it, so another font
                // would show another sign or none.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddExtend();
                // The cast makes the code a char16_t; without it the literal would be an int. The
                // last argument is an empty value of its type, so no occupying type is named here.
                I.Value.Extend.Initialize(char16_t(0xF20B), 1, 1, TVek4AttachmentsOcupyTypes());
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TFormVek4GetABCTextOfAttachExtend, TrecVek4FormInfo_GetABCTextOfAttachExtend>(
            QStringLiteral("EditAttachExtend_GetABCText"),
            [](const TVek4DialogContext &) {
                // The record is put in its state for use from outside the attachment editor, the
                // same idea as in the text picker further down.
                TrecVek4FormInfo_GetABCTextOfAttachExtend I;
                I.SetToDefaultForExternalUsage();
                return I;
            },
            [](const TrecVek4FormInfo_GetABCTextOfAttachExtend &I) {
                return QStringLiteral("ABCText=") + I.ABCText;
            }),
        HMI_DialogEntry<TVek4FormEditAttachFangZi, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachFangZi"),
            [](const TVek4DialogContext &) {
                // Like the arc sample, this one switches the automatic alignment off after the
                // defaults are set.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddFangZi();
                I.Value.FangZi.bAutoAlign = false;
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                return QStringLiteral("Value=") + I.Value.ToABCText();
            }),
        HMI_DialogEntry<TVek5FormAddGuZhengSymbol, TrecVek5FormInfo_AddGuZhengSymbol>(
            QStringLiteral("AddGuZhengHuaZhiSymbol"),
            [](const TVek4DialogContext &) {
                // The registered name of this entry differs from the name of its form, so look the
                // dialog up by the name given here.
                TrecVek5FormInfo_AddGuZhengSymbol I;
                I.SetToDefault();
                return I;
            },
            [](const TrecVek5FormInfo_AddGuZhengSymbol &I) {
                return QStringLiteral("Value=%1").arg(I.Value);
            }),
        HMI_DialogEntry<TFormVek4GetABCTextOfAttachText, TrecVek4FormInfo_GetABCTextOfAttachText>(
            QStringLiteral("EditAttachText_GetABCText"),
            [](const TVek4DialogContext &) {
                // Picks the page to open on, after the defaults so that they cannot reset it. The
                // index has to be a page that the picker has; inserting a page before it makes the
                // sample open on another one.
                TrecVek4FormInfo_GetABCTextOfAttachText I;
                I.SetToDefaultForExternalUsage();
                I.InitPageIndex = 5;
                return I;
            },
            [](const TrecVek4FormInfo_GetABCTextOfAttachText &I) {
                return QStringLiteral("ABCText=") + I.ABCText;
            }),
        HMI_DialogEntry<TVek4FormEditTitleBlock_SimpleSetup_Expression,
                        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression>(
            QStringLiteral("EditTitleBlock_SimpleSetup_Expression"),
            [](const TVek4DialogContext &) {
                // The flag selects the variant for a tempo change, so the form is shown in that
                // role and not in the one for the title block.
                TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression I;
                I.bForTempoChange = true;
                return I;
            },
            [](const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &I) {
                // All three strings go into a single arg call. The first two are typed by the
                // user, and a percent sign followed by a digit in them must not be read as a
                // marker.
                return QStringLiteral("sTempo=%1\nsExpression=%2\nABCText=%3")
                    .arg(I.sTempo, I.sExpression, I.ToABCText());
            }),
        HMI_DialogEntry<TVek4FormSpeedEntryByPlay, TrecVek4Info_SpeedEntryByPlay>(
            QStringLiteral("SpeedEntryByPlay"),
            [](const TVek4DialogContext &) {
                // The sample is the default record; the ABC text in it is what the dialog adds to.
                TrecVek4Info_SpeedEntryByPlay I;
                I.SetToDefault();
                return I;
            },
            [](const TrecVek4Info_SpeedEntryByPlay &I) {
                // The meter is written as a string and the two choices as numbers. The text that
                // was entered comes last, so it is not searched for markers.
                return QStringLiteral("Meter=%1\nbHalfBeatPerTap=%2\nResoluation=%3\nABCText=%4")
                    .arg(I.Meter.ToABCString(false))
                    .arg(int(I.bHalfBeatPerTap))
                    .arg(int(I.Resoluation))
                    .arg(I.ABCText);
            }),
        HMI_DialogEntry<TVek5FormSetupMetronomeVoice, TrecVek5MetronomeVoice>(
            QStringLiteral("SetupMetronomeVoice"),
            [](const TVek4DialogContext &) { return TrecVek5MetronomeVoice(); },
            [](const TrecVek5MetronomeVoice &I) {
                // The literal is split in the middle of "%5". The compiler joins adjacent literals
                // before arg sees them, so the marker is whole; keep the two pieces together when
                // editing. Four of the values come from the nested metronome record, while
                // NoteForX belongs to the outer one.
                return QStringLiteral("Note_First=%1\nNote_Other=%2\nNoteForX=%3\nVelocity=%4\nbEnable=%"
                                      "5\nbWithPrepareBeat=%6")
                    .arg(I.Metronome.Note_First)
                    .arg(I.Metronome.Note_Other)
                    .arg(I.NoteForX)
                    .arg(I.Metronome.Velocity)
                    .arg(int(I.Metronome.bEnable))
                    .arg(int(I.Metronome.bWithPrepareBeat));
            }),
        HMI_DialogEntry<TVek5FormPlayOptions, TrecVek5MakeBufferOptions>(
            QStringLiteral("EditPlayOptions"),
            [](const TVek4DialogContext &) {
                // The starting values come from the program options, so this dialog opens as the
                // user has set the program up and its text can differ between machines.
                TrecVek5MakeBufferOptions I;
                I.SetToDefaultFromApplicationOptions();
                return I;
            },
            [](const TrecVek5MakeBufferOptions &I) {
                // The voices of parts 0 to 7 are collected into one comma-separated line, always
                // eight numbers, however many parts the music has.
                QStringList Parts;
                for (int32_t Part = 0; Part < 8; ++Part)
                    Parts << QString::number(I.InitVoice.GetPartVoice(Part));
                // Two volumes of the metronome kind are easy to confuse here: bWithMetronome is a
                // flag of the record itself, while Metronome.Velocity comes from the nested
                // record.
                return QStringLiteral("bWithRepeat=%1\nbWithMetronome=%2\nVelocityForMelody=%3\n"
                                      "VelocityForAccomp=%4\nMetronome.Velocity=%5\nFAccompVoice=%6\n"
                                      "PartVoices=%7\nPartIndexOfSolo=%8")
                    .arg(int(I.bWithRepeat))
                    .arg(int(I.bWithMetronome))
                    .arg(I.VelocityForMelody)
                    .arg(I.VelocityForAccomp)
                    .arg(I.Metronome.Velocity)
                    .arg(I.FAccompVoice)
                    .arg(Parts.join(u','))
                    .arg(I.PartIndexOfSolo);
            }),
        HMI_DialogEntry<TVek5FormSaveAsTemplate, TrecVek5FormInfo_SaveAsTemplate>(
            QStringLiteral("SaveAsTemplate"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_SaveAsTemplate(); },
            [](const TrecVek5FormInfo_SaveAsTemplate &I) {
                // Joined with +, so a file name with percent signs comes out as it is.
                return QStringLiteral("FileName=") + I.FileName;
            }),
        HMI_DialogEntry<TVek5FormSelectTemplate, TrecVek5FormInfo_SelectTemplate>(
            QStringLiteral("SelectTemplate"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_SelectTemplate(); },
            [](const TrecVek5FormInfo_SelectTemplate &I) {
                return QStringLiteral("FileName=") + I.FileName;
            }),
        HMI_DialogEntry<TVek4FormAddTupletArc, TrecVek4FormInfo_AddTupletArc>(
            QStringLiteral("AddTupletArc"),
            [](const TVek4DialogContext &) {
                // Three plain notes are enough to form a tuplet, and no document is needed for
                // them.
                TrecVek4FormInfo_AddTupletArc I;
                I.ABCText = QStringLiteral("1 2 3");
                return I;
            },
            [](const TrecVek4FormInfo_AddTupletArc &I) {
                // The notes themselves are left out; the text holds only the two numbers of the
                // record that describe the tuplet.
                return QStringLiteral("TupletNumber=%1\nUnderlineCount=%2")
                    .arg(I.TupletNumber)
                    .arg(I.UnderlineCount);
            }),
        HMI_DialogEntry<TVek4FormSelectPitches, TrecVek4FormInfo_SelectPitches>(
            QStringLiteral("SelectPitches"),
            [](const TVek4DialogContext &) {
                // The picker has more than one mode, and the sample asks for the one for chords.
                TrecVek4FormInfo_SelectPitches I;
                I.Mode = spmChord;
                return I;
            },
            [](const TrecVek4FormInfo_SelectPitches &I) {
                // The pitches are a list, so they are turned into text by Pitches_ToText. Only the
                // new ones are written, not those the dialog started with.
                return QStringLiteral("NewPitches=") + Pitches_ToText(I.NewPitches);
            }),
        // The single-symbol editors and the note operations.
        HMI_DialogEntry<TVek4FormEditNote, TrecVek4FormInfo_EditNote>(
            QStringLiteral("EditNote"),
            [](const TVek4DialogContext &) {
                // Starts as a change of an existing note. The sample combines an ornament in
                // braces, a sharp, an octave letter and duration marks inside parentheses, so many
                // parts of the form have something to show.
                TrecVek4FormInfo_EditNote I;
                I.EditType = setChange;
                I.ABCText = QStringLiteral("({DunYin}#5g_.)");
                return I;
            },
            [](const TrecVek4FormInfo_EditNote &I) {
                // The edit type is written too, since the form reports it along with the note.
                return QStringLiteral("EditType=%1\nABCText=%2").arg(int(I.EditType)).arg(I.ABCText);
            }),
        HMI_DialogEntry<TVek4FormEditNote_Advanced, TrecVek4FormInfo_EditNote_Advanced>(
            QStringLiteral("EditNote_Advanced"),
            [](const TVek4DialogContext &) {
                // The record is made in one braced expression, with the text as its first value. A
                // field put before the text in that record would take the string instead.
                return TrecVek4FormInfo_EditNote_Advanced{QStringLiteral("[5,13]_")};
            },
            [](const TrecVek4FormInfo_EditNote_Advanced &I) {
                return QStringLiteral("ABCText=") + I.ABCText;
            }),
        HMI_DialogEntry<TVek4FormEditBarline, TrecVek4FormInfo_EditBarline>(
            QStringLiteral("EditBarline"),
            [](const TVek4DialogContext &) {
                // Only the style of the barline is set; the edit type stays as the record starts
                // it and is reported with the value.
                TrecVek4FormInfo_EditBarline I;
                I.Value.BarlineStyle = blsRepeatEnd;
                return I;
            },
            [](const TrecVek4FormInfo_EditBarline &I) {
                return QStringLiteral("EditType=%1\nValue=%2")
                    .arg(int(I.EditType))
                    .arg(I.Value.ToABCText(false));
            }),
        HMI_DialogEntry<TVek4FormEditMeter, TrecVek4FormInfo_EditMeter>(
            QStringLiteral("EditMeter"),
            [](const TVek4DialogContext &) {
                // Initialize takes the beats first and the beat unit second, so this is 3/4.
                TrecVek4FormInfo_EditMeter I;
                I.Value.Meter.Initialize(3, 4);
                return I;
            },
            [](const TrecVek4FormInfo_EditMeter &I) {
                return QStringLiteral("EditType=%1\nValue=%2")
                    .arg(int(I.EditType))
                    .arg(I.Value.ToABCText(false));
            }),
        HMI_DialogEntry<TVek4FormEditAccompMarker, TrecVek4FormInfo_EditAccompMarker>(
            QStringLiteral("EditAccompMarker"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_EditAccompMarker(); },
            [](const TrecVek4FormInfo_EditAccompMarker &I) {
                // The sample record is untouched, so with no input this text shows the plain
                // starting values of the record.
                return QStringLiteral("EditType=%1\nValue=%2")
                    .arg(int(I.EditType))
                    .arg(I.Value.ToABCText(false));
            }),
        HMI_DialogEntry<TVek4FormEditArticulation, TrecVek4FormInfo_EditArticulation>(
            QStringLiteral("EditArticulation"),
            [](const TVek4DialogContext &) {
                // Both the edit type and the sign are set, so the form opens as an editor of an
                // existing sign.
                TrecVek4FormInfo_EditArticulation I;
                I.EditType = setChange;
                I.Value.Articulation = mfsaYanYin;
                return I;
            },
            [](const TrecVek4FormInfo_EditArticulation &I) {
                // The articulation is written as its enumeration number, not as ABC text as in the
                // neighbouring entries.
                return QStringLiteral("EditType=%1\nArticulation=%2")
                    .arg(int(I.EditType))
                    .arg(int(I.Value.Articulation));
            }),
        HMI_DialogEntry<TVek4FormEditReturn, TrecVek4FormInfo_EditReturn>(
            QStringLiteral("EditReturn"),
            [](const TVek4DialogContext &) {
                // A line return with a page break and an indent of 5, so that both options differ
                // from an untouched state and can be seen in the form.
                TrecVek4FormInfo_EditReturn I;
                I.Value.PrivateOptions.bPageBreak = true;
                I.Value.PrivateOptions.IndentValue = 5;
                return I;
            },
            [](const TrecVek4FormInfo_EditReturn &I) {
                return QStringLiteral("EditType=%1\nValue=%2")
                    .arg(int(I.EditType))
                    .arg(I.Value.ToABCText(false));
            }),
        HMI_EditLyricEntry(),
        HMI_EditLyricVerseEntry(),
        HMI_DialogEntry<TVek4FormSetupRewriteAccidentalAttr, TrecVek4RewriteAccidentAttr>(
            QStringLiteral("SetupRewriteAccidentalAttr"),
            [](const TVek4DialogContext &) {
                TrecVek4RewriteAccidentAttr I;
                I.SetToDefault();
                return I;
            },
            [](const TrecVek4RewriteAccidentAttr &I) {
                // Each item is written as its enumeration number, in the order of the table: items
                // 0, 2 and 1 give "Data=0,2,1". The type must match the element type of Data.
                QStringList Data;
                for (const TVek4RewriteAccidentDataItemType Item : I.Data)
                    Data << QString::number(int(Item));
                return QStringLiteral("Mode=%1\nData=%2").arg(int(I.Mode)).arg(Data.join(u','));
            }),
        HMI_DialogEntry<TFormVek4SetUnderlineGroup, TrecVek4FormInfo_SetUnderlineGroup>(
            QStringLiteral("SetUnderlineGroup"),
            [](const TVek4DialogContext &) {
                // The groups come from a preset chosen by number, so the sample changes if the
                // presets are reordered.
                TrecVek4FormInfo_SetUnderlineGroup I;
                UnderlineGroupInfo_SetPreset(I, 13);
                return I;
            },
            [](const TrecVek4FormInfo_SetUnderlineGroup &I) {
                // Writes the sizes of the groups in order, so two groups of 4 read
                // "AUnderlineGroup=4,4". An empty list leaves only the key and the equals sign.
                QStringList Groups;
                for (const int32_t Size : I.AUnderlineGroup)
                    Groups << QString::number(Size);
                return QStringLiteral("AUnderlineGroup=") + Groups.join(u',');
            }),
        HMI_DialogEntry<TVek4FormZoomDuration, bool>(
            QStringLiteral("ZoomDuration"), [](const TVek4DialogContext &) { return false; },
            [](const bool &bDecrease) { return QStringLiteral("bDecrease=%1").arg(int(bDecrease)); }),
        // ---- The document option dialogs
        HMI_DialogEntry<TVek4FormEditNoteFonts, TrecVek4FormInfo_EditNoteFonts>(
            QStringLiteral("EditOptions_NoteFonts"),
            [](const TVek4DialogContext &) {
                // The font of the main digits is taken from the current document options and is
                // the only value given to the record.
                return TrecVek4FormInfo_EditNoteFonts{DocOptions().Param_MainDigit};
            },
            [](const TrecVek4FormInfo_EditNoteFonts &I) {
                // Height and ratio are written with the default number format of arg, not through
                // Floats, so trailing zeros do not appear.
                return QStringLiteral("Face=%1\nHeight=%2\nWHRatio=%3")
                    .arg(int(I.Value.Face))
                    .arg(I.Value.Height)
                    .arg(I.Value.WHRatio);
            }),
        HMI_DialogEntry<TVek4FormEditOptions_HorzSpacing, TrecVek4FormInfo_EditOptions_HorzSpacing>(
            QStringLiteral("EditOptions_HorzSpacing"),
            OptionsRecord<TrecVek4FormInfo_EditOptions_HorzSpacing>,
            [](const TrecVek4FormInfo_EditOptions_HorzSpacing &I) {
                const auto &A = I.Value.AW;
                const auto &G = I.Value.Gap;
                const auto &T = A.AWCoefTable;
                // One marker can take several values: Floats joins them first, so a reference
                // coefficient of 1 and a power of 0.5 fill "%3" with "1.000,0.500". Exactly eight
                // entries of the table are written; if the table grows, the list here has to grow
                // with it. The split "%" and "3" are joined by the compiler.
                return QStringLiteral("bUseAWCoefTable=%1\nRefDuration=%2\nRefAWCoef,PowerFactor=%"
                                      "3\nAWCoefTable=%4\nGaps=%5")
                    .arg(int(A.bUseAWCoefTable))
                    .arg(int(A.RefDuration))
                    .arg(Floats({A.RefAWCoef, A.PowerFactor}))
                    .arg(Floats({T[0], T[1], T[2], T[3], T[4], T[5], T[6], T[7]}))
                    .arg(Floats({G.Note_Note, G.Note_Note_FullBeat, G.Note_Note_NonFullBeat_To4th,
                                 G.Note_Barline, G.Note_Other}));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_VertSpacing, TrecVek4FormInfo_EditOptions_VertSpacing>(
            QStringLiteral("EditOptions_VertSpacing"),
            OptionsRecord<TrecVek4FormInfo_EditOptions_VertSpacing>,
            [](const TrecVek4FormInfo_EditOptions_VertSpacing &I) {
                // The four gaps follow the page from top to bottom: title block to score, score to
                // lyric, lyric to lyric, lyric to the next score.
                const auto &V = I.Value.VertSpacingParam;
                return QStringLiteral("Gaps=") + Floats({V.GapCoef_TitleBlock_Score, V.GapCoef_Score_Lyric,
                                                         V.GapCoef_Lyric_Lyric, V.GapCoef_Lyric_Score});
            }),
        HMI_DialogEntry<TVek4FormEditOptions_FitFactor, TrecVek4DocOptionsParam_FitFactor>(
            QStringLiteral("EditOptions_FitFactor"),
            [](const TVek4DialogContext &) {
                // The record is the document parameter type itself and is filled by a free
                // function, so OptionsRecord does not fit here.
                TrecVek4DocOptionsParam_FitFactor I;
                EditOptions_FitFactor_SetInfoToDefault(I);
                return I;
            },
            [](const TrecVek4DocOptionsParam_FitFactor &I) {
                // Each line pairs a limit with a flag: the width with the last line, the height
                // with the last page.
                return QStringLiteral("Width=%1,%2\nHeight=%3,%4")
                    .arg(I.MaxFactorForFitWidth)
                    .arg(int(I.bFitWidthForLastLine))
                    .arg(I.MaxFactorForFitHeight)
                    .arg(int(I.bFitHeightForLastPage));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_Arc, TrecVek4FormInfo_EditOptions_Arc>(
            QStringLiteral("EditOptions_Arc"), OptionsRecord<TrecVek4FormInfo_EditOptions_Arc>,
            [](const TrecVek4FormInfo_EditOptions_Arc &I) {
                // The two choices are written as numbers, while the measures share one line
                // through Floats.
                const auto &V = I.Value;
                return QStringLiteral("DefaultShape=%1\nCaseForConvertToFlat=%2\nValues=%3")
                    .arg(int(V.DefaultShape))
                    .arg(int(V.CaseForConvertToFlat))
                    .arg(Floats({V.MaxLengthForConvertToFlat, V.GapCoefY_Arc_Underlay, V.GapCoefY_Arcs}));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_Chord, TrecVek4FormInfo_EditOptions_Chord>(
            QStringLiteral("EditOptions_Chord"), OptionsRecord<TrecVek4FormInfo_EditOptions_Chord>,
            [](const TrecVek4FormInfo_EditOptions_Chord &I) {
                // The right-hand duration style is asked through a getter and not read from a
                // field, so go through the getter here too if its storage changes.
                const auto &V = I.Value;
                return QStringLiteral("NoteSubStyle=%1\nStyle=%2\nNoteSpacing=%3\nbEnableSamePitch=%4")
                    .arg(int(V.NoteSubStyle))
                    .arg(int(V.GetChordRightDurationStyle()))
                    .arg(V.NoteSpacing.ToABCText())
                    .arg(int(V.bEnableSamePitch));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_Accomp, TrecVek4DocOptionsParam_Accomp>(
            QStringLiteral("EditOptions_Accomp"),
            [](const TVek4DialogContext &) {
                // The defaults are put into a record of the document parameter type by a free
                // function, as for the fit factors.
                TrecVek4DocOptionsParam_Accomp I;
                EditOptions_Accomp_SetInfoToDefault(I);
                return I;
            },
            [](const TrecVek4DocOptionsParam_Accomp &I) {
                return QStringLiteral("NoteSubStyle=%1\nbAccompMarkerBreakUnderline=%2")
                    .arg(int(I.NoteSubStyle))
                    .arg(int(I.bAccompMarkerBreakUnderline));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_DrumPitchChar, TrecVek4DocOptionsParam_DrumPitchChar>(
            QStringLiteral("EditOptions_DrumPitchChar"),
            [](const TVek4DialogContext &) {
                // The same pattern again, with its own function for the defaults. A call to the
                // function of another dialog would not compile, as the types differ.
                TrecVek4DocOptionsParam_DrumPitchChar I;
                EditOptions_DrumPitchChar_SetInfoToDefault(I);
                return I;
            },
            [](const TrecVek4DocOptionsParam_DrumPitchChar &I) {
                // Each line holds offset x, offset y and a scale. For the external font that scale
                // is for the horizontal direction only, for the core font it is a single overall
                // one, so the third numbers of the two lines are not comparable.
                return QStringLiteral("External=%1\nCore=%2")
                    .arg(Floats({I.ExternalFont_OffsetCoef.x(), I.ExternalFont_OffsetCoef.y(),
                                 I.ExternalFont_ScaleX}))
                    .arg(Floats({I.CoreFont_OffsetCoef.x(), I.CoreFont_OffsetCoef.y(), I.CoreFont_Scale}));
            }),
        HMI_DialogEntry<TVek4FormEditOptions_Lyric, TrecVek4FormInfo_EditOptions_Lyric>(
            QStringLiteral("EditOptions_Lyric"), OptionsRecord<TrecVek4FormInfo_EditOptions_Lyric>,
            [](const TrecVek4FormInfo_EditOptions_Lyric &I) {
                // The gaps for lyrics in general and for English lyrics share one line, in that
                // order.
                const auto &V = I.Value;
                return QStringLiteral("bCompressBiaoDian=%1\nGaps=%2\nCompressType=%3")
                    .arg(int(V.bCompressBiaoDian))
                    .arg(Floats({V.GapBetweenLyrics, V.GapBetweenEnglishLyrics}))
                    .arg(int(V.CompressType));
            }),
        HMI_DialogEntry<TVek5FormEditOptions_SpecialMeter, TrecVek4FormInfo_EditOptions_SpecialMeter>(
            QStringLiteral("EditOptions_SpecialMeter"),
            OptionsRecord<TrecVek4FormInfo_EditOptions_SpecialMeter>,
            [](const TrecVek4FormInfo_EditOptions_SpecialMeter &I) {
                return QStringLiteral("bUCDVIs4thDotForMeter38=%1").arg(int(I.Value.bUCDVIs4thDotForMeter38));
            }),
        HMI_DialogEntry<TVek4FormEditTextFonts, TrecVek4FormInfo_EditTextFonts>(
            QStringLiteral("EditOptions_TextFonts"),
            [](const TVek4DialogContext &) {
                // MusicFont() can be null when no music font is loaded; the record then keeps its
                // own starting values and the dialog still opens.
                TrecVek4FormInfo_EditTextFonts I;
                if (MusicFont()) I.Value = MusicFont()->GetFontInfos();
                return I;
            },
            [](const TrecVek4FormInfo_EditTextFonts &I) {
                // Walks the font usages from fuDefault up to, but not including, FontUsage_Count,
                // and uses the usage as index into the array. The list is separated by "|" and not
                // by a comma, so that commas inside a font's text do not blur the borders.
                QStringList fonts;
                for (int u = fuDefault; u < FontUsage_Count; ++u)
                    fonts << I.Value.Value[size_t(u)].ToABCText(false);
                return QStringLiteral("Fonts=") + fonts.join(u'|');
            }),
        AttachBraceEntry(),
        HMI_DialogEntry<TFormVek5SetupGroupedBraces, TrecVek5FormInfo_SetupGroupedBraces>(
            QStringLiteral("SetupGroupedBraces"),
            [](const TVek4DialogContext &) {
                // Only the number of parts is given, so the form starts without a grouping from
                // this maker.
                TrecVek5FormInfo_SetupGroupedBraces I;
                I.TotalPartCount = 6;
                return I;
            },
            [](const TrecVek5FormInfo_SetupGroupedBraces &I) {
                return QStringLiteral("TotalPartCount=%1\nsBracesInfo=%2")
                    .arg(I.TotalPartCount)
                    .arg(I.sBracesInfo);
            }),
        // ---- The lines-and-curves editor, the standard volta and the standard arc
        HMI_DialogEntry<TVek5FormEditLinesAndCurves, TrecVek5FormInfo_EditLinesAndCurves>(
            QStringLiteral("EditLinesAndCurves"),
            [](const TVek4DialogContext &) {
                // Borrows preset 5 from the lines-and-curves page of the text picker, and asks the
                // picker for that page's index in place of a fixed number. The sample so survives
                // a moved page, but not a reordering of the presets on it.
                TrecVek5FormInfo_EditLinesAndCurves I;
                I.InitializeFromABCText(TFormVek4GetABCTextOfAttachText::PresetCode(
                    TFormVek4GetABCTextOfAttachText::LinesAndCurvesPageIndex(), 5));
                return I;
            },
            [](const TrecVek5FormInfo_EditLinesAndCurves &I) {
                return QStringLiteral("ABCText=") + I.ToABCText();
            }),
        HMI_DialogEntry<TVek4FormEditFangZi, TrecVek4FormInfo_EditFangZi>(
            QStringLiteral("EditFangZi"),
            [](const TVek4DialogContext &) {
                // The sample goes in as ABC text and is parsed by the record, so this entry also
                // exercises the way from text to record, and GetABCText() the way back.
                TrecVek4FormInfo_EditFangZi I;
                I.InitializeFromABCText(QStringLiteral("1.2.+F0.50"));
                return I;
            },
            [](const TrecVek4FormInfo_EditFangZi &I) {
                return QStringLiteral("EditType=%1\nABCText=%2").arg(I.EditType).arg(I.GetABCText());
            }),
        HMI_DialogEntry<TVek4FormEditArc, TrecVek4FormInfo_EditArc>(
            QStringLiteral("EditArc"),
            [](const TVek4DialogContext &) {
                // The arrow style is set to something visible; the remaining arc values stay as
                // the record starts them.
                TrecVek4FormInfo_EditArc I;
                I.ArcABCInfo.ArrowStyle = aasArrow;
                return I;
            },
            [](const TrecVek4FormInfo_EditArc &I) {
                // Writes the text of the beginning of the arc only, since that is the part that
                // carries its style.
                return QStringLiteral("EditType=%1\nArc=%2")
                    .arg(I.EditType)
                    .arg(I.ArcABCInfo.ToABCText_ArcStarting());
            }),
        // ---- Temporary voices
        HMI_DialogEntry<TVek4FormEditAttachBranch, TrecVek4FormInfo_EditAttachments>(
            QStringLiteral("EditAttachBranch"),
            [](const TVek4DialogContext &) {
                // The record has to be made a branch before its voice and lyrics are set. The
                // voice spans two measures with a group in parentheses. The lyrics begin with an
                // ideographic space, U+3000, written as an escape because it could not be told
                // from an ordinary blank in the source.
                TrecVek4FormInfo_EditAttachments I;
                I.SetToDefaultForAddBranch();
                I.Value.Branch.AttachBranchRec_SetVoiceText(QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
                I.Value.Branch.SetABCText_Lyrics(QStringLiteral("\u3000跑马溜//溜的山上，"));
                return I;
            },
            [](const TrecVek4FormInfo_EditAttachments &I) {
                // Besides the attachment this reports bWithinSymbolEdit, which the other
                // attachment editors leave out.
                return QStringLiteral("Value=%1\nbWithinSymbolEdit=%2")
                    .arg(I.Value.ToABCText())
                    .arg(int(I.bWithinSymbolEdit));
            }),
        HMI_DialogEntry<TVek5FormSetupAccompMarkerForAttachBranch,
                        TrecVek5FormInfo_SetupAccompMarkerForAttachBranch>(
            QStringLiteral("SetupAccompMarkerForAttachBranch"),
            [](const TVek4DialogContext &) {
                // Only the left marker is asked for, so the two sides differ and a mix-up of left
                // and right would show.
                TrecVek5FormInfo_SetupAccompMarkerForAttachBranch I;
                I.bWithLeft = true;
                return I;
            },
            [](const TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &I) {
                // The flags come in pairs, present and hidden, first for the left side and then
                // for the right.
                return QStringLiteral("bWithLeft=%1\nbLeftIsHide=%2\nbWithRight=%3\nbRightIsHide=%4")
                    .arg(int(I.bWithLeft))
                    .arg(int(I.bLeftIsHide))
                    .arg(int(I.bWithRight))
                    .arg(int(I.bRightIsHide));
            }),
        HMI_DialogEntry<TVek4FormWithinSymbolEdit_AttachBranch,
                        TrecVek4FormInfo_WithinSymbolEdit_AttachBranch>(
            QStringLiteral("WithinSymbolEdit_AttachBranch"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_WithinSymbolEdit_AttachBranch(); },
            [](const TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &I) {
                // The numbers are x, y, width and height in screen coordinates, so the last two
                // are sizes and not the far corner: a rectangle at (10, 20) that is 300 wide and
                // 40 high reads "10,20,300,40".
                const QRect &R = I.VoiceRect_Screen;
                return QStringLiteral("VoiceRect_Screen=%1,%2,%3,%4")
                    .arg(R.x())
                    .arg(R.y())
                    .arg(R.width())
                    .arg(R.height());
            }),
        PageNumberEntry(),
        // ---- The key-and-tempo finder
        HMI_CalcKeyAndTempoEntry(),
        // ---- The program options, its colour pickers and the health-check report
        ApplicationOptionsEntry(),
        HMI_DialogEntry<TFormSetColorForHighlightedMode, TrecVek4ApplicationOptions_Page_Color>(
            QStringLiteral("SetColorForHilighlightedMode"),
            [](const TVek4DialogContext &) { return ApplicationOptions().Page.Color; }, PageColorText),
        HMI_DialogEntry<TFormSelectColor, TrecVek4FormInfo_SelectColor>(
            QStringLiteral("SelectColor"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_SelectColor(); },
            [](const TrecVek4FormInfo_SelectColor &I) {
                // Uses the same colour format as the page colours, so a picked colour can be
                // compared directly with those lines.
                return QStringLiteral("Color_Selected=") + ColorText(I.Color_Selected);
            }),
        HealthCheckupEntry(),
        // ---- The small windows that only post to the main window
        HMI_DialogEntry<TFormVek5AdjustFontSize, TrecVek5FormInfo_AdjustFontSize>(
            QStringLiteral("AdjustFontSize"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_AdjustFontSize(); },
            [](const TrecVek5FormInfo_AdjustFontSize &I) {
                // Two flags as 1 or 0; the size changes themselves are not kept in this record.
                return QStringLiteral("bLockNotePos=%1\nbSemiTransparent=%2")
                    .arg(int(I.bLockNotePos))
                    .arg(int(I.bSemiTransparent));
            }),
        HMI_DialogEntry<TVek5FormVirtualKB, TrecVek5FormInfo_VirtualKB>(
            QStringLiteral("VirtualKB"),
            [](const TVek4DialogContext &) { return TrecVek5FormInfo_VirtualKB(); },
            [](const TrecVek5FormInfo_VirtualKB &) { return QString(); }),
        HMI_DialogEntry<TVek4FormAdjustAWFloatWindow, TrecVek4FormInfo_AdjustAWFloatWindow>(
            QStringLiteral("AdjustAWFloatWindow"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_AdjustAWFloatWindow(); },
            [](const TrecVek4FormInfo_AdjustAWFloatWindow &) { return QString(); }),
    });
    return dialogs;
}

// The comparison ignores case, so "editnote" finds "EditNote". It covers the whole name, and
// "EditNote" does not match "EditNote_Advanced". The first call may also be the one that builds
// the table.
const TVek4RegisteredDialog *HMI_FindRegisteredDialog(const QString &AName) {
    // The loop variable is a reference, and it has to stay one: the address returned is that of
    // the entry in the static table, which the caller may keep but does not own. If two entries
    // had the same name, the earlier one would win.
    for (const TVek4RegisteredDialog &d : HMI_RegisteredDialogs())
        if (d.Name.compare(AName, Qt::CaseInsensitive) == 0) return &d;
    // An unknown name is an ordinary result, so callers have to test for null before they use the
    // entry.
    return nullptr;
}
