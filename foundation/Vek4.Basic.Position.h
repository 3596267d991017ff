#pragma once
// Editor positions, selections, highlights, page geometry and the small enumerations of the
// editing state.

#include <cstdint>

enum TVek4SymbolBufferType : uint8_t { sbtBasic, sbtAttach, sbtPage };
enum TVek4EditMode : uint8_t { emStandard, emExtend, emPage, emLayout };
enum TVek4SymbolEditType : uint8_t { setAdd, setChange, setRemove };
enum TVek4ViewScaleLevel : uint8_t {
    vslPercent25, vslPercent50, vslPercent75, vslPercent100, vslPercent150, vslPercent200, vslPercent500
};
// Each hidden style is its visible twin + 4.
enum TVek4AttachBraceStyle : uint8_t {
    absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3,
    absZhiKuoHao_Hide, absHuaKuoHao_Hide, absHuaKuoHao2_Hide, absHuaKuoHao3_Hide
};
enum TVek4AttachBraceDirection : uint8_t { abdUp, abdDown, abdLeft, abdRight };
enum TVek4AttachmentsOcupyType : uint8_t { atotUp, atotDown, atotLeft, atotRight };
// A set of TVek4AttachmentsOcupyType: bit (1 << ordinal).
using TVek4AttachmentsOcupyTypes = uint8_t;
enum TVek5AttachmentsOperationObject : uint8_t {
    aooAttachText, aooAttachExtend, aooAttachBranch, aooAttachOften, aooAttachDynamic
};
enum TVek5AttachmentsOperationType : uint8_t {
    aotDelete, aotMoveUp, aotMoveDown, aotMoveLeft, aotMoveRight, aotSetPosX, aotSetPosY, aotEnlarge,
    aotNarrow, aotSetScaleXY, aotSetColor, aotCopyToClipboard
};
enum TVek4TextAlignType : uint8_t { matNear, matCenter, matFar };
enum TVek4LineSymbolContinueStyle : uint8_t { lscsFull, lscsLeft, lscsRight };
enum TVek4SymbolArcShape : uint8_t { assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke };
enum TVek4CaseForArcConvertToFlat : uint8_t {
    cfactfNever, cfactfWrap, cfactfWrapOrOverMeasure, cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength
};
enum TVek4FangZiTextPos : uint8_t { fztpStart, fztpLeft, fztpMiddle, fztpRight, fztpEnd };
enum TVek4AttachFangZiType : uint8_t { afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine };
enum TVek4SymbolAccompMarkerType : uint8_t { sctStart, sctEnd };
enum TVek4NoteSubStyle : uint8_t {
    nssNormal, nssZip, nssSmallSize, nssGrace, nssItalicNormal, nssItalicZip, nssItalicSmallSize, nssItalicGrace
};
enum TVek4TaoDiStyle : uint8_t { tds12Holes, tds6Holes };
enum TVek4TaoDiFinger : uint8_t { tdfAuto, tdfC1, tdfF5, tdfG4 };
