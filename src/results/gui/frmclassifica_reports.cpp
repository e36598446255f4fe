// The results window's reports: the PDF file and the printed page.
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPointer>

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

QFont printFont(double points, bool bold = false, bool italic = false)
{
    QFont f(ArialFamilies().value(0));
    f.setFamilies(ArialFamilies());
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor levelColour(int indexMatrix, QColor current)
{
    switch (indexMatrix) {
    case 1:
        return QColor(0, 255, 0);
    case 6:
        return QColor(230, 194, 0);
    case 11:
        return QColor(255, 0, 0);
    default:
        return current;
    }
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
        StampaDati(48, 1, 1);
        if (modClavo.CurrentLevel == 2) {
            StampaDati(106, 6, 2);
        } else if (modClavo.CurrentLevel == 3) {
            StampaDati(106, 6, 2);
            StampaDati(164, 11, 3);
        }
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
    print_->x = 15;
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
    c.moveTo(15, 15);
    c.print(ProductName, true);
    c.font = printFont(12);
    StampaRiga();
    c.moveTo(15, 30);
    c.print(Testi[ResultsObtainedBy] + ReportUserName, false);
    c.x = 130;
    c.print(ReportLongDate(QDate::currentDate(), QLocale::system()), false);
    if (!PaintResultsPicture(c.painter(), QStringLiteral("keyboard"),
                             QRectF(c.dots(167), c.dots(9), c.dots(15), c.dots(15))))
        PrintFailed = true;
    if (!c.ok())
        PrintFailed = true;
}

void frmClassifica::StampaDati(int StartV, int IndexMatrix, int Livello)
{
    const int k = (IndexMatrix - 1) / SentencesPerRunLevel;
    if (!print_ || k < 0 || k >= int(summary_.levels.size())) {
        PrintFailed = true;
        return;
    }
    PrintCursor& c = *print_;
    const LevelResult& lv = summary_.levels[std::size_t(k)];
    c.y = StartV;
    c.colour = levelColour(IndexMatrix, c.colour);
    c.font = printFont(14, true);
    c.x = 15;
    c.print(Testi[ResultsLevel] + QString::number(Livello), false);
    c.colour = Qt::black;
    c.font.setPointSizeF(12);
    c.x = 100;
    c.print(Testi[ResultsCategory] + modClavo.LevelName, true);
    c.font.setBold(false);
    StampaRiga();
    c.newLine();
    c.newLine();
    for (const SentenceResult& row : lv.sentences) {
        c.x = 20;
        c.print(Testi[ResultsSentence] + QString::number(row.number) + SpeedUnitText + QString::number(row.perMinute),
                false);
        c.x = 100;
        c.print(Testi[ResultsScore], false);
        c.x = 130 - LarghezzaPunteggio(row.score) - 1;
        c.print(FormatScore(row.score), true);
    }
    c.newLine();
    c.x = 20;
    c.font.setPointSizeF(12);
    c.font.setBold(true);
    c.print(Testi[ResultsAverage] + SpeedUnitText + QString::number(lv.averagePerMinute), false);
    c.x = 100;
    c.print(Testi[ResultsScore], false);
    c.x = 130 - LarghezzaPunteggio(lv.averageScore) - 1;
    c.print(FormatScore(lv.averageScore), true);
    const double pictureTop = IndexMatrix == 1 ? 70 : IndexMatrix == 6 ? 130 : 187;
    if (!PaintJudgementPicture(c.painter(), imgSimboloIcon[std::size_t(lv.symbolIndex)],
                               QRectF(c.dots(164), c.dots(pictureTop), c.dots(14), c.dots(14))))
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
    c.moveTo(15, 220);
    c.newLine();
    c.x = 15;
    c.colour = QColor(0, 0, 255);
    c.print(Testi[ResultsTotalsTitle], true);
    c.font.setBold(false);
    c.font.setItalic(false);
    c.colour = Qt::black;
    StampaRiga();
    c.newLine();
    c.newLine();
    c.x = 20;
    c.font.setBold(true);
    c.font.setPointSizeF(14);
    c.print(Testi[ResultsTotalSpeed] + QLatin1Char(' ') + modClavo.PerMinuteText + QStringLiteral(":  ") +
                QString::number(sum.overallPerMinute),
            false);
    c.x = 100;
    c.print(Testi[ResultsTotalScore] + QLatin1Char(' ') + QString::number(sum.overallScore), true);
    c.font.setPointSizeF(12);
    c.font.setBold(false);
    c.font.setItalic(true);
    c.newLine();
    c.x = 20;
    c.print(Testi[ResultsTotalErrors] + QLatin1Char(' ') + QString::number(sum.totalErrors), true);
    c.x = 20;
    c.print(Testi[ResultsTotalKeystrokes] + QLatin1Char(' ') + QString::number(sum.totalKeystrokes), true);
    c.x = 20;
    c.print(Testi[ResultsErrorRatio] + QLatin1Char(' ') +
                FormatShare(sum.totalErrors, sum.ratioKeystrokes, SystemDecimalPoint()),
            false);
    c.font.setBold(true);
    c.print(QStringLiteral("    (") +
                GiudizioErrori(sum.ratioKeystrokes, sum.totalErrors, modClavo.ExpertMode, VerdictWords) +
                QLatin1Char(')'),
            true);
    c.font.setBold(false);
    if (!PaintJudgementPicture(c.painter(), imgSimboloIcon[std::size_t(sum.overallSymbolIndex)],
                               QRectF(c.dots(164), c.dots(250), c.dots(14), c.dots(14))))
        PrintFailed = true;
    if (c.painter().isActive()) {
        c.painter().setPen(QPen(Qt::black, c.dots(0.25)));
        c.painter().setBrush(Qt::NoBrush);
        c.painter().drawRect(QRectF(c.dots(159), c.dots(245), c.dots(24), c.dots(24)));
    }
    c.font.setPointSizeF(8);
    c.moveTo(15, 276);
    c.print(modClavo.ExerciseFile.isEmpty()
                ? Testi[ResultsFooterBuiltIn]
                : Testi[ResultsFooterFile] + QLatin1Char(' ') + FileNameFromPath(modClavo.ExerciseFile),
            true);
    c.moveTo(140, 276);
    c.print(ProductCredit(Credit), true);
    if (!c.ok())
        PrintFailed = true;
}
