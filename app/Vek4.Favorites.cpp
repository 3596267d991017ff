/*
 * Keeps two fixed sets of FavoriteItemCount slots, one of favourite attachment symbols and one of
 * favourite drum pitches, and moves them to and from text lines, files and an open document. A
 * symbol slot holds a key code and the text of an attachments-section line, which is parsed again
 * whenever its symbol is named, compared or drawn. A drum slot holds the decoded character, font
 * flag and voice. Loading runs in a fixed order: clear the slots, then lay the lines over them,
 * because the line readers leave slots without a usable line alone. Symbol lines find their slot
 * by key character, drum lines by their position in the list.
 */
#include "Vek4.Favorites.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.Note.h"

#include <QFileInfo>
#include <QImage>

namespace {

// The key of each slot, by slot index: slot 0 is '1', slot 9 is '0', slot 10 is 'Q' and slot 35 is
// 'M'. FavoriteItemCount must not exceed these 36 characters, since FavoriteKey_KeyCodeOfSlot
// indexes the string with any slot that passes InSlots. Reordering them moves saved symbols to
// other slots, as the lines are found again by key.
const char kSlotKeys[] = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";

bool InSlots(int32_t AIndex) {
    return AIndex >= 0 && AIndex < FavoriteItemCount;
}

// At least four upper-case hexadecimal digits.
QString HexCode(QChar AChar) {
    // Padded on the left with zeros, so 'x' gives "0078" while 0xF523 gives "F523".
    return QString::number(AChar.unicode(), 16).rightJustified(4, u'0').toUpper();
}

QString BoolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// "True"/"False" in any case, or "1"/"0".
bool ReadBool(const QString &AField, bool &AValue) {
    // Any other text returns false and leaves AValue as it was.
    if (AField.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || AField == QStringLiteral("1"))
        AValue = true;
    else if (AField.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 ||
             AField == QStringLiteral("0"))
        AValue = false;
    else
        return false;
    return true;
}

// Fields split at commas outside braces, each trimmed.
QStringList SplitFields(const QString &AText) {
    // Braces keep a group such as "{0.80, 0.80}" in one field. Empty fields are kept, so "True,
    // False, , -1" gives four fields with the third empty, and an empty text gives one empty
    // field.
    QStringList Fields;
    QString Field;
    int32_t Depth = 0;
    for (const QChar c : AText) {
        if (c == u'{') ++Depth;
        // A closing brace without an opening one does not take the depth below zero, so later
        // commas still split.
        if (c == u'}' && Depth > 0) --Depth;
        if (c == u',' && Depth == 0) {
            Fields << Field.trimmed();
            Field.clear();
        } else
            Field += c;
    }
    // The last field has no comma after it and is added here.
    Fields << Field.trimmed();
    return Fields;
}

// Sample lines in the form FavoriteKey_LoadFromStrings reads: key, '=', attachment text. Lines
// with nothing after the '=' leave their slot empty.
const QStringList &DemoFavoriteKeys() {
    static const QStringList Lines = {
        QStringLiteral("1=Extend@7,2(0.00,-2.50) = {\\xF30A}"),
        QStringLiteral("2=Extend@7,3(0.00,-2.50) = {\\xF30B}"),
        QStringLiteral("3=Extend@7,4(0.00,-2.50) = {\\xF30C}"),
        QStringLiteral("4=Extend@7,5(0.00,-2.50) = {\\xF30D}"),
        QStringLiteral("5=Extend@7,6(0.00,-2.50) = {\\xF30E}"),
        QStringLiteral("6=Extend@8,1(0.00,-3.50) = {\\xF304}"),
        QStringLiteral("7=Extend@8,2(0.00,-3.50) = {\\xF305}"),
        QStringLiteral("8=Extend@8,3(0.00,-2.50) = {\\xF508}"),
        QStringLiteral("9=Extend@8,5(0.00,-2.50) = {\\xF509}"),
        QStringLiteral("0=Extend@9,1(0.00,-2.50) = {\\xF50D}"),
        QStringLiteral("Q=Extend@9,2(0.00,-2.50) = {\\xF50E}"),
        QStringLiteral("W=Extend@9,3(0.00,-2.50) = {\\xF52C}"),
        QStringLiteral("E=Extend@10,1(0.00,-2.50) = {\\xF52F}"),
        QStringLiteral("R=Extend@6,2(0.00,-2.50) = {\\xF300}"),
        QStringLiteral("T=Extend@6,3(0.00,-2.50) = {\\xF301}"),
        QStringLiteral("Y=Extend@6,4(0.00,-2.50) = {\\xF302}"),
        QStringLiteral("U=Extend@6,3(0.00,-2.50) = {\\xF301}"),
        QStringLiteral("I="),
        QStringLiteral("O=Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True"),
        QStringLiteral("P=Often@2,2(0.00,-1.70) = RenYiYanChang, {}, [], $FF000000, True"),
        QStringLiteral("A=Often@2,4(0.00,-1.70) = ZhongYin, {}, [], $FF000000, True"),
        QStringLiteral("S=Often@3,1(0.00,-1.70) = Force-mf, {}, [], $FF000000, True"),
        QStringLiteral("D=Often@3,2(0.00,2.00) = Force-mf, {}, [], $FF000000, True"),
        QStringLiteral("F=Often@3,3(-0.07,-1.64) = Force-mf, {0.70, 0.70}, [], $FFFF00FF, False"),
        QStringLiteral(
            "G=Text@3,5(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False"),
        QStringLiteral(
            "H=Text@3,6(0.66,1.53) = AttachText1, 原速, {0.70, 0.70, False, False, Rotate-30}, [], "
            "$FF000000, True, False"),
        QStringLiteral("J=Dynamic@4,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True"),
        QStringLiteral("K=Dynamic@4,2(0.50,1.34) = 15.00, True, False, False, $FF000000, True"),
        QStringLiteral("L="),
        QStringLiteral("Z="),
        QStringLiteral("X=Text@5,2(0.00,-2.00) = AttachText1, {cnn:[o5][7]}, {}, [], $FF000000, True, False"),
        QStringLiteral("C=Text@5,4(0.00,-2.00) = AttachText1, {cnn:[frame1]bBm}, {0.80, 0.80, False, False, "
                       "Rotate0}, [], $FFFF0000, False, False"),
        QStringLiteral("V="),
        QStringLiteral("B="),
        QStringLiteral("N="),
        QStringLiteral("M=")};
    return Lines;
}

// Sample lines in the form of TrecFavoriteDrumPitchItem::ToText, without a key: the first line is
// slot 0, the second slot 1, and so on. Inserting a line shifts the ones after it to other slots.
const QStringList &DemoDrumPitches() {
    static const QStringList Lines = {
        QStringLiteral("True, False, , -1"),    QStringLiteral("True, False, x, -1"),
        QStringLiteral("True, True, F523, -1"), QStringLiteral("True, False, 冬, -1"),
        QStringLiteral("True, False, 大, -1"),  QStringLiteral("True, False, B, -1"),
        QStringLiteral("True, False, T, -1"),   QStringLiteral("True, False, S, -1"),
        QStringLiteral("True, False, 工, -1"),  QStringLiteral("True, False, 尺, -1"),
        QStringLiteral("True, True, F148, -1"), QStringLiteral("True, True, F14B, -1"),
        QStringLiteral("True, True, F14C, -1"), QStringLiteral("True, True, F5CE, -1"),
        QStringLiteral("True, True, F5CF, -1"), QStringLiteral("True, True, F5D0, -1")};
    return Lines;
}

// A missing file gives an empty list, so the loaders keep what their clearing step left in the
// slots.
QStringList ReadLinesIfThere(const QString &AFileName) {
    QStringList Lines;
    if (QFileInfo::exists(AFileName)) TextFile_ReadLines(AFileName, Lines);
    return Lines;
}

} // namespace

