/*
 * Turns the four clipboards of the editing state into byte streams and back. TBlockWriter and
 * TBlockReader run through the same Fields templates, which lay out an attachment block; the
 * integers and strings around the blocks go through WriteI32, MemoryStream_WriteString and
 * TStreamReader. Reading checks a count against the bytes left before using it, builds into local
 * values and changes the caller's clipboard only once the stream has been read to its last byte.
 * Neither block class checks its bounds, so a whole block must be at hand before a field function
 * runs.
 */
#include "Vek4.Edit.ClipBoardStream.h"

#include "MyUtils.VCL.Stream.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

namespace {

using TKtMyUtilsVCL::MemoryStream_ReadString;
using TKtMyUtilsVCL::MemoryStream_WriteString;

// Where the record of the item's kind starts: 4 bytes of basic index, 4 of item kind with padding,
// 4 of location kind with padding, 8 of location values and 8 of offsets make 28.
constexpr int32_t kHeaderSize = 28;
// The array lengths count the closing zero unit, so a text keeps at most 1,000 or 300 units and
// takes 2,002 or 602 bytes whatever its length.
constexpr int32_t kLongChars = 1001;
constexpr int32_t kShortChars = 301;
constexpr int32_t kAutoAlignSlots = 300;
constexpr int32_t kVerseMinBytes = 12;
constexpr int32_t kStringMinBytes = 4;
// Locations and counts are indexes into a score; anything this large is no index of a real one, and
// keeping them small keeps every later sum of them inside 32 bits.
constexpr int32_t kMaxIndex = std::numeric_limits<int32_t>::max() / 4;

// ---- One attachment block, field by field. The same field list drives the writer and the reader, so the
// two cannot disagree about the layout.

class TBlockWriter {
public:
    // ABase must point at a zero-filled block: the writer skips padding and unused slots without
    // touching them, so they keep what was there.
    explicit TBlockWriter(char *ABase) : FBase(ABase) {}
    int32_t Pos = 0;
    void Align(int32_t A) { Pos = (Pos + A - 1) / A * A; }
    template <typename TEnum> void Enum(TEnum &V, uint8_t) { FBase[Pos++] = char(uint8_t(V)); }
    void Bool(bool &V) { FBase[Pos++] = V ? 1 : 0; }
    void I32(int32_t &V, int32_t = 0, int32_t = 0) {
        Align(4);
        qToLittleEndian<int32_t>(V, FBase + Pos);
        Pos += 4;
    }
    void U32(uint32_t &V) {
        Align(4);
        qToLittleEndian<uint32_t>(V, FBase + Pos);
        Pos += 4;
    }
    void F32(float &V) {
        Align(4);
        qToLittleEndian<float>(V, FBase + Pos);
        Pos += 4;
    }
    // The pointer slot of a record that caches derived data: never meaningful in another process.
    void Pointer() { Pos += 4; }
    // Cuts the text to leave room for the closing zero, which is already there from the block's
    // zero fill: with 301 slots, a text of 400 units is written as its first 300.
    void Chars(QString &S, int32_t ASlots) {
        Align(2);
        const int32_t N = std::min<int32_t>(int32_t(S.size()), ASlots - 1);
        for (int32_t i = 0; i < N; ++i)
            qToLittleEndian<uint16_t>(S[i].unicode(), FBase + Pos + 2 * i);
        Pos += 2 * ASlots;
    }

private:
    char *FBase;
};

// A bad field does not stop the reading: Pos moves on by the same amount and the first reason
// stays in Why, so the caller must test OK() after the block and drop the record when it fails.
class TBlockReader {
public:
    explicit TBlockReader(const char *ABase) : FBase(ABase) {}
    int32_t Pos = 0;
    QString Why;
    bool OK() const { return Why.isEmpty(); }
    void Align(int32_t A) { Pos = (Pos + A - 1) / A * A; }
    template <typename TEnum> void Enum(TEnum &V, uint8_t AMax) {
        const uint8_t B = uint8_t(FBase[Pos++]);
        if (B > AMax) Fail(QStringLiteral("enumeration byte %1 at %2").arg(B).arg(Pos - 1));
        V = TEnum(B);
    }
    void Bool(bool &V) {
        const uint8_t B = uint8_t(FBase[Pos++]);
        if (B > 1) Fail(QStringLiteral("Boolean byte %1 at %2").arg(B).arg(Pos - 1));
        V = B != 0;
    }
    void I32(int32_t &V, int32_t AMin = std::numeric_limits<int32_t>::min(),
             int32_t AMax = std::numeric_limits<int32_t>::max()) {
        Align(4);
        V = qFromLittleEndian<int32_t>(FBase + Pos);
        if (V < AMin || V > AMax) Fail(QStringLiteral("value %1 out of range at %2").arg(V).arg(Pos));
        Pos += 4;
    }
    void U32(uint32_t &V) {
        Align(4);
        V = qFromLittleEndian<uint32_t>(FBase + Pos);
        Pos += 4;
    }
    void F32(float &V) {
        Align(4);
        V = qFromLittleEndian<float>(FBase + Pos);
        if (!std::isfinite(V)) Fail(QStringLiteral("not a finite number at %1").arg(Pos));
        Pos += 4;
    }
    void Pointer() { Pos += 4; }
    // Looks for the closing zero within the ASlots units only; anything after it is ignored. With
    // no zero the text stays empty and the block fails, but Pos still passes over the entire array
    // so that the next fields are read at their own offsets.
    void Chars(QString &S, int32_t ASlots) {
        Align(2);
        S.clear();
        int32_t N = 0;
        while (N < ASlots && qFromLittleEndian<uint16_t>(FBase + Pos + 2 * N) != 0)
            ++N;
        if (N == ASlots)
            Fail(QStringLiteral("character array without its end at %1").arg(Pos));
        else {
            S.resize(N);
            for (int32_t i = 0; i < N; ++i)
                S[i] = QChar(qFromLittleEndian<uint16_t>(FBase + Pos + 2 * i));
        }
        Pos += 2 * ASlots;
    }
    void Fail(const QString &AWhy) {
        if (Why.isEmpty()) Why = AWhy;
    }

private:
    const char *FBase;
};

// A set of the four sides: no other bit may be set.
template <typename TIO> void Sides(TIO &IO, TVek4AttachmentsOcupyTypes &V) {
    IO.Enum(V, 0x0F);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4NoteStyleIndex &R) {
    IO.Enum(R.MainStyle, 7);
    IO.Enum(R.SubStyle, 7);
}

// Takes 20 bytes from an aligned start: the scales at 0 and 4, the two Booleans at 8 and 9, the
// rotation's kind at 12 and its angle at 16.
template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolTransform2 &R) {
    IO.F32(R.Sx);
    IO.F32(R.Sy);
    IO.Bool(R.bMirror);
    IO.Bool(R.bItalic);
    // The rotation is a record of its own, aligned as its angle.
    IO.Align(4);
    IO.Enum(R.Rotate.aType, rtAny);
    IO.F32(R.Rotate.Angle);
    IO.Align(4);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolControlOptions_AWCoef &R) {
    IO.F32(R.AWCoef);
    for (float &F : R.RightLineSpacingCoefArray)
        IO.F32(F);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachText &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.Enum(R.FontUsage, FontUsage_Count - 1);
    IO.Chars(R.Text_ABC, kLongChars);
    Fields(IO, R.Transform);
    Sides(IO, R.Ocupy);
    IO.U32(R.Color);
    IO.Bool(R.bAutoColor);
    IO.Bool(R.bHide);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachFangZi &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.Enum(R.FangZiType, afztWaveLine);
    IO.Enum(R.ContinueStyle, lscsRight);
    IO.F32(R.Length);
    IO.Chars(R.Text_ABC, kShortChars);
    IO.Bool(R.bOcupy);
    IO.Bool(R.bAutoAlign);
}

