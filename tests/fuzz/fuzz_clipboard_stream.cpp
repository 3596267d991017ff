// Feeds any bytes to the clipboard readers as a stream another instance sent: the first byte picks the
// kind (0 to 3), the rest is the stream. A stream is refused whole or taken whole; a taken one written back
// and read again gives the same stream, and a refused one leaves the clipboard as it was.
#include "FuzzSupport.h"

#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Edit.ClipBoardStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    Fuzz_StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    if (Size == 0) return 0;
    const int32_t Kind = Data[0] % 4;
    const QByteArray Stream(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    TrecVek4SimpleBufferInternalStatus Status;
    Status.ClipBoardData_ExtendMode.Initialize(QStringLiteral("kept"));
    Status.ClipBoardData_PageMode.Initialize(QStringLiteral("kept"));
    Status.ClipBoardData_StandardMode = ClipBoardData_StandardMode_FromVoiceText(QStringLiteral("1 2"));
    QByteArray Before;
    Fuzz_Check(ClipBoard_ToMemeoryStream(Status, Kind, Before));
    if (!ClipBoard_FromMemeoryStream(Status, Kind, Stream)) {
        QByteArray After;
        Fuzz_Check(ClipBoard_ToMemeoryStream(Status, Kind, After) && After == Before);
        return 0;
    }
    QByteArray Written;
    Fuzz_Check(ClipBoard_ToMemeoryStream(Status, Kind, Written));
    TrecVek4SimpleBufferInternalStatus Again;
    QByteArray Rewritten;
    Fuzz_Check(ClipBoard_FromMemeoryStream(Again, Kind, Written));
    Fuzz_Check(ClipBoard_ToMemeoryStream(Again, Kind, Rewritten) && Rewritten == Written);
    return 0;
}
