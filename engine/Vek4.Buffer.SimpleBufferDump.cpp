#include "Vek4.Buffer.SimpleBufferDump.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <iterator>

namespace {

const char *KindName(TVek4SymbolType AType) {
    static const char *const Names[] = {
        "none",         "note",       "barline",      "arc",   "lyric",       "accomp",
        "key",          "meter",      "articulation", "volta", "text",        "attach-text",
        "attach-volta", "attach-arc", "dynamic",      "often", "extend",      "branch",
        "return",       "brace",      "attach-lyric", "memo",  "title-block",
    };
    return AType < std::size(Names) ? Names[AType] : "?";
}

QString Num(double V) {
    return FloatToFixedText(V, 2);
}

QString RectText(const TGPRectF &R) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(Num(R.x()), Num(R.y()), Num(R.width()), Num(R.height()));
}

QString RangeText(const TKtRange &R) {
    return R.IsValid() ? QStringLiteral("%1+%2").arg(R.StartIndex).arg(R.Length) : QStringLiteral("-");
}

// Where a symbol came from: the voice record's text, or the section item it names.
QString Source(const TVek4SimpleBuffer &M, const TVek4Symbol &S) {
    const TrecVek4CalcInfo_SymboABCTextInfo &I = S.CalcInfo.SymbolABCTextInfo;
    const TVek4ABCBuffer &T = M.GetABCBuffer();
    switch (I.aType) {
    case spwabtSectionVoice: {
        const auto &Items = T.Section_Voice.Buffer;
        const int32_t i = I.SectionVoice_BufferIndex();
        if (i < 0 || i >= static_cast<int32_t>(Items.size()) || !Items[size_t(i)])
            return QStringLiteral("voice #%1").arg(i);
        const TKtRange R = Items[size_t(i)]->ABCTextRange;
        return QStringLiteral("voice #%1 @%2 \"%3\"").arg(i).arg(RangeText(R), T.GetABCTextFromRange(R));
    }
    case spwabtSectionLyrics:
        return QStringLiteral("words verse %1 syllable %2")
            .arg(I.SectionLyrics_VerseBufferIndex())
            .arg(I.SectionLyrics_VerseBufferPos);
    case spwabtSectionAttachments:
        return QStringLiteral("attachments #%1").arg(I.SectionAttachments_BufferIndex());
    case spwabtSectionPage:
        return QStringLiteral("page #%1").arg(I.SectionPage_BufferIndex());
    default: {
        const int32_t On = S.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
        return On >= 0 ? QStringLiteral("on basic %1").arg(On) : QStringLiteral("-");
    }
    }
}

void DumpBuffer(QString &Out, const TVek4SimpleBuffer &M, const char *AName, int32_t ACount,
                TVek4Symbol *(TVek4SimpleBuffer::*AGet)(int32_t) const) {
    Out += QStringLiteral("%1: %2\n").arg(QLatin1String(AName)).arg(ACount);
    for (int32_t i = 0; i < ACount; ++i) {
        const TVek4Symbol *S = (M.*AGet)(i);
        if (!S) continue;
        Out += QStringLiteral("  %1 %2 %3 at (%4, %5)")
                   .arg(i)
                   .arg(QLatin1String(KindName(S->SymbolType())), Source(M, *S), Num(S->GetPos().x()),
                        Num(S->GetPos().y()));
        if (S->IsBasicSymbol())
            Out +=
                QStringLiteral(" aw %1%2")
                    .arg(Num(S->GetAWCoef()), S->GetAWCoefIsLocked() ? QStringLiteral(" locked") : QString());
        Out += QLatin1Char('\n');
    }
}

} // namespace

QString SimpleBuffer_Dump(const TVek4SimpleBuffer &M) {
    QString Out;
    DumpBuffer(Out, M, "basic", M.Basic_GetCount(), &TVek4SimpleBuffer::Basic_GetSymbol);
    DumpBuffer(Out, M, "attach", M.Attach_GetCount(), &TVek4SimpleBuffer::Attach_GetSymbol);
    DumpBuffer(Out, M, "page", M.PageBuffer_GetCount(), &TVek4SimpleBuffer::PageBuffer_GetSymbol);
    Out += QStringLiteral("songs: %1\n").arg(M.SectionInfo_GetCount());
    for (const TrecVek4SectionInfoItem &Song : M.SectionInfoArray)
        Out += QStringLiteral("  basic %1\n").arg(RangeText(Song.BasicIndexRange));
    Out += QStringLiteral("measures: %1\n").arg(M.Measure_GetCount());
    for (int32_t m = 0; m < M.Measure_GetCount(); ++m)
        Out +=
            QStringLiteral("  %1 basic %2 sum %3 meter %4 final %5\n")
                .arg(m)
                .arg(RangeText(M.Measure_GetBasicIndexRange(m)))
                .arg(double(M.Measure_GetDVSum(m)))
                .arg(M.Measure_GetMeter(m).ToABCString(false), M.Measure_GetFinalMeter(m).ToABCString(false));
    Out += QStringLiteral("arcs: %1\n").arg(M.ArcInfoArray.size());
    for (const TrecVek4ArcInfoItem &A : M.ArcInfoArray)
        Out += QStringLiteral("  basic %1 depth %2/%3 tuplet %4:%5%6\n")
                   .arg(RangeText(A.BasicIndexRange))
                   .arg(A.Depth_Start)
                   .arg(A.Depth_End)
                   .arg(A.ABCInfo.TupletNumber)
                   .arg(A.ABCInfo.Duration)
                   .arg(A.bTie ? QStringLiteral(" tie") : QString());
    Out += QStringLiteral("accompaniment ranges: %1\n").arg(M.AccompMarkerRangeArray.size());
    for (const TKtRange &R : M.AccompMarkerRangeArray)
        Out += QStringLiteral("  basic %1\n").arg(RangeText(R));
    Out += QStringLiteral("lines: %1\n").arg(M.LineInfoArray.size());
    for (size_t i = 0; i < M.LineInfoArray.size(); ++i) {
        const TrecVek4LineInfoItem &L = M.LineInfoArray[i];
        Out += QStringLiteral("  %1 measures %2 basic %3%4 baseline %5 zoom %6 bounds %7\n")
                   .arg(i)
                   .arg(RangeText(L.MeasureIndexRange), RangeText(L.BasicIndexRange),
                        L.bWithReturn ? QStringLiteral(" return") : QString(), Num(L.BaselineY),
                        Num(L.ZoomFactor), RectText(L.Bounds.Layout));
    }
    Out += QStringLiteral("pages: %1\n").arg(M.PageRangeArray.size());
    for (size_t p = 0; p < M.PageRangeArray.size(); ++p)
        Out += QStringLiteral("  %1 lines %2\n").arg(p).arg(RangeText(M.PageRangeArray[p]));
    Out += QStringLiteral("first line top min: %1 mm, title block: %2\n")
               .arg(double(M.FirstLineTop_Min))
               .arg(M.bWithTitleBlock ? QStringLiteral("yes") : QStringLiteral("no"));
    return Out;
}
