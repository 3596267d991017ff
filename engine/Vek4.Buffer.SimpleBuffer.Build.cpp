// The build steps that turn the title, words, attachments and page sections into symbols.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.TitleBlock.Layout.h"

#include <limits>

void TVek4SimpleBuffer::CreateTitleBlock() {
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    const TrecVek4DocOptions &Options = DocOptions();

    TVek4TitleBlockPathes Paths;
    TVek4TitleBlockItemRects Rects{};
    TitleBlockBounds = TGPRectF();
    TitleBlock_CreatePathes(Options.GetLayoutRectForTitleBlock(), FABCBuffer->Section_Title.Buffer,
                            TitleBlockBounds, Paths, false, Rects);
    // One rectangle per title item, in item order: a hit test answers the item by its index.
    TitleItemsBoundsArray.assign(Rects.begin(), Rects.end());
    TitleBlockPathes.reserve(Paths.size());
    for (const auto &Line : Paths) {
        std::vector<QPainterPath> &Group = TitleBlockPathes.emplace_back();
        for (const TKtPathPtr &P : Line)
            if (P) Group.push_back(P->ToQPainterPath());
    }
    constexpr float Eps = std::numeric_limits<float>::epsilon();
    bWithTitleBlock = TitleBlockBounds.width() > Eps && TitleBlockBounds.height() > Eps;

    const float MarginTop = Options.Param_Paper.MarginTop;
    const float F = Options.TitleBlock_HeightForLayout;
    float E = 0;
    float G = 0;
    if (F != 0) {
        // A fixed title height reserves its room even when the title is empty.
        E = F;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    } else if (bWithTitleBlock) {
        E = static_cast<float>(TitleBlockBounds.bottom()) - MarginTop;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    }
    FirstLineTop_Min = MarginTop + E + G;
}
