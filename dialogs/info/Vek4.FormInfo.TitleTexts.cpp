/*
 * Builds the score text of title-block items from the fields of the quick setup dialogs, and wraps
 * the text correction for QString. The setups report incomplete input by returning an empty
 * string, except the title, which is passed on as typed.
 */
#include "Vek4.FormInfo.TitleTexts.h"

#include "Vek4.DetectABCText.h"
#include "Vek4.FormInfo.Attachments.h"

namespace {
// Blanks and control characters up to U+0020 do not count as visible.
bool HasVisibleChar(const QString &AText) {
    for (const QChar C : AText)
        if (C.unicode() > 0x20) return true;
    return false;
}

// Makes -1 or any other index outside the list an empty name, which the callers read as "none".
QString NameAt(const QStringList &ANames, int32_t AIndex) {
    return AIndex >= 0 && AIndex < ANames.size() ? ANames[AIndex] : QString();
}
} // namespace

QString DetectABCText(const QString &AText) {
    // The view borrows the storage of AText, which outlives the call.
    const std::u16string R = DetectABCText(
        std::u16string_view(reinterpret_cast<const char16_t *>(AText.utf16()), size_t(AText.size())));
    return QString::fromUtf16(R.data(), qsizetype(R.size()));
}

QString TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title::ToABCText() const {
    return bScatterAlign ? QStringLiteral("{%1}").arg(sTitle) : sTitle;
}

const QStringList &Meter15DisplayNames() {
    static const QStringList Names = {QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("1/4"),
                                      QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4"),
                                      QStringLiteral("5/4"), QStringLiteral("6/4"), QStringLiteral("7/4"),
                                      QStringLiteral("3/8"), QStringLiteral("5/8"), QStringLiteral("6/8"),
                                      QStringLiteral("7/8"), QStringLiteral("9/8"), QStringLiteral("12/8")};
    return Names;
}

QString TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::ToABCText() const {
    const QString K = NameAt(Key17DisplayNames(), Key), X = NameAt(Key17DisplayNames(), ExtraKey);
    const QString M = NameAt(Meter15DisplayNames(), Meter);
    if (K.isEmpty() || M.isEmpty()) return QString();
    QStringList Meters = {M};
    // Extra meters that are not chosen are skipped, so choosing only the second leaves no empty
    // place between commas.
    for (const int32_t E : {ExtraMeter1, ExtraMeter2})
        if (const QString Name = NameAt(Meter15DisplayNames(), E); !Name.isEmpty()) Meters << Name;
    // With key D and meters 4/4 and 2/4 this gives "{1=D,4/4,2/4}"; with extra key G as well, the
    // code below gives "{1=D} 或 {G}  {4/4,2/4}".
    if (X.isEmpty()) return QStringLiteral("{1=%1,%2}").arg(K, Meters.join(u','));
    const QString KeyPart = bUseKuoHaoForExtraKey ? QStringLiteral("{1=%1} ( {%2} )").arg(K, X)
                                                  : QStringLiteral("{1=%1} 或 {%2}").arg(K, X);
    return QStringLiteral("%1  {%2}").arg(KeyPart, Meters.join(u','));
}

QString TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::ToABCText() const {
    if (!HasVisibleChar(sWordsBy) || !HasVisibleChar(sMusicBy)) return QString();
    // The two-argument arg replaces both markers in one pass, so a "%2" typed in the first name
    // stays as it is.
    return QStringLiteral("{%1,%2}").arg(sWordsBy, sMusicBy);
}
