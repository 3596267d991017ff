#pragma once
// The two small collections the user fills for quick entry, each of 36 slots shown as picture buttons on
// the floating palette: favourite symbols (one line of the attachments section each, bound to a fixed
// key) and favourite drum pitches. Both start from files beside the program, are saved back only when the
// user asks, and can be reset to a demonstration set, cleared or gathered from the open document.

#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.PureNote.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QImage;
class TVek4SimpleBuffer;
class TVek4Symbol;
struct TrecVek4SectionItem_Attachments;

constexpr int32_t FavoriteItemCount = 36;

// The key of slot AIndex: the digits 1 to 9 and 0, then Q to P, A to L and Z to M (upper-case codes);
// 0 outside the slots.
int32_t FavoriteKey_KeyCodeOfSlot(int32_t AIndex);

struct TrecVek4FavoriteKeyItem {
    int32_t KeyCode = 0;
    // One whole line of the attachments section.
    QString ABCText;

    bool IsInvalid() const { return KeyCode == 0 || ABCText.isEmpty(); }
    void SetToInvalid() { *this = TrecVek4FavoriteKeyItem(); }
};

struct TrecFavoriteDrumPitchItem {
    bool bValid = false;
    TrecVek4DrumPitch DrumPitch;
    int32_t Voice = -1; // playback program, -1 none

    void InitializeToInvalid();
    void InitializeToX();
    void InitializeToSmallX();
    void InitializeToStar();
    void InitializeToExternalChar(QChar AChar);
    void InitializeToInternalChar(QChar AChar);
    bool IsInvalid() const { return !bValid; }
    bool IsX() const { return bValid && DrumPitch.DrumChar.unicode() == 0; }
    // A quarter note of the drum pitch.
    TrecVek4PureNote ToPureNote() const;
    QString GetHint() const;
    // "True, True, F523, -1": valid, core font, the character (hexadecimal for the core font, itself for an
    // external one, nothing for the X note), the voice.
    QString ToText() const;
    // The line back; False (the item then stands at the X note's values as far as it was read) when a
    // field is missing or does not read.
    bool FromText(const QString &AText);
};

// The item of one attachments line read whole; invalid when it does not read.
bool GetAttachmentsSectionItem_FromABCText(const QString &AText, TrecVek4SectionItem_Attachments &AItem);
// The drawable symbol of such a line, or none.
std::unique_ptr<TVek4Symbol> CreateAttachmentsSymbol_FromABCText(const QString &AText);
// The symbol of the line drawn centred in ABitmap in its own colour at AScale; nothing without one.
void DrawSymbol_FromABCText(const QString &AText, QImage &ABitmap, float AScale);

class TVek4Favorites {
public:
    TVek4Favorites();

    // ---- Favourite symbols
    void FavoriteKey_Init(bool bLoadFromFile);
    // Every slot keeps its key and loses its text.
    void FavoriteKey_Clear();
    void FavoriteKey_InitForDemo();
    void FavoriteKey_LoadFromFile();
    // "K=TEXT" lines; lines for no slot key, with no "=" or with more than one character before it are
    // skipped; an empty text changes nothing; a later line for the same key wins.
    void FavoriteKey_LoadFromStrings(const QStringList &ALines);
    // Writes "FavoriteKeys.txt" beside the program; False when that failed (the user is not told).
    bool FavoriteKey_SaveToFile() const;
    QStringList FavoriteKey_ToStrings() const;
    // The often-used signs of the document, then its extension signs, each symbol once, into the slots in
    // order until they are full.
    void FavoriteKey_LoadFromCurrDoc(const TVek4SimpleBuffer &AModel);

