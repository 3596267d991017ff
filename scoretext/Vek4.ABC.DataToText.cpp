/*
 * Turns single values of the score model into the spelling used in score text. Flag sets go
 * through LetterSet and enumerated values through NameAt, which pick from a fixed letter string or
 * a shared name table, while pitches and notes hand over to their own text writers. The functions
 * keep no state between calls, so they can be called in any order.
 */
#include "Vek4.ABC.DataToText.h"

#include "MyUtils.Format.h"
#include "Vek4.Symbol.NoteRecord.h"

namespace {

// Bit i selects letter i, so the order of Letters fixes both the meaning of the bits and the order
// written: 5 with "BIUS" gives "[BU]". Bits beyond the last letter are dropped.
QString LetterSet(int32_t Bits, const char *Letters) {
    QString r = QStringLiteral("[");
    for (int i = 0; Letters[i]; ++i)
        if (Bits & (1 << i)) r += QLatin1Char(Letters[i]);
    r += u']';
    return r;
}

// An index outside the table gives an empty string instead of an access out of range, so an
// unknown articulation is written "{}" and an unknown font usage as nothing.
QString NameAt(const QStringList &Names, int Index) {
    return Index >= 0 && Index < Names.size() ? Names[Index] : QString();
}

} // namespace

QString DataToText_Boolean(bool Value) {
    return Value ? QStringLiteral("True") : QStringLiteral("False");
}

QString DataToText_Color(uint32_t Color) {
    // Width 8 with '0' as the fill keeps leading zeros: 0xFF becomes "$000000FF".
    return QStringLiteral("$") + QStringLiteral("%1").arg(Color, 8, 16, QLatin1Char('0')).toUpper();
}

QString DataToText_FontStyle(int32_t Style) {
    return LetterSet(Style, "BIUS");
}

QString DataToText_Directions(TVek4AttachmentsOcupyTypes Sides) {
    return LetterSet(Sides, "UDLR");
}

QString DataToText_PointF(const QPointF &Point) {
    return QStringLiteral("(") + FloatToFixedText(Point.x(), 2) + QStringLiteral(",") +
           FloatToFixedText(Point.y(), 2) + QStringLiteral(")");
}

QString DataToText_FontUsage(TVek4FontUsage Usage) {
    return NameAt(ABC_FontUsageNames(), Usage);
}

QString DataToText_SubStyle(TVek4NoteSubStyle SubStyle) {
    return NameAt(ABC_NoteSubStyleNames(), SubStyle);
}

QString DataToText_ContinueStyle(TVek4LineSymbolContinueStyle Style) {
    return NameAt(ABC_ContinueStyleNames(), Style);
}

QString DataToText_Articulation(TVek4Articulation Articulation) {
    return QStringLiteral("{") + NameAt(ABC_ArticulationNames(), Articulation) + QStringLiteral("}");
}

QString DataToText_Articulations(const TVek4Articulations &Articulations) {
    if (Articulations.empty()) return QString();
    QStringList names;
    for (const TVek4Articulation a : Articulations)
        names.append(NameAt(ABC_ArticulationNames(), a));
    return QStringLiteral("{") + names.join(u',') + QStringLiteral("}");
}

QString DataToText_Pitch(const TrecVek4Pitch &Pitch) {
    return Pitch.ToABCText();
}

QString DataToText_Pitches(const TVek4Pitches &Pitches) {
    return Pitches_ToABCText(Pitches);
}

QString DataToText_NotePitches(const TrecVek4SymbolNote &Note) {
    return Note.IsChord() ? DataToText_Pitches(Note.ChordNote.Pitches)
                          : DataToText_Pitch(Note.GetMainNotePitch());
}

QString DataToText_PitchesOrEmpty(const TVek4Pitches &Pitches) {
    return Pitches.empty() ? QString() : Pitches_ToText_Braced(Pitches);
}

QString DataToText_GracePitches(const TVek4Pitches &GracePitches) {
    return DataToText_PitchesOrEmpty(GracePitches);
}

QString DataToText_MusicPureNote(const TrecVek4MusicPureNote &Note) {
    return Note.ToABCText(false);
}