// The order of the calls is the layout, so a field moved here moves in the stream too.
// TupletNumber, for one, lands at 16 of the record because the position after the shape byte at 12
// is rounded up to the next multiple of 4.
template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachArc &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.Enum(R.ContinueStyle, lscsRight);
    IO.F32(R.Length_Full);
    IO.F32(R.Length_LeftOrRight);
    IO.Enum(R.Shape, assFlatStroke);
    IO.I32(R.TupletNumber);
    IO.Bool(R.bAutoAlign);
    IO.Bool(R.bOcupy);
    IO.Enum(R.ArrowStyle, aasHorzLine);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachDynamic &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.F32(R.Length);
    IO.Bool(R.bJianRuo);
    IO.Bool(R.bPartial);
    IO.Bool(R.bOcupy);
    IO.U32(R.Color);
    IO.Bool(R.bAutoColor);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachOften &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.Enum(R.ItemType, AttachOften_Count - 1);
    Fields(IO, R.Transform);
    Sides(IO, R.Ocupy);
    IO.U32(R.Color);
    IO.Bool(R.bAutoColor);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachExtend &R) {
    Fields(IO, R.NoteStyleIndex);
    IO.Chars(R.Text_ABC, kLongChars);
    Fields(IO, R.Transform);
    Sides(IO, R.Ocupy);
    IO.U32(R.Color);
    IO.Bool(R.bAutoColor);
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachBranch &R) {
    IO.Pointer();
    IO.Chars(R.FABCText_Voice, kLongChars);
    Fields(IO, R.NoteStyleIndex);
    IO.I32(R.InitMeter.FenZi);
    IO.I32(R.InitMeter.FenMu);
    IO.I32(R.InitBeatPos_8thCount);
    IO.Chars(R.ABCText_Lyrics, kLongChars);
    Fields(IO, R.Transform);
    Sides(IO, R.Ocupy);
    IO.Bool(R.bForceUseSubStyle);
    IO.Enum(R.SubStyleToForceUse, nssItalicGrace);
    IO.Enum(R.FontUsageForLyric, FontUsage_Count - 1);
    IO.U32(R.Color);
    IO.Bool(R.bAutoColor);
    IO.Bool(R.bAutoAlign);
    TrecVek4AttachBranchAutoAlignInfo &A = R.AutoAlignInfo;
    IO.I32(A.SymbolCount, 0, kAutoAlignSlots);
    // All slots are in the layout; those past the count hold nothing of meaning and are not kept.
    std::vector<TrecVek4SymbolControlOptions_AWCoef> Slots(static_cast<size_t>(kAutoAlignSlots));
    // When writing, this brings in the item's own slots, at most 300 of them, and leaves the rest
    // at their defaults; when reading, the loop that follows reads over every slot.
    std::copy_n(A.Symbols.begin(), std::min(A.Symbols.size(), Slots.size()), Slots.begin());
    for (TrecVek4SymbolControlOptions_AWCoef &E : Slots)
        Fields(IO, E);
    // The clamp keeps the slice inside Slots even when the reader has just refused the count: a
    // count of 5,000 is marked as a failure but still stored, and is cut to 300 here. The writer
    // runs this line too, which is one reason why WriteBlock hands over a copy.
    A.Symbols.assign(Slots.begin(), Slots.begin() + std::clamp(A.SymbolCount, 0, kAutoAlignSlots));
}

