#pragma once
// The shell's information windows: the document statistics "文档统计", the contact window "联系官方",
// the quick-start window "快速入门", and two diagnostic views (the profiling timer's report and the caret
// state). The texts are made by free functions, so that they are tested without a window.

#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.SimpleBuffer.Records.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLineEdit;
class QTabWidget;

// The 31 lines of the statistics window, in its order, each with its counter.
QStringList DocInfo_Lines(const TVek4DocInfo &AInfo);
// The report window's lines: the two cache sizes of the music font, then the report.
QStringList FineTimerResults_Lines(const QStringList &AReport, int32_t ATextPathCount,
                                   int32_t ACoreCharPathCount);
// "CaretStart=%d,%s,CaretEnd=%d,%s" CR LF "Basic=%d,Attach=%d,Page=%d".
QString CursorInfo_Text(const TrecVek4Selection &ASelection, const TrecVek4Highlight &AHighlight);

// A read-only text in a window with the caption; Enter closes it with OK.
class TVek4FormTextInfo : public QDialog {
public:
    TVek4FormTextInfo(const QString &ACaption, const QString &AText, QWidget *AParent);
};

// Five labelled addresses, each with "复制网址" and "访问网址", and a remark.
class TVek4FormContact : public QDialog {
public:
    explicit TVek4FormContact(QWidget *AParent);
    QLineEdit *Fields[5] = {};
};

// The picture guide; modeless. Closing frees it.
class TFormVek4QuickStart : public QDialog {
public:
    explicit TFormVek4QuickStart(QWidget *AParent);
    QTabWidget *PageControl = nullptr;

protected:
    void hideEvent(QHideEvent *AEvent) override;
};

void ShowDialog_Contact(QWidget *AParent);
bool QuickStart_IsShowing();
void QuickStart_ShowWindow(QWidget *AParent);
void QuickStart_FreeWindow();
