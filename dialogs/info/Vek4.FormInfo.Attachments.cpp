/*
 * Turns what the attachment dialogs hand back into score text, and where an attachment is wanted,
 * into a text or sign record. The text is built first; the record is initialised empty and then
 * given that text, so preview and attachment share one source. Input that can't be used mostly
 * drops out of the text instead of raising an error.
 */
#include "Vek4.FormInfo.Attachments.h"

#include "Vek4.ABC.Common.h"

bool TrecVek4FormInfo_GetABCTextOfAttachText::IsNormalTextOnly() const {
    return ToRecVek4SymbolAttachText().IsNormalTextOnly();
}

TrecVek4SymbolAttachText TrecVek4FormInfo_GetABCTextOfAttachText::ToRecVek4SymbolAttachText() const {
    TrecVek4SymbolAttachText R;
    R.InitializeToNormalText(QString(), fuAttachText1, TVek4AttachmentsOcupyTypes());
    // The picker hands back score text (codes in braces), not words to be escaped.
    R.SetABCText(ABCText);
    return R;
}

// Strips at most one opening brace and returns a single UTF-16 unit, so a lone "{" also gives 0.
char16_t TrecVek4FormInfo_GetABCTextOfAttachExtend::GetUnicode() const {
    QString Decoded = ABC_UnescapeText(ABCText);
    // A glyph written as a braced code counts as its glyph.
    if (Decoded.startsWith(u'{')) Decoded.remove(0, 1);
    return Decoded.isEmpty() ? char16_t(0) : Decoded[0].unicode();
}

TrecVek4SymbolAttachExtend TrecVek4FormInfo_GetABCTextOfAttachExtend::ToRecVek4SymbolAttachExtend() const {
    TrecVek4SymbolAttachExtend R;
    R.Initialize(GetUnicode(), 1, 1, TVek4AttachmentsOcupyTypes());
    return R;
}

QString TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression::ToABCText() const {
    bool bOk = false;
    // "120" gives "{J=120}"; an empty text or "92.5" fails to convert, and then the tempo and the
    // separator are both left out.
    const int32_t Tempo = sTempo.trimmed().toInt(&bOk);
    const QString T = bOk ? QStringLiteral("{J=%1}").arg(Tempo) : QString();
    const QString Separator = !T.isEmpty() && !sExpression.isEmpty() ? QStringLiteral("  ") : QString();
    return T + Separator + sExpression;
}

// NewKey is an index into this list (0 is C, 10 is G), so reordering the names changes the key a
// record means.
const QStringList &Key17DisplayNames() {
    static const QStringList Names = {QStringLiteral("C"),  QStringLiteral("#C"), QStringLiteral("bD"),
                                      QStringLiteral("D"),  QStringLiteral("#D"), QStringLiteral("bE"),
                                      QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("#F"),
                                      QStringLiteral("bG"), QStringLiteral("G"),  QStringLiteral("#G"),
                                      QStringLiteral("bA"), QStringLiteral("A"),  QStringLiteral("#A"),
                                      QStringLiteral("bB"), QStringLiteral("B")};
    return Names;
}

namespace {
// 0..6 "1d".."7d", 7..13 "1".."7", 14..20 "1g".."7g".
QString KeyChangeNoteText(int32_t ANote) {
    // Needs 0 to 20, which the caller checks, as the table has three octaves. Note 18 gives 18 % 7
    // + 1 = 5 and 18 / 7 = 2, so "5g".
    static const QString Octaves[] = {QStringLiteral("d"), QString(), QStringLiteral("g")};
    return QString::number(ANote % 7 + 1) + Octaves[ANote / 7];
}
} // namespace

QString TrecVek4FormInfo_AddKeyChange::ToABCText() const {
    const QString Prefix = bIncludeZhuan ? QStringLiteral("转 ") : QString();
    // value() yields an empty name for an index outside the list, where operator[] would be
    // invalid.
    const QString Key = Key17DisplayNames().value(NewKey);
    const QString Plain = QStringLiteral("%1{1=%2}").arg(Prefix, Key);
    // One note out of range drops the whole remark, not just its half.
    if (!bIncludeNoteRemark || PrevNote < 0 || PrevNote > 20 || NextNote < 0 || NextNote > 20) return Plain;
    return Plain +
           QStringLiteral(" (前{%1}=后{%2})").arg(KeyChangeNoteText(PrevNote), KeyChangeNoteText(NextNote));
}

QString TrecVek4FormInfo_AddGeneralLineSymbol::ToABCText() const {
    return TextElement_GetABCText_GeneralLine(AType, false, ALength, AText, ATextPos, AbFangZiIsDown);
}

TrecVek4SymbolTransform2 TrecVek4FormInfo_AddGeneralLineSymbol::ToTransform() const {
    TrecVek4SymbolTransform2 R;
    R.FromRotateAngle(ARotateAngle);
    return R;
}

TrecVek4SymbolAttachText TrecVek4FormInfo_AddGeneralLineSymbol::ToRecVek4SymbolAttachText() const {
    TrecVek4SymbolAttachText R;
    R.InitializeToNormalText(QString(), fuAttachText1, TVek4AttachmentsOcupyTypes());
    R.SetABCText(ToABCText());
    // The angle is no part of the score text, so it has to be set on the record separately.
    R.Transform = ToTransform();
    return R;
}