// The code is that of the character itself: slot 0 gives 49 ('1') and slot 10 gives 81 ('Q').
// Outside the slots it is 0, which FavoriteKey_GetKeyNameFromItemIndex shows as no key.
int32_t FavoriteKey_KeyCodeOfSlot(int32_t AIndex) {
    return InSlots(AIndex) ? int32_t(kSlotKeys[AIndex]) : 0;
}

QString FavoriteKey_FileName() {
    return BaseFolder() + QStringLiteral("FavoriteKeys.txt");
}

QString FavoriteDrumPitch_FileName() {
    return BaseFolder() + QStringLiteral("DrumPitches.txt");
}

// ---------------------------------------------------------------------------------------------------
// One drum-pitch slot

void TrecFavoriteDrumPitchItem::InitializeToInvalid() {
    *this = TrecFavoriteDrumPitchItem();
}

// The values stand in field order: bValid, then the drum pitch as font flag and character, then
// Voice. Character 0 marks the plain rhythm X, and Voice -1 means that no voice is set.
void TrecFavoriteDrumPitchItem::InitializeToX() {
    *this = {true, {true, QChar(0)}, -1};
}

void TrecFavoriteDrumPitchItem::InitializeToSmallX() {
    *this = {true, {false, QChar(u'x')}, -1};
}

