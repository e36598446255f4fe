#pragma once
// A printer stand-in that prints into a PDF file the test reads back, and the words of such a file
// with their boxes on the page.

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/gui/printer.h"
#include "support/testutil.h"

namespace testutil {

// Every printer made from now on writes the PDF file `file`; with wholePage the printable area is
// the whole page, else the printer's own margins stay.
inline void printToPdf(const QString& file, bool wholePage = true)
{
    PrinterStandIn() = [file, wholePage] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        if (wholePage)
            p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return p;
    };
}

// One word of a PDF page as pdftotext finds it, its box in points from the page's top-left corner.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of the PDF file, page by page; empty when pdftotext fails.
inline QList<PdfWord> PdfWords(const QString& file)
{
    const ToolResult r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                               QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QList<PdfWord> words;
    if (r.exitCode != 0)
        return words;
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = item.globalMatch(r.out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({page, QRectF(topLeft, bottomRight), m.captured(5)});
    }
    return words;
}

// The pairs of words on one page whose boxes overlap by more than `slack` points each way (the
// boxes of two lines set close may touch), one "first | second (width x height pt)" each.
inline QStringList OverlappingWords(const QList<PdfWord>& words, double slack = 0.5)
{
    QStringList pairs;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > slack && both.height() > slack)
                pairs << words[i].text + QStringLiteral(" | ") + words[j].text +
                             QStringLiteral(" (%1 x %2 pt)").arg(both.width(), 0, 'f', 1).arg(both.height(), 0, 'f', 1);
        }
    }
    return pairs;
}

}  // namespace testutil
