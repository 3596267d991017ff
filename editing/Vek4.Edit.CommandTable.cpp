/*
 * Keeps the commands in a vector in the order they were declared, with a hash from Id to position,
 * and runs or queries them by Id. Fill and Clear only change the two calls of an entry; Run and
 * CanRun look the entry up and call a copy of the stored function, so a command may change the
 * table meanwhile. The pitch functions beside the table pack a pitch into the fixed arguments and
 * unpack it.
 */
#include "Vek4.Edit.CommandTable.h"

QString TVek4CommandArgs::ToText() const {
    return QStringLiteral("(%1,%2,%3,%4,%5,%6)")
        .arg(I[0])
        .arg(I[1])
        .arg(I[2])
        .arg(I[3])
        .arg(B[0] ? u'T' : u'F')
        .arg(B[1] ? u'T' : u'F');
}

TVek4CommandArgs CommandArgs_FromPitch(const TrecVek4Pitch &APitch, TVek4Duration ADuration) {
    TVek4CommandArgs A;
    A.I[3] = ADuration;
    if (!APitch.IsValid()) {
        // CommandArgs_ToPitch turns digit -1 back into an invalid pitch; the duration in I[3] is
        // already set and goes along in this case too.
        A.I[0] = -1;
        return A;
    }
    A.I[0] = APitch.Digit == DigitDrum ? 8 : APitch.Digit;
    A.I[1] = APitch.Octave;
    if (APitch.Digit == DigitDrum) {
        A.I[2] = APitch.DrumPitch.DrumChar.unicode();
        A.B[0] = APitch.DrumPitch.bUseCoreFont;
        return A;
    }
    switch (APitch.Accidental) {
    case ssSharp:
        A.I[2] = 1;
        break;
    case ssFlat:
        A.I[2] = -1;
        break;
    case ssNatural:
        A.I[2] = 2;
        break;
    case ssNone:
        A.I[2] = 0;
        break;
    }
    return A;
}

TrecVek4Pitch CommandArgs_ToPitch(const TVek4CommandArgs &AArgs) {
    TrecVek4Pitch P;
    const int32_t Digit = AArgs.I[0];
    if (Digit >= Digit0 && Digit <= Digit7)
        P.Initialize_ToNormalPitch(static_cast<TVek4Digit>(Digit), static_cast<TVek4Octave>(AArgs.I[1]),
                                   AArgs.I[2]);
    else if (Digit == 8)
        P.Initialize_ToDrumPitch(QChar(char16_t(AArgs.I[2])), AArgs.B[0]);
    else
        P.SetToInvalid();
    return P;
}

TVek4Command &TVek4CommandTable::Declare(const QString &AId) {
    if (const auto It = FIndex.constFind(AId); It != FIndex.constEnd()) return FEntries[*It];
    // The index keeps positions, not pointers, because FEntries may move when it grows; the size
    // before the append is the new entry's position. The reference returned holds only until
    // another entry is added.
    FIndex.insert(AId, FEntries.size());
    TVek4Command &C = FEntries.emplace_back();
    C.Id = AId;
    return C;
}

void TVek4CommandTable::Fill(const QString &AId, TVek4CommandCall ARun, TVek4CommandCall ACanRun) {
    TVek4Command &C = Declare(AId);
    C.Run = std::move(ARun);
    C.CanRun = std::move(ACanRun);
}

void TVek4CommandTable::Fill(const QString &AId, const TVek4CommandCallOrCalc &ACommand) {
    Fill(
        AId, [ACommand](const TVek4CommandArgs &A) { return ACommand(A, false); },
        [ACommand](const TVek4CommandArgs &A) { return ACommand(A, true); });
}

void TVek4CommandTable::Clear(const QString &AId) {
    // The entry itself stays, with its caption, shortcut and place in the vector, so the positions
    // in FIndex remain right.
    if (TVek4Command *C = Find(AId)) {
        C->Run = nullptr;
        C->CanRun = nullptr;
    }
}

bool TVek4CommandTable::Run(const QString &AId, const TVek4CommandArgs &AArgs) {
    const TVek4Command *C = Find(AId);
    if (!C || C->IsEmpty()) return false;
    // A copy: the command may fill the table anew while it runs.
    const TVek4CommandCall Call = C->Run;
    return Call(AArgs);
}

bool TVek4CommandTable::CanRun(const QString &AId, const TVek4CommandArgs &AArgs) {
    const TVek4Command *C = Find(AId);
    // A command filled without a CanRun answers False here although Run would still carry it out.
    if (!C || C->IsEmpty() || !C->CanRun) return false;
    const TVek4CommandCall Call = C->CanRun;
    TVek4EditorHostSilentScope Silent(FHost);
    return Call(AArgs);
}

bool TVek4CommandTable::IsFilled(const QString &AId) const {
    const TVek4Command *C = Find(AId);
    return C && !C->IsEmpty();
}

TVek4Command *TVek4CommandTable::Find(const QString &AId) {
    const auto It = FIndex.constFind(AId);
    return It == FIndex.constEnd() ? nullptr : &FEntries[*It];
}

const TVek4Command *TVek4CommandTable::Find(const QString &AId) const {
    const auto It = FIndex.constFind(AId);
    return It == FIndex.constEnd() ? nullptr : &FEntries[*It];
}

QStringList TVek4CommandTable::Ids() const {
    QStringList R;
    for (const TVek4Command &C : FEntries)
        R << C.Id;
    return R;
}
