// The byte form of the internal clipboards that running instances hand each other.
// Correct output: the fixed layouts of the attachment records and blocks; a kind-0 record with a text, a
// temporary voice and two verses reads back equal (its note count from its text, whatever stood in the
// voice's pointer slot); kind 3 keeps the lines before the first one that does not read; a damaged stream
// of any kind is refused whole and the clipboard stays as it was; no bytes clear it.

#include "../engine/EngineQueryTest.h"

#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Edit.ClipBoardStream.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The stream's integers are little-endian on every host, so the tests build them through Qt's
// converter instead of copying an int from memory. I32(3) gives the bytes 03 00 00 00.
QByteArray I32(int32_t V) {
    QByteArray B(4, '\0');
    qToLittleEndian<int32_t>(V, B.data());
    return B;
}

// Overwrites four bytes in place and does not grow the array, so At + 4 must lie within B. data()
// detaches a shared QByteArray, which is why a copy of a good stream can be edited without
// touching the original.
void PutI32(QByteArray &B, qsizetype At, int32_t V) {
    qToLittleEndian<int32_t>(V, B.data() + At);
}

// A line that does not parse is reported with its text but does not stop the test: EXPECT lets the
// function go on and return the item, which a value-returning function could not do with ASSERT.
TrecVek4SectionItem_Attachments Line(const char *AText) {
    TrecVek4SectionItem_Attachments Item;
    EXPECT_TRUE(ClipBoard_ParseAttachmentsLine(QString::fromUtf8(AText), Item)) << AText;
    return Item;
}

// The layout test below checks values of this line at fixed byte offsets: the location 2,1, the
// offset -2.50 and the text abc. Changing one of them here means changing those expectations too.
const char *const kTextLine = "Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False";

// Three symbols, two of them notes; a text on the second, a temporary voice on the first; two verses.
TrecVek4ClipBoardData_StandardMode Sample() {
    TrecVek4SectionItem_Attachments Voice;
    Voice.SetToDefaultForBranch();
    Voice.Branch.Initialize(QStringLiteral("1 2 3"), QStringLiteral("la la la"), nssZip, 1.0f);
    Voice.Branch.InitBeatPos_8thCount = 3;
    // SymbolCount and the length of Symbols are set to the same number, and the second entry gets
    // a value of its own, so a reader that drops or shifts the entries gives an unequal item.
    Voice.Branch.AutoAlignInfo.SymbolCount = 2;
    Voice.Branch.AutoAlignInfo.Symbols.resize(2);
    Voice.Branch.AutoAlignInfo.Symbols[1].AWCoef = 1.5f;
    Voice.Header.HorzLocation.InitializeToRelLocate_BarlineAndNote(1, 2);
    TrecVek4ClipBoardData_StandardMode C;
    // The text goes to the anchor 1 and the voice to 0, so the attachments are not in index order
    // and a round trip has to keep the order of the list. The text is the first block of the
    // stream and the voice the second, which the offsets in the tests rely on.
    C.Initialize(QStringLiteral("1 | 2"), 3, 2, {{1, Line(kTextLine)}, {0, Voice}});
    C.LyricsInfoArray = {{0, 0, QStringLiteral("W1@1,1:啊")}, {4, 2, QStringLiteral("W2@1,1:哦")}};
    return C;
}

void ExpectSame(const TrecVek4ClipBoardData_StandardMode &A, const TrecVek4ClipBoardData_StandardMode &B) {
    EXPECT_EQ(A.BasicSymbolCount, B.BasicSymbolCount);
    EXPECT_EQ(A.NoteCount, B.NoteCount);
    EXPECT_EQ(A.ABCText_VoiceSection, B.ABCText_VoiceSection);
    // The ASSERT leaves this helper when the counts differ, so the loop cannot index past the
    // shorter list. The calling test goes on.
    ASSERT_EQ(A.AttachmentsInfoArray.size(), B.AttachmentsInfoArray.size());
    for (size_t i = 0; i < A.AttachmentsInfoArray.size(); ++i) {
        EXPECT_EQ(A.AttachmentsInfoArray[i].BasicIndex, B.AttachmentsInfoArray[i].BasicIndex) << i;
        EXPECT_TRUE(
            A.AttachmentsInfoArray[i].AttachmentsItem.SameAs(B.AttachmentsInfoArray[i].AttachmentsItem))
            << A.AttachmentsInfoArray[i].AttachmentsItem.ToABCText().toStdString() << " vs "
            << B.AttachmentsInfoArray[i].AttachmentsItem.ToABCText().toStdString();
    }
    ASSERT_EQ(A.LyricsInfoArray.size(), B.LyricsInfoArray.size());
    for (size_t i = 0; i < A.LyricsInfoArray.size(); ++i) {
        EXPECT_EQ(A.LyricsInfoArray[i].VerseIndex, B.LyricsInfoArray[i].VerseIndex);
        EXPECT_EQ(A.LyricsInfoArray[i].StartOffset, B.LyricsInfoArray[i].StartOffset);
        EXPECT_EQ(A.LyricsInfoArray[i].ABCText, B.LyricsInfoArray[i].ABCText);
    }
}

