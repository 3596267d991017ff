#pragma once
// The drawn choosers of the score view: a pop-up of our own that shows a grid of items, each a small
// temporary-voice preview with its key in brackets (and for durations the name), and takes a click or the
// item's key. Two are made from it: the duration chooser (TVekPopmenu_SetDuration, every duration for the
// note at the caret) and the beat-group chooser of the main window (each rhythm pattern that fits the
// notes before the caret). Both are drawn once, when made: showing and repainting only copy the picture.

#include "Vek4.Basic.Common.h"
#include "Vek4.DVGroup.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

// The key of item AIndex: none below 0; a blank for the space index; "1" .. "9" for 0 .. 8 and the
// letters from "A" for 9 .. 34 (the code is the index + 56), so that with the space index 10 the letter
// "B" never comes up; none after 34. The beat-group chooser passes the space index 0.
QString DurationMenu_GetShortcutText(int32_t AIndex, int32_t ASpaceIndex);
// The same for the caption drawn in the item: "空格" for the space index.
QString DurationMenu_GetShortcutCaption(int32_t AIndex, int32_t ASpaceIndex);

struct TrecVekPopupChooserItem {
    int32_t Tag = 0;
    // The key that chooses the item: a character, or a blank for Space; empty for none.
    QString HotKey;
    // Drawn as "(%s)" at the item's left.
    QString KeyCaption;
    // The score text drawn as a temporary voice 35 pixels from the item's left.
    QString PreviewText;
    // Drawn at NameX from the item's left; empty for none.
    QString Name;
    int32_t NameX = 0;
    QSize Size;
    // The item starts a new column.
    bool bColumnBreak = false;
};

class TVekPopupChooser : public QWidget {
public:
    // AOnChoose receives the tag of the item chosen; the chooser closes first.
    TVekPopupChooser(QWidget *AParent, std::vector<TrecVekPopupChooserItem> AItems,
                     std::function<void(int32_t ATag)> AOnChoose);

    const std::vector<TrecVekPopupChooserItem> &Items() const { return FItems; }
    // The item's rectangle in the chooser; columns are as wide as their widest item.
    QRect ItemRect(size_t AIndex) const;
    // The column the item stands in, from 0.
    int32_t ItemColumn(size_t AIndex) const;
    // The index of the item under the point; -1 for none.
    int32_t ItemAt(QPoint APoint) const;
    // The index of the item that the key text chooses (a blank for Space); -1 for none.
    int32_t ItemOfKey(const QString &AKeyText) const;
    // Closes and hands the item's tag on; an index outside the items only closes.
    void ChooseItem(int32_t AIndex);
    // Grey text written into a rectangle of the chooser after the items, at a font height in pixels.
    void SetNote(const QString &AText, QRect ARect, int32_t AFontPixelHeight);
    // The chooser as it shows (drawn again only after SetNote).
    const QImage &Picture() const { return FPicture; }
    // Opens at a point of the screen.
    void PopupAt(QPoint AScreenPos);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    std::vector<TrecVekPopupChooserItem> FItems;
    std::function<void(int32_t)> FOnChoose;
    std::vector<QRect> FRects;
    std::vector<int32_t> FColumns;
    QString FNote;
    QRect FNoteRect;
    int32_t FNoteFontPixelHeight = 20;
    QImage FPicture;
    void Layout();
    void Draw();
};

// The items of the beat-group chooser for the candidate texts: tag i, its key with the space index 0, six
// to a column, 140 x 50, each previewed after the meter prefix of the caret's beat unit.
std::vector<TrecVekPopupChooserItem> DVGroupChooser_Items(const QStringList &ATexts, TVek4UCDV ACaretUnit);
// "6/8{C:0.05,None} " for a dotted-quarter beat, "3/8{C:0.05,None} " for an eighth, else nothing: the
// patterns then read in the beat they were found in.
QString DVGroupChooser_PreviewPrefix(TVek4UCDV ACaretUnit);

// The duration chooser for a note: its 21 durations from sd64th to sd1thPlus4 in four columns (new ones
// at the 7th, 11th and 15th item), each item previewing the note's first pitch with that duration; Space
// is the quarter note. AOnItemClick receives the duration chosen.
class TVekPopmenu_SetDuration : public TVekPopupChooser {
public:
    TVekPopmenu_SetDuration(QWidget *AOwner, const TVek4Pitches &APitches,
                            std::function<bool(TVek4Duration ADuration)> AOnItemClick);
    // The duration of item AIndex; sdNone outside the items.
    static TVek4Duration DurationOfItem(int32_t AIndex);
    // The name shown beside item AIndex.
    static QString DurationName(int32_t AIndex);
    const TVek4Pitches &Pitches() const { return FPitches; }

private:
    TVek4Pitches FPitches;
};