template <typename TIO> void Fields(TIO &IO, TrecVek4SymbolAttachBrace &R) {
    Fields(IO, R.NoteStyleIndex);
    Fields(IO, R.ControlOptions.AWCoef);
    IO.Enum(R.ControlOptions.HideLevel, shlOther);
    IO.Enum(R.ControlOptions.UnderlineConnectType, ulctAlwaysUnconnect);
    IO.Align(4);
    Sides(IO, R.Ocupy);
    IO.F32(R.BracketLength);
    IO.Enum(R.Style, absHuaKuoHao3_Hide);
    IO.Enum(R.Direction, abdRight);
    IO.F32(R.Length_ExtraLine);
}

// The record of the item's kind, from offset 28 of the block.
template <typename TIO> void RecordFields(TIO &IO, TrecVek4SectionItem_Attachments &R) {
    // A kind byte over satitBrace has already failed in BlockFields; it matches no case here, so
    // no record bytes are read for it.
    switch (R.Header.aType) {
    case satitText:
        Fields(IO, R.Text);
        break;
    case satitFangZi:
        Fields(IO, R.FangZi);
        break;
    case satitArc:
        Fields(IO, R.Arc);
        break;
    case satitDynamic:
        Fields(IO, R.ADynamic);
        break;
    case satitOften:
        Fields(IO, R.Often);
        break;
    case satitExtend:
        Fields(IO, R.Extend);
        break;
    case satitBranch:
        Fields(IO, R.Branch);
        break;
    case satitBrace:
        Fields(IO, R.Brace);
        break;
    }
    IO.Align(4);
}