// Where the first attachment block of a kind-0 stream starts.
qsizetype FirstBlock(const TrecVek4ClipBoardData_StandardMode &C) {
    // Symbol count, text length, two bytes for each UTF-16 unit, block count. For the sample text
    // of 5 units that is 4 + 4 + 10 + 4 = 22, and the block count itself stands in the four bytes
    // before it.
    return 4 + 4 + 2 * C.ABCText_VoiceSection.size() + 4;
}

} // namespace

class ClipBoardStream : public EngineQueryTest {};

TEST_F(ClipBoardStream, RecordLayoutsAndTheTextLine) {
    // The table is indexed by the kind's enum value, so its order must follow the enum and it must
    // reach satitBrace.
    const int32_t Sizes[] = {2040, 612, 24, 20, 36, 2036, 13660, 56};
    for (int32_t T = satitText; T <= satitBrace; ++T)
        EXPECT_EQ(ClipBoardStream_RecordSize(TVek4SectionAttachmentsItemType(T)), Sizes[T]) << T;
    // Blocks have one size whatever the kind: a 28-byte head and room for the temporary voice's
    // record, the longest, 28 + 13660 = 13688 bytes. A shorter record leaves the rest of its block
    // over.
    EXPECT_EQ(28 + Sizes[satitBranch], ClipBoardStream_AttachmentBlockSize);

    TrecVek4ClipBoardData_ExtendMode K1;
    K1.Initialize(QStringLiteral("ab"));
    // The length counts UTF-16 units, not bytes, and no terminator follows: 2, then 61 00 and 62
    // 00. An empty clipboard is the zero length alone.
    EXPECT_EQ(ToMemeoryStream(K1), QByteArray::fromHex("0200000061006200"));
    TrecVek4ClipBoardData_PageMode K2;
    EXPECT_EQ(ToMemeoryStream(K2), QByteArray::fromHex("00000000"));

    // The text block: relative index, kind, location "@2,1", offset, then the record.
    const TrecVek4ClipBoardData_StandardMode C = Sample();
    const QByteArray S = ToMemeoryStream(C);
    EXPECT_EQ(S.left(8), QByteArray::fromHex("0300000005000000"));
    // Offsets from here: 0 the index, 4 the kind, 8 the location kind, 12 and 16 the location, 24
    // the second offset number, 28 the record. The location is stored from zero, so 2,1 in the
    // line is 1 and 0 in the block.
    const char *B = S.constData() + FirstBlock(C);
    EXPECT_EQ(qFromLittleEndian<int32_t>(B), 1);
    EXPECT_EQ(B[4], char(satitText));
    EXPECT_EQ(B[8], char(hltAbsLocate_BarlineAndNote));
    EXPECT_EQ(qFromLittleEndian<int32_t>(B + 12), 1);
    EXPECT_EQ(qFromLittleEndian<int32_t>(B + 16), 0);
    EXPECT_EQ(qFromLittleEndian<float>(B + 24), -2.5f);
    // The length 8 is passed because the literal holds zero bytes, at the first of which a plain C
    // string would end. In the record, unlike the length-counted strings, the text ends with a
    // zero unit.
    EXPECT_EQ(QByteArray(B + 32, 8), QByteArray("a\0b\0c\0\0\0", 8));
    // With the sample: 22 + 2 * 13688 + 4 + 2 * 28 = 27458. A verse is two numbers, a length and 8
    // UTF-16 units. The sum leaves no room for a note count.
    EXPECT_EQ(S.size(),
              FirstBlock(C) + 2 * ClipBoardStream_AttachmentBlockSize + 4 + 2 * (4 + 4 + 4 + 2 * 8));
}

