// Feeds any bytes to the program as its options file and its usage file, through the loaders that read
// them beside the program. Whatever a damaged file holds, the loaded options and statistics must be usable
// as they are: written back and read again they come out the same, and the usage level reads.
#include "FuzzSupport.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The files must have their exact sizes to be read at all, so the input is cut or padded to them: the
// options file first, then the usage file.
QByteArray Slice(const uint8_t *Data, size_t Size, size_t From, size_t Length) {
    QByteArray B(qsizetype(Length), '\0');
    if (From < Size)
        std::copy_n(Data + From, std::min(Length, Size - From), reinterpret_cast<uint8_t *>(B.data()));
    return B;
}

void Write(const QString &FileName, const QByteArray &Bytes) {
    QFile F(FileName);
    Fuzz_Check(F.open(QIODevice::WriteOnly | QIODevice::Truncate) && F.write(Bytes) == Bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    Fuzz_StartGuiApplication(argc, argv);
    static QTemporaryDir Folder;
    Fuzz_Check(Folder.isValid());
    BaseFolder_Set(Folder.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const size_t OptionsSize = ApplicationOptions_FileSize;
    Write(ApplicationOptions_GetFileName(), Slice(Data, Size, 0, OptionsSize));
    Write(UsageInfo_GetFileName(), Slice(Data, Size, OptionsSize, UsageInfo_FileSize));

    TrecVek4ApplicationOptions &Options = ApplicationOptions();
    Options.LoadFromFile();
    (void)Options.CheckError(true);
    const QByteArray Written = Options.ToFileBytes();
    Fuzz_Check(Written.size() == ApplicationOptions_FileSize);
    TrecVek4ApplicationOptions Again;
    Fuzz_Check(Again.FromFileBytes(Written) && Again.ToFileBytes() == Written);

    UsageInfo_LoadFromFile();
    const TrecVek4UsageInfo Usage = UsageInfo();
    Fuzz_Check(Usage.RunMinutes >= 0 && Usage.NoteCount >= 0);
    // A long idle time since the first run takes the score below 0, as it should; reading it is the test.
    (void)UsageInfo_GetScore();
    Fuzz_Check(!UsageInfo_GetLevelText().isEmpty());
    TrecVek4UsageInfo UsageAgain;
    Fuzz_Check(UsageAgain.FromFileBytes(Usage.ToFileBytes()) && UsageAgain == Usage);
    return 0;
}