// The two location values: which of them mean something, and how, follows the location's kind.
template <typename TIO> void LocationFields(TIO &IO, TrecVek4HorzLocation &L) {
    IO.Enum(L.aType, hltRelLocate_BarlineAndNote);
    IO.Align(4);
    const int32_t Values = IO.Pos;
    switch (L.aType) {
    case hltAbsLocate_Barline:
        IO.I32(L.AbsLocate_Barline_MeasurePos, 0, kMaxIndex);
        IO.Bool(L.AbsLocate_Barline_bLeft);
        break;
    case hltAbsLocate_MeasurePos:
        IO.F32(L.AbsLocate_MeasurePos_MeasurePos);
        break;
    case hltAbsLocate_BarlineAndNote:
        IO.I32(L.AbsLocate_BarlineAndNote_BarlinePos, 0, kMaxIndex);
        IO.I32(L.AbsLocate_BarlineAndNote_NotePos, 0, kMaxIndex);
        break;
    case hltAbsLocate_BasicIndex:
        IO.I32(L.AbsLocate_BasicIndex_BasicIndex, 0, kMaxIndex);
        break;
    case hltRelLocate_BarlineAndNote:
        IO.I32(L.RelLocate_BarlineAndNote_BarlinesCount, 0, kMaxIndex);
        IO.I32(L.RelLocate_BarlineAndNote_NotesCount, 0, kMaxIndex);
        break;
    default:
        break;
    }
    // Whatever the kind, the two values take 8 bytes: a barline with its side uses 5 and a measure
    // position 4, yet the offsets that follow start at 20 of the block each time. A kind without
    // values leaves all 8 unread.
    IO.Pos = Values + 8;
}

template <typename TIO>
void BlockFields(TIO &IO, int32_t &ABasicIndex, int32_t ABasicIndexMax, TrecVek4SectionItem_Attachments &R) {
    IO.I32(ABasicIndex, 0, ABasicIndexMax);
    IO.Enum(R.Header.aType, satitBrace);
    IO.Align(4);
    LocationFields(IO, R.Header.HorzLocation);
    // The offsets are held in a QPointF but travel as 32-bit floats, so they go through locals,
    // and a value with more digits arrives rounded to float.
    float X = float(R.Header.OffsetCoef.x()), Y = float(R.Header.OffsetCoef.y());
    IO.F32(X);
    IO.F32(Y);
    R.Header.OffsetCoef = QPointF(X, Y);
    // Ties the field list above to kHeaderSize: with the present fields Pos is 28 here for every
    // location kind, and a field added without changing the constant would leave the record out.
    if (IO.Pos != kHeaderSize) return;
    RecordFields(IO, R);
}