void TrecFavoriteDrumPitchItem::InitializeToStar() {
    *this = {true, {true, QChar(0xF523)}, -1};
}

void TrecFavoriteDrumPitchItem::InitializeToExternalChar(QChar AChar) {
    *this = {true, {false, AChar}, -1};
}

void TrecFavoriteDrumPitchItem::InitializeToInternalChar(QChar AChar) {
    *this = {true, {true, AChar}, -1};
}

// Only the character and its font go into the note, with a fixed quarter-note duration; Voice is
// not carried over.
TrecVek4PureNote TrecFavoriteDrumPitchItem::ToPureNote() const {
    TrecVek4PureNote Note;
    Note.Initialize_ToDrumPitch(DrumPitch.DrumChar, DrumPitch.bUseCoreFont, sd4th);
    return Note;
}

QString TrecFavoriteDrumPitchItem::GetHint() const {
    // An empty slot must be answered first, then the X, whose character 0 would otherwise be shown
    // as Unicode=0000.
    if (IsInvalid()) return QStringLiteral("(空)");
    if (IsX()) return QStringLiteral("节奏音符X");
    // The local string hides the field of the same name, hence this->Voice. Voices are stored from
    // 0 and shown from 1, so a stored 0 reads as 1; a negative voice shows nothing.
    const QString Voice = this->Voice < 0 ? QString() : QStringLiteral("音色号：%1").arg(this->Voice + 1);
    return QStringLiteral("%1, %2, %3")
        .arg(DrumPitch.bUseCoreFont ? QStringLiteral("内部锣鼓经") : QStringLiteral("外部锣鼓经"),
             QStringLiteral("Unicode=") + HexCode(DrumPitch.DrumChar), Voice);
}

// Four fields that FromText reads back: validity, font flag, character, voice. A core-font
// character is written as its hexadecimal code and another as itself, so the star gives "True,
// True, F523, -1" and the small x "True, False, x, -1". Character 0 becomes an empty field.
QString TrecFavoriteDrumPitchItem::ToText() const {
    const char16_t c = DrumPitch.DrumChar.unicode();
    const QString Char = c == 0                   ? QString()
                         : DrumPitch.bUseCoreFont ? HexCode(DrumPitch.DrumChar)
                                                  : QString(DrumPitch.DrumChar);
    return QStringLiteral("%1, %2, %3, %4")
        .arg(BoolText(bValid), BoolText(DrumPitch.bUseCoreFont), Char)
        .arg(Voice);
}