TEST_F(ClipBoardStream, AKindZeroRecordReadsBackWithItsNoteCountAndNoPointer) {
    TrecVek4ClipBoardData_StandardMode C = Sample();
    QByteArray S = ToMemeoryStream(C);
    // Another process's cache pointer in the temporary voice's record.
    const qsizetype Pointer = FirstBlock(C) + ClipBoardStream_AttachmentBlockSize + 28;
    // The voice is the second block, and the slot is the first four bytes of its record. The
    // writer puts zeros there, so no address leaves the process.
    EXPECT_EQ(S.mid(Pointer, 4), QByteArray(4, '\0'));
    PutI32(S, Pointer, int32_t(0xDEADBEEF));
    TrecVek4ClipBoardData_StandardMode Read;
    ASSERT_TRUE(FromMemeoryStream(S, Read));
    // The stream carries the symbol count 3 but no note count, so the 2 has to come from the notes
    // in the text "1 | 2".
    C.NoteCount = 2;
    ExpectSame(Read, C);

    // An empty voice text is the empty clipboard, whatever else came with it; no bytes clear it too.
    TrecVek4ClipBoardData_StandardMode Empty = Sample();
    Empty.ABCText_VoiceSection.clear();
    Empty.BasicSymbolCount = 0;
    Empty.AttachmentsInfoArray.clear();
    Empty.LyricsInfoArray.resize(0);
    ASSERT_TRUE(FromMemeoryStream(ToMemeoryStream(Empty), Read));
    EXPECT_TRUE(Read.IsEmpty());
    EXPECT_TRUE(Read.AttachmentsInfoArray.empty() && Read.LyricsInfoArray.empty());
    // The clipboard is filled again first; otherwise the empty one from the step before would pass
    // without anything having been cleared.
    Read = Sample();
    ASSERT_TRUE(FromMemeoryStream(QByteArray(), Read));
    EXPECT_TRUE(Read.IsEmpty());
}

TEST_F(ClipBoardStream, KindThreeStopsAtTheFirstLineThatDoesNotRead) {
    // The head announces three items and all three are present, so the framing is sound and the
    // stream is accepted. Reading ends at the second line, and the third is dropped although it
    // would parse.
    QByteArray S = I32(3);
    for (const char *L : {kTextLine, "no attachment",
                          "Text@1,1(0.00,-3.00) = Default, xyz, {}, [U], $FF0000FF, False, False"}) {
        const QString T = QString::fromUtf8(L);
        S += I32(int32_t(T.size()));
        S += QByteArray(reinterpret_cast<const char *>(T.utf16()), 2 * T.size());
    }
    TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol K3;
    ASSERT_TRUE(FromMemeoryStream(S, K3));
    ASSERT_EQ(K3.Items.size(), 1u);
    EXPECT_TRUE(K3.Items[0].SameAs(Line(kTextLine)));
    // Its own stream reads back item for item.
    K3.AddItem(Line("Text@1,1(0.00,-3.00) = Default, xyz, {}, [U], $FF0000FF, False, False"));
    TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol Again;
    ASSERT_TRUE(FromMemeoryStream(ToMemeoryStream(K3), Again));
    ASSERT_EQ(Again.Items.size(), 2u);
    EXPECT_TRUE(Again.Items[1].SameAs(K3.Items[1]));
}

