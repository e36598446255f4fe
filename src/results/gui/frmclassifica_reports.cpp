// The results window's reports: the PDF file and the printed page.
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <algorithm>
#include <iterator>

#include "app/modclavo.h"
#include "common/fileutil.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/programinfo.h"
#include "platform/gui/printer.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/printcursor.h"
#include "results/gui/reportexport.h"
#include "results/gui/resultspictures.h"
#include "results/reportfiles.h"
#include "results/reportpdf.h"
#include "results/verdicts.h"

namespace {

// What the print job holds, after "Tastivia - " in the print system's queue.
const QString PrintJobName = QStringLiteral("Risultati");

// The printed page, in millimetres from the printable area's top-left corner.
constexpr double LeftMargin = 15;         // the header, the headings and the rules
constexpr double RowColumn = 20;          // the sentence, average and total rows
constexpr double ScoreLabelColumn = 100;  // the category, the score labels and the total score
constexpr double ScoreEdge = 130;         // where the scores end
constexpr double DateColumn = 130;
constexpr QRectF HeaderPicture(167, 9, 15, 15);
constexpr double PictureColumn = 164;  // the judgement pictures
constexpr double PictureSize = 14;
// The blocks of the levels, one under the other, and how far below its block's top each level's
// picture stands.
constexpr double FirstLevelTop = 48;
constexpr double LevelPitch = 58;
constexpr double LevelPictureDrops[] = {22, 24, 23};
constexpr double TotalsTop = 220;
constexpr double TotalsPictureTop = 250;
constexpr double TotalsFrameGap = 5;  // between the totals' picture and its frame
// The right edge of the page's content: the totals' frame's.
constexpr double ContentRight = PictureColumn + PictureSize + TotalsFrameGap;
constexpr double FooterTop = 276;
constexpr double FooterGap = 4;          // at least between the footer's two texts
constexpr double ShortestNameRoom = 25;  // the least room a shortened file name keeps

QFont printFont(double points, bool bold = false, bool italic = false)
{
    QFont f(ArialFamilies().value(0));
    f.setFamilies(ArialFamilies());
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor levelColour(int level)
{
    switch (level) {
    case 1:
        return QColor(0, 255, 0);
    case 2:
        return QColor(230, 194, 0);
    default:
        return QColor(255, 0, 0);
    }
}

double levelTop(int level)
{
    return FirstLevelTop + (level - 1) * LevelPitch;
}

// The footer: what the exercise used (lead, then the file's name), and the credit, which ends at
// the content's right edge, inside any printer's printable area. A name that would reach the credit
// is cut short in its middle with an ellipsis; where not even a short part of it would fit, or the
// lead alone reaches the credit, the credit takes the next line.
void printFooter(PrintCursor& c, const QString& lead, const QString& fileName, const QString& credit)
{
    const double creditLeft = ContentRight - c.width(credit);
    const double nameLeft = LeftMargin + c.width(lead);
    const bool sameLine = fileName.isEmpty()
                              ? nameLeft + FooterGap <= creditLeft
                              : nameLeft + std::min(c.width(fileName), ShortestNameRoom) + FooterGap <= creditLeft;
    const double nameRoom = (sameLine ? creditLeft - FooterGap : ContentRight) - nameLeft;
    c.moveTo(LeftMargin, FooterTop);
    c.print(lead + c.elided(fileName, nameRoom), true);
    c.moveTo(creditLeft, sameLine ? FooterTop : c.y);
    c.print(credit, true);
}

// Millimetres to the painter's device units.
QRectF dots(const PrintCursor& c, const QRectF& mm)
{
    return QRectF(c.dots(mm.x()), c.dots(mm.y()), c.dots(mm.width()), c.dots(mm.height()));
}

}  // namespace

// ---- PDF ----

void frmClassifica::GeneraPDF()
{
    ExportReport(
        this, [this] { return CreaPDF(); }, [this] { return ReportFailureText(Testi[ResultsPdfFailed], PdfFailure); });
}

bool frmClassifica::CreaPDF()
{
    return MakePdfReport(ReportUserName, PdfFailure, [this](QString* error) {
        ResultsPdfInput in =
            ResultsPdfInputFrom(modClavo, Testi, ReportUserName, QDateTime::currentDateTime(), QLocale::system());
        in.Credit = Credit;
        return ::CreaPDF(in, PdfPath, error);
    });
}

// ---- Printing ----

void frmClassifica::ConfermaStampa()
{
    QPointer<frmClassifica> self(this);
    const auto answer = ShowMessage(this, QMessageBox::Question, ProductName, Testi[ResultsPrintQuestion],
                                    QMessageBox::Yes | QMessageBox::No);
    if (!self || answer == QMessageBox::No)
        return;
    PrintFailed = false;
    StampaRisultati();
}

void frmClassifica::StampaRisultati()
{
    QPointer<frmClassifica> self(this);
    std::unique_ptr<QPrinter> printer = MakePrinter(PrintJobName);
    QPainter painter;
    const bool begun = printer && IsRealPrinter(*printer) && painter.begin(printer.get());
    if (begun) {
        PrintCursor cursor(painter, printer->resolution() / 25.4);
        print_ = &cursor;
        StampaIntestazione();
        for (int level = 1; level <= summary_.levelsShown; ++level)
            StampaDati(level);
        Stampatotali();
        print_ = nullptr;
    } else {
        PrintFailed = true;
    }

    bool sent = false;
    if (!PrintFailed) {
        sent = EndPrintJob(painter, *printer);
    } else if (begun) {
        printer->abort();
        painter.end();
    }
    if (!self)
        return;
    if (sent)
        ShowMessage(this, QMessageBox::Information, ProductName, Testi[ResultsPrintSent], QMessageBox::Ok);
    else
        ShowMessage(this, QMessageBox::Critical, ProductName, Testi[ResultsPrintFailed], QMessageBox::Ok);
}

void frmClassifica::StampaRiga()
{
    if (!print_)
        return;
    print_->x = LeftMargin;
    for (int i = 0; i < 10; ++i)
        print_->print(QString(12, QLatin1Char('-')), false);
}

void frmClassifica::StampaIntestazione()
{
    if (!print_) {
        PrintFailed = true;
        return;
    }
    PrintCursor& c = *print_;
    c.colour = Qt::black;
    c.font = printFont(20, true, true);
    c.moveTo(LeftMargin, 15);
    c.print(ProductName, true);
    c.font = printFont(12);
    StampaRiga();
    c.moveTo(LeftMargin, 30);
    c.print(Testi[ResultsObtainedBy] + ReportUserName, false);
    c.x = DateColumn;
    c.print(ReportLongDate(QDate::currentDate(), QLocale::system()), false);
    if (!PaintResultsPicture(c.painter(), QStringLiteral("keyboard"), dots(c, HeaderPicture)))
        PrintFailed = true;
    if (!c.ok())
        PrintFailed = true;
}

void frmClassifica::StampaDati(int Livello)
{
    const int k = Livello - 1;
    if (!print_ || k < 0 || k >= int(summary_.levels.size()) || k >= int(std::size(LevelPictureDrops))) {
        PrintFailed = true;
        return;
    }
    PrintCursor& c = *print_;
    const LevelResult& lv = summary_.levels[std::size_t(k)];
    // A row's text, its score label and its score ending one millimetre before the edge.
    const auto row = [&](const QString& text, int score) {
        c.x = RowColumn;
        c.print(text, false);
        c.x = ScoreLabelColumn;
        c.print(Testi[ResultsScore], false);
        c.x = ScoreEdge - LarghezzaPunteggio(score) - 1;
        c.print(FormatScore(score), true);
    };
    c.moveTo(LeftMargin, levelTop(Livello));
    c.colour = levelColour(Livello);
    c.font = printFont(14, true);
    c.x = LeftMargin;
    c.print(Testi[ResultsLevel] + QString::number(Livello), false);
    c.colour = Qt::black;
    c.font.setPointSizeF(12);
    c.x = ScoreLabelColumn;
    c.print(Testi[ResultsCategory] + modClavo.LevelName, true);
    c.font.setBold(false);
    StampaRiga();
    c.newLine();
    c.newLine();
    for (const SentenceResult& sentence : lv.sentences)
        row(Testi[ResultsSentence] + QString::number(sentence.number) + SpeedUnitText +
                QString::number(sentence.perMinute),
            sentence.score);
    c.newLine();
    c.font.setPointSizeF(12);
    c.font.setBold(true);
    row(Testi[ResultsAverage] + SpeedUnitText + QString::number(lv.averagePerMinute), lv.averageScore);
    const QRectF picture(PictureColumn, levelTop(Livello) + LevelPictureDrops[k], PictureSize, PictureSize);
    if (!PaintJudgementPicture(c.painter(), imgSimboloIcon[std::size_t(lv.symbolIndex)], dots(c, picture)))
        PrintFailed = true;
    if (!c.ok())
        PrintFailed = true;
}

void frmClassifica::Stampatotali()
{
    if (!print_) {
        PrintFailed = true;
        return;
    }
    PrintCursor& c = *print_;
    const ResultsSummary& sum = summary_;
    c.font = printFont(12, true, true);
    c.moveTo(LeftMargin, TotalsTop);
    c.newLine();
    c.x = LeftMargin;
    c.colour = QColor(0, 0, 255);
    c.print(Testi[ResultsTotalsTitle], true);
    c.font.setBold(false);
    c.font.setItalic(false);
    c.colour = Qt::black;
    StampaRiga();
    c.newLine();
    c.newLine();
    c.x = RowColumn;
    c.font.setBold(true);
    c.font.setPointSizeF(14);
    c.print(Testi[ResultsTotalSpeed] + QLatin1Char(' ') + modClavo.PerMinuteText + QStringLiteral(":  ") +
                QString::number(sum.overallPerMinute),
            false);
    c.x = ScoreLabelColumn;
    c.print(Testi[ResultsTotalScore] + QLatin1Char(' ') + QString::number(sum.overallScore), true);
    c.font.setPointSizeF(12);
    c.font.setBold(false);
    c.font.setItalic(true);
    c.newLine();
    c.x = RowColumn;
    c.print(Testi[ResultsTotalErrors] + QLatin1Char(' ') + QString::number(sum.totalErrors), true);
    c.x = RowColumn;
    c.print(Testi[ResultsTotalKeystrokes] + QLatin1Char(' ') + QString::number(sum.totalKeystrokes), true);
    c.x = RowColumn;
    c.print(Testi[ResultsErrorRatio] + QLatin1Char(' ') +
                FormatShare(sum.totalErrors, sum.ratioKeystrokes, SystemDecimalPoint()),
            false);
    c.font.setBold(true);
    c.print(QStringLiteral("    (") +
                GiudizioErrori(sum.ratioKeystrokes, sum.totalErrors, modClavo.ExpertMode, VerdictWords) +
                QLatin1Char(')'),
            true);
    c.font.setBold(false);
    const QRectF picture(PictureColumn, TotalsPictureTop, PictureSize, PictureSize);
    if (!PaintJudgementPicture(c.painter(), imgSimboloIcon[std::size_t(sum.overallSymbolIndex)], dots(c, picture)))
        PrintFailed = true;
    if (c.painter().isActive()) {
        c.painter().setPen(QPen(Qt::black, c.dots(0.25)));
        c.painter().setBrush(Qt::NoBrush);
        const double gap = TotalsFrameGap;
        c.painter().drawRect(dots(c, picture.adjusted(-gap, -gap, gap, gap)));
    }
    c.font.setPointSizeF(8);
    if (modClavo.ExerciseFile.isEmpty())
        printFooter(c, Testi[ResultsFooterBuiltIn], {}, ProductCredit(Credit));
    else
        printFooter(c, Testi[ResultsFooterFile] + QLatin1Char(' '), FileNameFromPath(modClavo.ExerciseFile),
                    ProductCredit(Credit));
    if (!c.ok())
        PrintFailed = true;
}