// On false the item may already hold some of the fields read, so the caller must reset it, as
// FavoriteDrumPitch_LoadFromStrings does. An empty text also returns false, although the item is
// then an X.
bool TrecFavoriteDrumPitchItem::FromText(const QString &AText) {
    InitializeToX();
    if (AText.isEmpty()) return false;
    const QStringList Fields = SplitFields(AText);
    // Fields beyond the fourth are ignored.
    if (Fields.size() < 4) return false;
    if (!ReadBool(Fields[0], bValid) || !ReadBool(Fields[1], DrumPitch.bUseCoreFont)) return false;
    if (Fields[2].isEmpty()) {
        DrumPitch.DrumChar = QChar(0);
    } else if (DrumPitch.bUseCoreFont) {
        bool ok = false;
        const uint32_t Code = Fields[2].toUInt(&ok, 16);
        // QChar holds 16 bits, so a larger code is refused instead of being cut to another
        // character.
        if (!ok || Code > 0xFFFF) return false;
        DrumPitch.DrumChar = QChar(char16_t(Code));
    } else {
        // Only the first character of a longer field is kept.
        DrumPitch.DrumChar = Fields[2][0];
    }
    bool ok = false;
    const int32_t AVoice = Fields[3].toInt(&ok);
    // The highest voice is 127, shown as 128 in the hint. Negative numbers pass and count as no
    // voice.
    if (!ok || AVoice >= 128) return false;
    Voice = AVoice;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Lines of the attachments section

bool GetAttachmentsSectionItem_FromABCText(const QString &AText, TrecVek4SectionItem_Attachments &AItem) {
    // The whole text is offered to the parser as one item. On failure AItem is set to invalid, so
    // a caller that reuses a variable does not keep an earlier result.
    TrecVek4SectiontItemWithParseInfo_Attachments Parsed;
    int32_t EndPos = -1;
    if (AText.isEmpty() || !ABC_SectionAttachments_ParseItem(
                               AText, TKtRange::Create(0, int32_t(AText.size())), Parsed, EndPos)) {
        AItem.SetToInvalid();
        return false;
    }
    AItem = Parsed.Value;
    return true;
}

// The caller owns the new symbol. The result is null when the text does not parse, and callers
// must test for it.
std::unique_ptr<TVek4Symbol> CreateAttachmentsSymbol_FromABCText(const QString &AText) {
    TrecVek4SectionItem_Attachments Item;
    if (!GetAttachmentsSectionItem_FromABCText(AText, Item)) return nullptr;
    return TVek4SimpleBuffer::Attachments_CreateSymbol(Item);
}

// A text that gives no symbol leaves the bitmap as it was, so the caller has to clear or fill it
// beforehand. The symbol is drawn in its own colour and lives only for this call.
void DrawSymbol_FromABCText(const QString &AText, QImage &ABitmap, float AScale) {
    if (ABitmap.isNull()) return;
    if (std::unique_ptr<TVek4Symbol> S = CreateAttachmentsSymbol_FromABCText(AText))
        HMI_DrawSymbolCenteredToBitmap(ABitmap, S.get(), S->GetColor(), AScale);
}

// ---------------------------------------------------------------------------------------------------
// Favourite symbols

TVek4Favorites::TVek4Favorites() {
    // Gives the symbol slots their key codes and the drum slots their three presets, so both sets
    // can be used before an Init call.
    FavoriteKey_Clear();
    FavoriteDrumPitch_Clear();
}

void TVek4Favorites::FavoriteKey_Init(bool bLoadFromFile) {
    FavoriteKey_Clear();
    if (bLoadFromFile) FavoriteKey_LoadFromFile();
}

// Only the text is emptied; each slot keeps its key code. FavoriteKey_LoadFromStrings depends on
// this, because it looks slots up by code.
void TVek4Favorites::FavoriteKey_Clear() {
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        FavoriteKeyItemArray[i] = {FavoriteKey_KeyCodeOfSlot(i), QString()};
}

void TVek4Favorites::FavoriteKey_InitForDemo() {
    FavoriteKey_Clear();
    FavoriteKey_LoadFromStrings(DemoFavoriteKeys());
}

void TVek4Favorites::FavoriteKey_LoadFromFile() {
    FavoriteKey_Clear();
    FavoriteKey_LoadFromStrings(ReadLinesIfThere(FavoriteKey_FileName()));
}

void TVek4Favorites::FavoriteKey_LoadFromStrings(const QStringList &ALines) {
    for (const QString &Line : ALines) {
        // The '=' must be the second character, so the key is exactly one character; other lines
        // are skipped. Only the first '=' counts, so "Q=Extend@9,2(0.00,-2.50) = {...}" goes to
        // key 'Q', slot 10, with its second '=' kept in the text. An unknown key, lower-case
        // letters included, finds no slot and is dropped. When a key occurs twice, the later line
        // with text wins. The text is stored without being parsed.
        const qsizetype Eq = Line.indexOf(u'=');
        if (Eq != 1) continue;
        const QString Text = Line.mid(Eq + 1);
        if (!Text.isEmpty()) FavoriteKey_SetABCText_FromKeyCode(Line[0].unicode(), Text);
    }
}

// Empty slots are written too, as a key and '=' alone, which the reader skips.
QStringList TVek4Favorites::FavoriteKey_ToStrings() const {
    QStringList Lines;
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        Lines << FavoriteKey_GetKeyNameFromItemIndex(i) + u'=' + FavoriteKeyItemArray[i].ABCText;
    return Lines;
}

bool TVek4Favorites::FavoriteKey_SaveToFile() const {
    return TextFile_WriteLinesUtf16(FavoriteKey_FileName(), FavoriteKey_ToStrings());
}

// Fills the slots with the different symbols of the document, the often-used kind first and the
// extended kind after it, each in document order. The current contents are lost even when the
// document has no such symbols.
void TVek4Favorites::FavoriteKey_LoadFromCurrDoc(const TVek4SimpleBuffer &AModel) {
    FavoriteKey_Clear();
    int32_t n = 0;
    for (const TVek4SymbolType Kind : {sbstAttachOften, sbstAttachExtend})
        for (int32_t a = 0; a < AModel.Attach_GetCount() && n < FavoriteItemCount; ++a) {
            const TVek4Symbol *S = AModel.Attach_GetSymbol(a);
            if (!S || S->SymbolType() != Kind || !AModel.Attach_IsAttachments(a)) continue;
            // Slot 0 is only a placeholder to get an item with its text. The real slot is known
            // once the item has passed the checks below, and its key code is set then.
            TrecVek4FavoriteKeyItem Item = FavoriteKey_CreateItemFromAttachIndex(AModel, 0, a);
            if (Item.IsInvalid() || FavoriteKey_ExistsItemWithSameSymbol(Item)) continue;
            Item.KeyCode = FavoriteKey_KeyCodeOfSlot(n);
            // n is both the number of items kept and the next free slot; the loop condition stops
            // at FavoriteItemCount before this could write past the array.
            FavoriteKeyItemArray[n++] = Item;
        }
}

TrecVek4FavoriteKeyItem TVek4Favorites::FavoriteKey_GetItemFromItemIndex(int32_t AIndex) const {
    return InSlots(AIndex) ? FavoriteKeyItemArray[AIndex] : TrecVek4FavoriteKeyItem();
}

QString TVek4Favorites::FavoriteKey_GetABCTextFromItemIndex(int32_t AIndex) const {
    return FavoriteKey_GetItemFromItemIndex(AIndex).ABCText;
}

QString TVek4Favorites::FavoriteKey_GetKeyNameFromItemIndex(int32_t AIndex) const {
    const int32_t Code = FavoriteKey_GetItemFromItemIndex(AIndex).KeyCode;
    return Code > 0 ? QString(QChar(char16_t(Code))) : QString();
}

QString TVek4Favorites::FavoriteKey_GetSymbolNameFromItemIndex(int32_t AIndex) const {
    TrecVek4SectionItem_Attachments Item;
    // The symbol is built only to see that it can be: a text that parses but makes no symbol gets
    // no name, and FavoriteKey_GetHint then shows the slot as empty.
    if (!GetAttachmentsSectionItem_FromABCText(FavoriteKey_GetABCTextFromItemIndex(AIndex), Item) ||
        !TVek4SimpleBuffer::Attachments_CreateSymbol(Item))
        return QString();
    // stand-in until Symbol_GetTypeName: the kind's name as the attachments section writes it.
    return ABC_SectionAttachments_ItemNames().value(Item.Header.aType);
}

QString TVek4Favorites::FavoriteKey_GetHint(int32_t AIndex) const {
    QString Name = FavoriteKey_GetSymbolNameFromItemIndex(AIndex);
    if (Name.isEmpty()) Name = QStringLiteral("(空)");
    // The number shown counts from 1, so index 10 appears as 11 with key Q.
    return QStringLiteral("%1\r\n序号: %2, 对应快捷键: %3")
        .arg(Name)
        .arg(AIndex + 1)
        .arg(FavoriteKey_GetKeyNameFromItemIndex(AIndex));
}

bool TVek4Favorites::FavoriteKey_ItemIsEmpty(int32_t AIndex) const {
    return FavoriteKey_GetItemFromItemIndex(AIndex).IsInvalid();
}

int32_t TVek4Favorites::FavoriteKey_GetFirstEmptyItemIndex() const {
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        if (FavoriteKeyItemArray[i].IsInvalid()) return i;
    // -1 means that each slot is taken.
    return -1;
}

int32_t TVek4Favorites::FavoriteKey_GetItemIndexFromKeyCode(int32_t AKeyCode) const {
    if (AKeyCode < 0) return -1;
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        if (FavoriteKeyItemArray[i].KeyCode == AKeyCode) return i;
    return -1;
}

// Changes the text alone and keeps the key code of the slot. The text is not checked here; a bad
// one shows up later as a slot without name or picture.
bool TVek4Favorites::FavoriteKey_SetABCText(int32_t AIndex, const QString &AText) {
    if (!InSlots(AIndex)) return false;
    FavoriteKeyItemArray[AIndex].ABCText = AText;
    return true;
}

bool TVek4Favorites::FavoriteKey_SetABCText_FromKeyCode(int32_t AKeyCode, const QString &AText) {
    return FavoriteKey_SetABCText(FavoriteKey_GetItemIndexFromKeyCode(AKeyCode), AText);
}

// Replaces the key code as well, so AItem must carry the code of slot AIndex, or key lookups will
// miss the slot. FavoriteKey_CreateItemFromAttachIndex sets it when given the same slot.
bool TVek4Favorites::FavoriteKey_SetItem(int32_t AIndex, const TrecVek4FavoriteKeyItem &AItem) {
    if (!InSlots(AIndex)) return false;
    FavoriteKeyItemArray[AIndex] = AItem;
    return true;
}

TrecVek4FavoriteKeyItem TVek4Favorites::FavoriteKey_CreateItemFromAttachIndex(const TVek4SimpleBuffer &AModel,
                                                                              int32_t ASlot,
                                                                              int32_t AAttach) {
    TrecVek4FavoriteKeyItem Item;
    // ASlot has no upper check here: a slot past the end gives key code 0, and FavoriteKey_SetItem
    // then refuses the index.
    if (ASlot < 0 || !AModel.Attach_CheckIndex(AAttach) || !AModel.Attach_IsAttachments(AAttach)) return Item;
    Item.ABCText = AModel.GetABCText(AModel.GetABCTextRangeFromAttachIndex(AAttach, TGPPointF()));
    Item.KeyCode = FavoriteKey_KeyCodeOfSlot(ASlot);
    return Item;
}

bool TVek4Favorites::FavoriteKey_ExistsItemWithSameSymbol(const TrecVek4FavoriteKeyItem &AItem) const {
    for (const TrecVek4FavoriteKeyItem &Slot : FavoriteKeyItemArray)
        if (!Slot.IsInvalid() && FavoriteKey_SymbolIsSame(Slot, AItem)) return true;
    return false;
}

// Compares what the symbols are, leaving out position, size and colour, so one symbol placed at
// two spots counts as the same. A text that does not parse or makes no symbol is not the same as
// anything, itself included.
bool TVek4Favorites::FavoriteKey_SymbolIsSame(const TrecVek4FavoriteKeyItem &A,
                                              const TrecVek4FavoriteKeyItem &B) {
    TrecVek4SectionItem_Attachments ItemA, ItemB;
    if (!GetAttachmentsSectionItem_FromABCText(A.ABCText, ItemA) ||
        !GetAttachmentsSectionItem_FromABCText(B.ABCText, ItemB))
        return false;
    if (!TVek4SimpleBuffer::Attachments_CreateSymbol(ItemA) ||
        !TVek4SimpleBuffer::Attachments_CreateSymbol(ItemB))
        return false;
    if (ItemA.Header.aType != ItemB.Header.aType) return false;
    if (ItemA.IsOften()) return ItemA.Often.ItemType == ItemB.Often.ItemType;
    if (ItemA.IsExtend()) {
        char16_t CodeA = 0, CodeB = 0;
        // Extended symbols match only when both are a single character with the same code; those
        // of several characters are taken as different even if their texts are equal.
        return ItemA.Extend.IsSingleChar(CodeA) && ItemB.Extend.IsSingleChar(CodeB) && CodeA == CodeB;
    }
    // The remaining kinds are compared by type alone, so two dynamics count as the same whatever
    // their values.
    return true;
}

// The slot is overwritten only when the attachment gave a usable item; otherwise it keeps its
// symbol and the result is false.
bool TVek4Favorites::FavoriteKey_CopyAttachmentsSymbol(const TVek4SimpleBuffer &AModel, int32_t ASlot,
                                                       int32_t AAttach) {
    const TrecVek4FavoriteKeyItem Item = FavoriteKey_CreateItemFromAttachIndex(AModel, ASlot, AAttach);
    return !Item.IsInvalid() && FavoriteKey_SetItem(ASlot, Item);
}

void TVek4Favorites::FavoriteKey_DrawSymbol_FromItemIndex(int32_t AIndex, QImage &ABitmap,
                                                          float AScale) const {
    DrawSymbol_FromABCText(FavoriteKey_GetABCTextFromItemIndex(AIndex), ABitmap, AScale);
}

// ---------------------------------------------------------------------------------------------------
// Favourite drum pitches

void TVek4Favorites::FavoriteDrumPitch_Init(bool bLoadFromFile) {
    FavoriteDrumPitch_Clear();
    if (bLoadFromFile) FavoriteDrumPitch_LoadFromFile();
}

void TVek4Favorites::FavoriteDrumPitch_Clear() {
    // Empties the slots first and then puts the three presets into slots 0 to 2, so a cleared set
    // is not an empty one.
    for (TrecFavoriteDrumPitchItem &Item : FavoriteDrumPitchItemArray)
        Item.InitializeToInvalid();
    FavoriteDrumPitchItemArray[0].InitializeToX();
    FavoriteDrumPitchItemArray[1].InitializeToSmallX();
    FavoriteDrumPitchItemArray[2].InitializeToStar();
}

void TVek4Favorites::FavoriteDrumPitch_InitForDemo() {
    FavoriteDrumPitch_Clear();
    FavoriteDrumPitch_LoadFromStrings(DemoDrumPitches());
}

void TVek4Favorites::FavoriteDrumPitch_LoadFromFile() {
    FavoriteDrumPitch_Clear();
    FavoriteDrumPitch_LoadFromStrings(ReadLinesIfThere(FavoriteDrumPitch_FileName()));
}

// The line number is the slot. A line that cannot be read, blank ones included, empties its slot,
// even a preset one, so later lines stay in place. Slots past the last line keep their contents:
// after a clear, two lines still leave the star in slot 2. Lines beyond the slots are ignored.
void TVek4Favorites::FavoriteDrumPitch_LoadFromStrings(const QStringList &ALines) {
    for (int32_t i = 0; i < FavoriteItemCount && i < ALines.size(); ++i) {
        TrecFavoriteDrumPitchItem Item;
        if (!Item.FromText(ALines[i])) Item.InitializeToInvalid();
        FavoriteDrumPitchItemArray[i] = Item;
    }
}

// Empty slots need their line too, since position is what ties a line to its slot.
QStringList TVek4Favorites::FavoriteDrumPitch_ToStrings() const {
    QStringList Lines;
    for (const TrecFavoriteDrumPitchItem &Item : FavoriteDrumPitchItemArray)
        Lines << Item.ToText();
    return Lines;
}

bool TVek4Favorites::FavoriteDrumPitch_SaveToFile() const {
    return TextFile_WriteLinesUtf16(FavoriteDrumPitch_FileName(), FavoriteDrumPitch_ToStrings());
}

// The presets stay in slots 0 to 2, so the first new drum pitch of the document lands in slot 3.
// Symbols that are not notes and notes without a drum pitch are passed over.
void TVek4Favorites::FavoriteDrumPitch_LoadFromCurrDoc(const TVek4SimpleBuffer &AModel) {
    FavoriteDrumPitch_Clear();
    for (int32_t i = 0; i < AModel.Basic_GetCount(); ++i) {
        const auto *Note = dynamic_cast<const TVek4SymbolNote *>(AModel.Basic_GetSymbol(i));
        if (!Note) continue;
        const TrecVek4Pitch Pitch = Note->GetMainNotePitch();
        if (!Pitch.IsDrum()) continue;
        const TrecFavoriteDrumPitchItem Item{true, Pitch.DrumPitch, -1};
        // This check has to come before the append, which does not look for duplicates itself.
        if (FavoriteDrumPitch_IndexOf(Item.DrumPitch) >= 0) continue;
        // A valid item is refused only when no slot is free, so the rest of the document need not
        // be searched.
        if (!FavoriteDrumPitch_AppendItem(Item)) break;
    }
}

TrecFavoriteDrumPitchItem TVek4Favorites::FavoriteDrumPitch_GetItem(int32_t AIndex) const {
    // Outside the slots the answer is a valid X, not an empty item, so a caller that must tell the
    // two apart has to check the index itself.
    if (InSlots(AIndex)) return FavoriteDrumPitchItemArray[AIndex];
    TrecFavoriteDrumPitchItem X;
    X.InitializeToX();
    return X;
}

void TVek4Favorites::FavoriteDrumPitch_SetItem(int32_t AIndex, const TrecFavoriteDrumPitchItem &AItem) {
    if (InSlots(AIndex)) FavoriteDrumPitchItemArray[AIndex] = AItem;
}

void TVek4Favorites::FavoriteDrumPitch_InitItem(int32_t AIndex) {
    FavoriteDrumPitch_SetItem(AIndex, TrecFavoriteDrumPitchItem());
}

// Character and font must both match, as the same code is a different sign in the core font; the
// voice is not compared. Empty slots are skipped.
int32_t TVek4Favorites::FavoriteDrumPitch_IndexOf(const TrecVek4DrumPitch &APitch) const {
    for (int32_t i = 0; i < FavoriteItemCount; ++i) {
        const TrecFavoriteDrumPitchItem &Item = FavoriteDrumPitchItemArray[i];
        if (Item.bValid && Item.DrumPitch.DrumChar == APitch.DrumChar &&
            Item.DrumPitch.bUseCoreFont == APitch.bUseCoreFont)
            return i;
    }
    return -1;
}

bool TVek4Favorites::FavoriteDrumPitch_ExistsChar_External(QChar AChar) const {
    return FavoriteDrumPitch_IndexOf({false, AChar}) >= 0;
}

bool TVek4Favorites::FavoriteDrumPitch_ExistsChar_Internal(QChar AChar) const {
    return FavoriteDrumPitch_IndexOf({true, AChar}) >= 0;
}

// Takes the first empty slot, which may be a gap between used ones. False means an invalid item or
// no free slot. Callers who want no duplicates ask the ExistsChar methods or
// FavoriteDrumPitch_IndexOf first.
bool TVek4Favorites::FavoriteDrumPitch_AppendItem(const TrecFavoriteDrumPitchItem &AItem) {
    if (AItem.IsInvalid()) return false;
    for (TrecFavoriteDrumPitchItem &Slot : FavoriteDrumPitchItemArray)
        if (Slot.IsInvalid()) {
            Slot = AItem;
            return true;
        }
    return false;
}

bool TVek4Favorites::FavoriteDrumPitch_AppendItem_FromChar_External(QChar AChar) {
    TrecFavoriteDrumPitchItem Item;
    Item.InitializeToExternalChar(AChar);
    return FavoriteDrumPitch_AppendItem(Item);
}

bool TVek4Favorites::FavoriteDrumPitch_AppendItem_FromChar_Internal(QChar AChar) {
    TrecFavoriteDrumPitchItem Item;
    Item.InitializeToInternalChar(AChar);
    return FavoriteDrumPitch_AppendItem(Item);
}

// The number counts from 1 with at least two digits, so index 0 starts with "#01: ". The hint goes
// in last, so a percent sign in it is not taken for a place to fill.
QString TVek4Favorites::FavoriteDrumPitch_GetHint(int32_t AIndex) const {
    return QStringLiteral("#%1: %2")
        .arg(AIndex + 1, 2, 10, QChar(u'0'))
        .arg(FavoriteDrumPitch_GetItem(AIndex).GetHint());
}

void TVek4Favorites::FavoriteDrumPitch_DrawSymbol_FromItemIndex(int32_t AIndex, QImage &ABitmap,
                                                                float AScale) const {
    // Reads the array directly because FavoriteDrumPitch_GetItem would give an X for a wrong
    // index, and that would be drawn. As with an empty slot, the bitmap is left untouched.
    if (ABitmap.isNull() || !InSlots(AIndex) || FavoriteDrumPitchItemArray[AIndex].IsInvalid()) return;
    TrecVek4SymbolNote Rec;
    Rec.Initialize(FavoriteDrumPitchItemArray[AIndex].ToPureNote());
    TVek4SymbolNote Note(Rec);
    HMI_DrawSymbolCenteredToBitmap(ABitmap, &Note, Note.GetColor(), AScale);
}