TEST_F(ClipBoardStream, ADamagedStreamIsRefusedWholeAndTheClipboardStays) {
    const TrecVek4ClipBoardData_StandardMode C = Sample();
    const QByteArray Good = ToMemeoryStream(C);
    // With the sample, Block is 22 and Verses is 22 + 2 * 13688 = 27398, where the verse count
    // stands. The first verse's text length follows that count and two numbers, at Verses + 12.
    const qsizetype Block = FirstBlock(C);
    const qsizetype Verses = Block + 2 * ClipBoardStream_AttachmentBlockSize;
    // Each edit works on its own copy of the good stream, so a case carries just the one defect it
    // is named after.
    auto Edited = [&](auto AEdit) {
        QByteArray B = Good;
        AEdit(B);
        return B;
    };
    // Some values sit right at a limit: anchor 3 is one past the symbols 0 to 2, and 0x10 is the
    // first bit above four side flags. A text count of 1 << 30 means 2^31 bytes, which no longer
    // fits a signed 32-bit size. 0x7FC00000 is the bit pattern of a float NaN.
    const struct {
        const char *Name;
        QByteArray Bytes;
    } Bad[] = {
        {"negative symbol count", Edited([](QByteArray &B) { PutI32(B, 0, -1); })},
        {"text count past the end", Edited([](QByteArray &B) { PutI32(B, 4, 1 << 30); })},
        {"negative text count", Edited([](QByteArray &B) { PutI32(B, 4, -2); })},
        {"negative block count", Edited([&](QByteArray &B) { PutI32(B, Block - 4, -1); })},
        {"huge block count",
         Edited([&](QByteArray &B) { PutI32(B, Block - 4, std::numeric_limits<int32_t>::max()); })},
        {"huge verse count", Edited([&](QByteArray &B) { PutI32(B, Verses, 1 << 29); })},
        {"verse text past the end", Edited([&](QByteArray &B) { PutI32(B, Verses + 12, 1000); })},
        {"attachment kind 9", Edited([&](QByteArray &B) { B[Block + 4] = 9; })},
        {"location kind 6", Edited([&](QByteArray &B) { B[Block + 8] = 6; })},
        {"font role 40", Edited([&](QByteArray &B) { B[Block + 30] = 40; })},
        {"Boolean 2", Edited([&](QByteArray &B) { B[Block + 28 + 2036] = 2; })},
        {"sides beyond the four", Edited([&](QByteArray &B) { B[Block + 28 + 2028] = 0x10; })},
        {"text without its end", Edited([&](QByteArray &B) {
             // The low byte of 1001 units becomes non-zero, which covers the record's bytes 4 to
             // 2005 and leaves no terminator before the scale at 2008.
             for (int i = 0; i < 1001; ++i)
                 B[Block + 32 + 2 * i] = 'x';
         })},
        {"scale not a number", Edited([&](QByteArray &B) { PutI32(B, Block + 28 + 2008, 0x7FC00000); })},
        {"anchor outside the run", Edited([&](QByteArray &B) { PutI32(B, Block, 3); })},
        {"auto-align count 301", Edited([&](QByteArray &B) {
             PutI32(B, Block + ClipBoardStream_AttachmentBlockSize + 28 + 4056, 301);
         })},
        {"bytes left over", Good + QByteArray(1, '\0')},
    };
    for (const auto &B : Bad) {
        TrecVek4ClipBoardData_StandardMode Kept = Sample();
        QString Why;
        EXPECT_FALSE(FromMemeoryStream(B.Bytes, Kept, &Why)) << B.Name;
        EXPECT_FALSE(Why.isEmpty()) << B.Name;
        ExpectSame(Kept, Sample());
    }
    // Cut at every length: never a whole stream, never read past the end.
    for (qsizetype N = 1; N < Good.size(); N += (N < Block + 64 || N > Verses - 8) ? 1 : 97) {
        TrecVek4ClipBoardData_StandardMode Kept = Sample();
        // A copy of exactly N bytes, so a read past the cut leaves this buffer instead of finding
        // the rest of the good stream.
        const QByteArray Cut(Good.constData(), N);
        EXPECT_FALSE(FromMemeoryStream(Cut, Kept)) << N;
        EXPECT_EQ(Kept.ABCText_VoiceSection, Sample().ABCText_VoiceSection);
    }

    // The one-string kinds and kind 3, cut short and over-long; and a kind nobody has.
    TrecVek4SimpleBufferInternalStatus Status;
    Status.ClipBoardData_ExtendMode.Initialize(QStringLiteral("keep"));
    Status.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(Line(kTextLine));
    // In turn: two units announced and one present, a length of -1, an unfinished length, and a
    // zero length with one byte left over. Kind 3 starts with a count as well, so the same bytes
    // are damaged for it too.
    for (const QByteArray &Bytes : {QByteArray::fromHex("020000006100"), QByteArray::fromHex("ffffffff"),
                                    QByteArray::fromHex("01"), QByteArray::fromHex("0000000000")}) {
        EXPECT_FALSE(ClipBoard_FromMemeoryStream(Status, 1, Bytes)) << Bytes.toHex().toStdString();
        EXPECT_FALSE(ClipBoard_FromMemeoryStream(Status, 3, Bytes)) << Bytes.toHex().toStdString();
    }
    EXPECT_FALSE(ClipBoard_FromMemeoryStream(Status, 3, I32(2) + I32(0)));
    // An unknown kind is refused even with no bytes, which would clear a known one.
    EXPECT_FALSE(ClipBoard_FromMemeoryStream(Status, 7, QByteArray()));
    EXPECT_EQ(Status.ClipBoardData_ExtendMode.ABCText, QStringLiteral("keep"));
    EXPECT_EQ(Status.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 1u);
    // The clearing call has to come after the two checks above, which need the clipboards still
    // filled.
    EXPECT_TRUE(ClipBoard_FromMemeoryStream(Status, 1, QByteArray()));
    EXPECT_TRUE(Status.ClipBoardData_ExtendMode.IsEmpty());
}