    TrecVek4FavoriteKeyItem FavoriteKey_GetItemFromItemIndex(int32_t AIndex) const;
    QString FavoriteKey_GetABCTextFromItemIndex(int32_t AIndex) const;
    QString FavoriteKey_GetKeyNameFromItemIndex(int32_t AIndex) const;
    QString FavoriteKey_GetSymbolNameFromItemIndex(int32_t AIndex) const;
    // The button hint: the symbol's name ("(空)" when none), the slot number and its key.
    QString FavoriteKey_GetHint(int32_t AIndex) const;
    bool FavoriteKey_ItemIsEmpty(int32_t AIndex) const;
    int32_t FavoriteKey_GetFirstEmptyItemIndex() const;
    int32_t FavoriteKey_GetItemIndexFromKeyCode(int32_t AKeyCode) const;
    bool FavoriteKey_SetABCText(int32_t AIndex, const QString &AText);
    bool FavoriteKey_SetABCText_FromKeyCode(int32_t AKeyCode, const QString &AText);
    bool FavoriteKey_SetItem(int32_t AIndex, const TrecVek4FavoriteKeyItem &AItem);
    // The line of the attachment (an item of the attachments section) with the key of slot ASlot.
    static TrecVek4FavoriteKeyItem FavoriteKey_CreateItemFromAttachIndex(const TVek4SimpleBuffer &AModel,
                                                                         int32_t ASlot, int32_t AAttach);
    bool FavoriteKey_ExistsItemWithSameSymbol(const TrecVek4FavoriteKeyItem &AItem) const;
    // Same kind, and for often-used signs the same sign, for extension signs the same single character.
    static bool FavoriteKey_SymbolIsSame(const TrecVek4FavoriteKeyItem &A, const TrecVek4FavoriteKeyItem &B);
    bool FavoriteKey_CopyAttachmentsSymbol(const TVek4SimpleBuffer &AModel, int32_t ASlot, int32_t AAttach);
    void FavoriteKey_DrawSymbol_FromItemIndex(int32_t AIndex, QImage &ABitmap, float AScale) const;

    // ---- Favourite drum pitches
    void FavoriteDrumPitch_Init(bool bLoadFromFile);
    // All invalid but the X note, the small x and the star in the first three slots.
    void FavoriteDrumPitch_Clear();
    void FavoriteDrumPitch_InitForDemo();
    void FavoriteDrumPitch_LoadFromFile();
    // Line i to slot i: the item it reads as, or an invalid slot; slots without a line keep theirs.
    void FavoriteDrumPitch_LoadFromStrings(const QStringList &ALines);
    bool FavoriteDrumPitch_SaveToFile() const;
    QStringList FavoriteDrumPitch_ToStrings() const;
    // Cleared, then each drum pitch of the document's notes once, until no slot is free.
    void FavoriteDrumPitch_LoadFromCurrDoc(const TVek4SimpleBuffer &AModel);
    // The X note outside the slots.
    TrecFavoriteDrumPitchItem FavoriteDrumPitch_GetItem(int32_t AIndex) const;
    void FavoriteDrumPitch_SetItem(int32_t AIndex, const TrecFavoriteDrumPitchItem &AItem);
    void FavoriteDrumPitch_InitItem(int32_t AIndex);
    int32_t FavoriteDrumPitch_IndexOf(const TrecVek4DrumPitch &APitch) const;
    bool FavoriteDrumPitch_ExistsChar_External(QChar AChar) const;
    bool FavoriteDrumPitch_ExistsChar_Internal(QChar AChar) const;
    // Into the first invalid slot; False for an invalid item or no free slot.
    bool FavoriteDrumPitch_AppendItem(const TrecFavoriteDrumPitchItem &AItem);
    bool FavoriteDrumPitch_AppendItem_FromChar_External(QChar AChar);
    bool FavoriteDrumPitch_AppendItem_FromChar_Internal(QChar AChar);
    QString FavoriteDrumPitch_GetHint(int32_t AIndex) const;
    void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int32_t AIndex, QImage &ABitmap, float AScale) const;

private:
    std::array<TrecVek4FavoriteKeyItem, FavoriteItemCount> FavoriteKeyItemArray;
    std::array<TrecFavoriteDrumPitchItem, FavoriteItemCount> FavoriteDrumPitchItemArray;
};

// The files beside the program.
QString FavoriteKey_FileName();
QString FavoriteDrumPitch_FileName();