void WriteBlock(QByteArray &AStream, const TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem &AItem) {
    const qsizetype At = AStream.size();
    AStream.append(ClipBoardStream_AttachmentBlockSize, '\0');
    // The address is taken after the append, which may move the stream's buffer.
    TBlockWriter W(AStream.data() + At);
    // The field functions take references they may assign to, so index and item are copied. The
    // limit of 0 passed on means nothing to the writer.
    int32_t BasicIndex = AItem.BasicIndex;
    TrecVek4SectionItem_Attachments Item = AItem.AttachmentsItem;
    BlockFields(W, BasicIndex, 0, Item);
}

// ---- The stream around the blocks.

void WriteI32(QByteArray &AStream, int32_t V) {
    char B[4];
    qToLittleEndian<int32_t>(V, B);
    AStream.append(B, 4);
}

// P and End point into ABytes, which must outlive the reader and stay unchanged. Each reading
// method answers False on failure and the first reason stays in Why, so calls can be chained with
// || and stop at the first bad one.
class TStreamReader {
public:
    explicit TStreamReader(const QByteArray &ABytes)
        : P(ABytes.constData()), End(ABytes.constData() + ABytes.size()) {}
    const char *P;
    const char *End;
    QString Why;

    qsizetype Left() const { return End - P; }
    bool I32(int32_t &V) {
        if (Left() < 4) return Fail(QStringLiteral("cut short"));
        V = qFromLittleEndian<int32_t>(P);
        P += 4;
        return true;
    }
    // A count of items of at least AMinBytes each, that must all fit in what is left.
    bool Count(int32_t &V, qsizetype AMinBytes) {
        if (!I32(V)) return false;
        // Dividing what is left, rather than multiplying the count, cannot overflow and turns a
        // false count away before anything is resized for it: with 27,376 bytes left and blocks of
        // 13,688, at most 2 pass.
        if (V < 0 || qsizetype(V) > Left() / AMinBytes)
            return Fail(QStringLiteral("count %1 does not fit").arg(V));
        return true;
    }
    bool String(QString &S) {
        if (!MemoryStream_ReadString(P, End, S)) return Fail(QStringLiteral("string runs past the end"));
        return true;
    }
    bool AtEnd() {
        if (Left() != 0) return Fail(QStringLiteral("%1 bytes left over").arg(Left()));
        return true;
    }
    bool Fail(const QString &AWhy) {
        if (Why.isEmpty()) Why = AWhy;
        return false;
    }
};

bool Refuse(QString *AWhy, const QString &AReason) {
    if (AWhy) *AWhy = AReason;
    return false;
}

// Reads into a local first, so AText keeps its value when the string is cut short or bytes follow
// it. No bytes at all count as success and clear it.
bool ReadOneText(const QByteArray &ABytes, QString &AText, QString *AWhy) {
    if (ABytes.isEmpty()) {
        AText.clear();
        return true;
    }
    TStreamReader R(ABytes);
    QString S;
    if (!R.String(S) || !R.AtEnd()) return Refuse(AWhy, R.Why);
    AText = S;
    return true;
}

QByteArray WriteOneText(const QString &AText) {
    QByteArray B;
    MemoryStream_WriteString(&B, AText);
    return B;
}

} // namespace

// Runs the writer over a scratch block with a default item and returns where it stopped. Counting
// from 0 instead of 28 gives the same size because 28 is a multiple of 4, the widest alignment
// used; satitArc, for one, gives 24.
int32_t ClipBoardStream_RecordSize(TVek4SectionAttachmentsItemType AType) {
    QByteArray Block(ClipBoardStream_AttachmentBlockSize, '\0');
    TBlockWriter W(Block.data());
    TrecVek4SectionItem_Attachments Item;
    Item.Header.aType = AType;
    RecordFields(W, Item);
    return W.Pos;
}

QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_StandardMode &AClipBoard) {
    QByteArray S;
    // The 16 bytes are the four integers that are there in every stream: symbol count, text
    // length, attachment count and verse count. Verses are not reckoned in, so the buffer may
    // still grow.
    S.reserve(16 + 2 * AClipBoard.ABCText_VoiceSection.size() +
              qsizetype(AClipBoard.AttachmentsInfoArray.size()) * ClipBoardStream_AttachmentBlockSize);
    WriteI32(S, AClipBoard.BasicSymbolCount);
    MemoryStream_WriteString(&S, AClipBoard.ABCText_VoiceSection);
    WriteI32(S, int32_t(AClipBoard.AttachmentsInfoArray.size()));
    for (const auto &Item : AClipBoard.AttachmentsInfoArray)
        WriteBlock(S, Item);
    WriteI32(S, int32_t(AClipBoard.LyricsInfoArray.size()));
    for (const auto &Verse : AClipBoard.LyricsInfoArray) {
        WriteI32(S, Verse.VerseIndex);
        WriteI32(S, Verse.StartOffset);
        MemoryStream_WriteString(&S, Verse.ABCText);
    }
    return S;
}

QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_ExtendMode &AClipBoard) {
    return WriteOneText(AClipBoard.ABCText);
}

QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_PageMode &AClipBoard) {
    return WriteOneText(AClipBoard.ABCText);
}

QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AClipBoard) {
    QByteArray S;
    WriteI32(S, int32_t(AClipBoard.Items.size()));
    for (const TrecVek4SectionItem_Attachments &Item : AClipBoard.Items)
        MemoryStream_WriteString(&S, Item.ToABCText());
    return S;
}

bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_StandardMode &AClipBoard,
                       QString *AWhy) {
    if (ABytes.isEmpty()) {
        AClipBoard.Clear();
        return true;
    }
    TStreamReader R(ABytes);
    TrecVek4ClipBoardData_StandardMode C;
    int32_t N = 0, M = 0;
    if (!R.I32(C.BasicSymbolCount) || !R.String(C.ABCText_VoiceSection)) return Refuse(AWhy, R.Why);
    // Every symbol takes at least one character of the text.
    if (C.BasicSymbolCount < 0 || C.BasicSymbolCount > C.ABCText_VoiceSection.size())
        return Refuse(AWhy,
                      QStringLiteral("symbol count %1 does not match its text").arg(C.BasicSymbolCount));
    if (!R.Count(N, ClipBoardStream_AttachmentBlockSize)) return Refuse(AWhy, R.Why);
    C.AttachmentsInfoArray.resize(size_t(N));
    for (auto &Item : C.AttachmentsInfoArray) {
        // The block reader is given no end: R.Count has already shown that N whole blocks are
        // left.
        TBlockReader B(R.P);
        // The index is relative to the copied run: with 3 symbols 0 to 2 pass. With none the limit
        // is held at 0 rather than -1, so index 0 still passes.
        BlockFields(B, Item.BasicIndex, std::max(C.BasicSymbolCount - 1, 0), Item.AttachmentsItem);
        if (!B.OK()) return Refuse(AWhy, QStringLiteral("attachment block: ") + B.Why);
        R.P += ClipBoardStream_AttachmentBlockSize;
    }
    if (!R.Count(M, kVerseMinBytes)) return Refuse(AWhy, R.Why);
    C.LyricsInfoArray.resize(size_t(M));
    for (auto &Verse : C.LyricsInfoArray) {
        if (!R.I32(Verse.VerseIndex) || !R.I32(Verse.StartOffset) || !R.String(Verse.ABCText))
            return Refuse(AWhy, R.Why);
        // A verse has to start inside the run: with 5 symbols StartOffset may be 0 to 4, and with
        // none only 0.
        if (Verse.VerseIndex < 0 || Verse.StartOffset < 0 ||
            Verse.StartOffset >= std::max(C.BasicSymbolCount, 1))
            return Refuse(AWhy, QStringLiteral("verse out of the copied run"));
    }
    if (!R.AtEnd()) return Refuse(AWhy, R.Why);
    // The text decides whether the clipboard counts as filled. Attachments and verses without it
    // are dropped, but only after the stream has passed the checks above, so a damaged one is
    // still refused.
    if (C.ABCText_VoiceSection.isEmpty()) {
        AClipBoard.Clear();
        return true;
    }
    // The stream has no note count: the text gives it, so that a paste moves the later verses on.
    C.NoteCount = ClipBoardData_StandardMode_FromVoiceText(C.ABCText_VoiceSection).NoteCount;
    AClipBoard = std::move(C);
    return true;
}

bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                       QString *AWhy) {
    return ReadOneText(ABytes, AClipBoard.ABCText, AWhy);
}

bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_PageMode &AClipBoard, QString *AWhy) {
    return ReadOneText(ABytes, AClipBoard.ABCText, AWhy);
}

bool FromMemeoryStream(const QByteArray &ABytes,
                       TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AClipBoard,
                       QString *AWhy) {
    if (ABytes.isEmpty()) {
        AClipBoard.Clear();
        return true;
    }
    TStreamReader R(ABytes);
    int32_t N = 0;
    if (!R.Count(N, kStringMinBytes)) return Refuse(AWhy, R.Why);
    // The lines are all read and the end checked before the first one is parsed, so a stream cut
    // short is refused as a whole.
    QStringList Lines;
    for (int32_t i = 0; i < N; ++i) {
        QString S;
        if (!R.String(S)) return Refuse(AWhy, R.Why);
        Lines << S;
    }
    if (!R.AtEnd()) return Refuse(AWhy, R.Why);
    TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol C;
    for (const QString &Line : Lines) {
        TrecVek4SectionItem_Attachments Item;
        // A line that does not parse ends the list without refusing the stream: if the second of
        // three fails, one item is kept and the answer is True; if the first fails, the clipboard
        // ends up empty.
        if (!ClipBoard_ParseAttachmentsLine(Line, Item)) break;
        C.AddItem(Item);
    }
    AClipBoard = std::move(C);
    return true;
}

bool ClipBoard_ToMemeoryStream(const TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                               QByteArray &AStream) {
    switch (AKind) {
    case 0:
        AStream = ToMemeoryStream(AStatus.ClipBoardData_StandardMode);
        return true;
    case 1:
        AStream = ToMemeoryStream(AStatus.ClipBoardData_ExtendMode);
        return true;
    case 2:
        AStream = ToMemeoryStream(AStatus.ClipBoardData_PageMode);
        return true;
    case 3:
        AStream = ToMemeoryStream(AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol);
        return true;
    default:
        return false;
    }
}

// The overload follows from the member's type, so each kind number must name the same member here
// as in ClipBoard_ToMemeoryStream; otherwise a copied clipboard would be read as one of another
// kind.
bool ClipBoard_FromMemeoryStream(TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                 const QByteArray &AStream, QString *AWhy) {
    switch (AKind) {
    case 0:
        return FromMemeoryStream(AStream, AStatus.ClipBoardData_StandardMode, AWhy);
    case 1:
        return FromMemeoryStream(AStream, AStatus.ClipBoardData_ExtendMode, AWhy);
    case 2:
        return FromMemeoryStream(AStream, AStatus.ClipBoardData_PageMode, AWhy);
    case 3:
        return FromMemeoryStream(AStream, AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol,
                                 AWhy);
    default:
        return Refuse(AWhy, QStringLiteral("no clipboard of kind %1").arg(AKind));
    }
}

QString ClipBoardStream_Describe(int32_t AKind, const QByteArray &AStream) {
    QString S = QStringLiteral("stream %1: %2 bytes").arg(AKind).arg(AStream.size());
    // A stream shorter than 16 bytes shows what it has, and an empty one gets no hex part. A kind
    // 1 stream holding the text A reads as "stream 1: 6 bytes 01 00 00 00 41 00".
    const QByteArray Head = AStream.left(16).toHex(' ');
    if (!Head.isEmpty()) S += QLatin1Char(' ') + QString::fromLatin1(Head);
    return S;
}
