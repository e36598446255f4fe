/*
 * Shows the figures of a finished text exercise as text painted once into a notebook-page image,
 * and writes them to a PDF on request. The constructor builds the controls first and then loads
 * texts, statistics and page from modClavo, because loading sets the captions and paints with the
 * spiral tile that building fetched. An export runs from the button through the shared export
 * steps into a callback that gathers the window's fields into one input record. Closing goes
 * through the base class, which deletes the PDF.
 */
#include "results/gui/frmreportfreetxt.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/controls.h"
#include "common/gui/fonts.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "platform/gui/windowutil.h"
#include "results/gui/notebookpage.h"
#include "results/gui/reportexport.h"
#include "results/gui/resultspictures.h"
#include "results/reportfiles.h"
#include "results/reportpdf.h"
#include "results/resultssummary.h"

namespace {

QPushButton* button(QWidget* parent, int x)
{
    QPushButton* b = HandButton(parent, QRect(x, 9, 105, 36));
    b->setFont(ArialFont(9.75));
    return b;
}

}  // namespace

frmReportFreeTXT::frmReportFreeTXT(QWidget* parent) : ReportPageDialog(QSize(PageWidth, PageHeight), parent)
{
    setWindowTitle(ProductName);
    setFont(ArialFont(9.75));
    buildControls();
    Form_Load();
}

frmReportFreeTXT::~frmReportFreeTXT()
{
    // Needed here although the base destructor makes the same call: by then a virtual call no
    // longer reaches this class's Form_Unload. The base's flag keeps the second call from doing
    // anything.
    UnloadOnce();
}

void frmReportFreeTXT::buildControls()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The bar's border falls just outside the window on the left and right.
    picBar = new QFrame(this);
    // The borders lie at x = -1 and x = 421, while the page's pixels run from 0 to 420.
    picBar->setGeometry(-1, 356, 423, 54);
    picBar->setFrameShape(QFrame::Box);
    picBar->setFrameShadow(QFrame::Plain);
    picBar->setLineWidth(1);
    imgFrecciaReturn = TransparentLabel(picBar, {8, 10, 32, 32});
    cmdChiudi = button(picBar, 48);
    imgPdf = TransparentLabel(picBar, {262, 8, 32, 32});
    imgPdf->setPixmap(ResultsPicture(QStringLiteral("pdf"), QSize(32, 32)));
    cmdCreaPDF = button(picBar, 302);
    // Enter makes the PDF. The close button gives up autoDefault below, since otherwise it would
    // become the default button whenever it took the focus.
    cmdCreaPDF->setDefault(true);
    cmdCreaPDF->setAutoDefault(true);
    cmdChiudi->setAutoDefault(false);
    cmdCreaPDF->setFocus();

    picAngolo = TransparentLabel(this, {373, 312, 46, 46});
    picAngolo->setPixmap(ResultsPicture(QStringLiteral("corner"), QSize(46, 46)));

    // A decorative writing hand.
    Label1 = new PlainLabel(QString(QChar(0x270D)), this);
    Label1->setGeometry(352, 168, 57, 57);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setFont(DesignFont({QStringLiteral("DejaVu Sans")}, 32));

    connect(cmdChiudi, &QPushButton::clicked, this, &frmReportFreeTXT::cmdChiudi_Click);
    connect(cmdCreaPDF, &QPushButton::clicked, this, &frmReportFreeTXT::cmdCreaPDF_Click);
    imgNotes = SpiralTile();
}

void frmReportFreeTXT::Form_Load()
{
    const TextReportTexts t = LoadTextReportTexts(modClavo.UseLanguageFile);
    Testi = t.Testi;
    Notice = t.Notice;
    cmdChiudi->setText(t.cmdChiudiCaption);
    cmdCreaPDF->setText(t.cmdCreaPDFCaption);
    verdicts.VerdictWords = {Testi[TextReportVerdictExcellent], Testi[TextReportVerdictGood],
                             Testi[TextReportVerdictFair], Testi[TextReportVerdictPoor]};
    SetTopmost(this, true);
    SetDialogFrame(this);
    // Must precede MostraReport, which paints its text straight into this image; paintEvent then
    // only copies it to the screen.
    page_ = NotebookPageImage(QSize(PageWidth, PageHeight), imgNotes);
    ReportUserName = modClavo.UserName;
    imgFrecciaReturn->setPixmap(ResultsPicture(QStringLiteral("return442"), QSize(32, 32)));
    if (modClavo.SoundOn)
        PlaySoundResource(SoundResultsWindow);
    // Computed once, so the page and a later PDF show the same times and rates.
    stats = CalcolaStatistiche(modClavo.FreeTextElapsed, modClavo.TotalKeystrokes, modClavo.TotalErrors);
    MostraReport();
    PaintPanelGradient(picBar);
}

// Paints the title and the report lines into page_ and records each text with its top-left corner
// in drawn_. It adds to whatever the image already holds, so a repeated call needs a fresh page_
// first.
void frmReportFreeTXT::MostraReport()
{
    drawn_.clear();
    QPainter p(&page_);
    p.setRenderHint(QPainter::TextAntialiasing);
    auto print = [&](const QFont& font, QColor colour, QPoint at, const QString& text) {
        p.setFont(font);
        p.setPen(colour);
        const QFontMetrics fm(font);
        // drawText expects the baseline, so the ascent is added to the top of the line that
        // callers pass.
        p.drawText(at + QPoint(0, fm.ascent()), text);
        drawn_.append(DrawnText{text, at});
        return at.y() + fm.height();  // where the print leaves the position
    };
    // The title over its light-grey shadow.
    const QFont title = ArialFont(14, true);
    // The shadow goes first, one pixel right and down, because the later print covers the earlier
    // one.
    print(title, QColor(0xE0, 0xE0, 0xE0), QPoint(15, 40), Testi[TextReportTitle]);
    print(title, Qt::black, QPoint(14, 39), Testi[TextReportTitle]);

    const QFont body = ArialFont(12);
    const auto lines = MostraReportLines(Testi, stats, modClavo.TotalKeystrokes, modClavo.TotalErrors,
                                         modClavo.FreeTextWords, SystemDecimalPoint());
    // Each line starts 12 pixels below the bottom of the one before: with a font height of 18 the
    // tops would be 100, 130 and 160.
    int y = 100;
    for (const QString& line : lines)
        y = print(body, Qt::black, QPoint(15, y), line) + 12;
    update();
}

void frmReportFreeTXT::showEvent(QShowEvent* e)
{
    // Centred on its owner when it first shows, placed by the window itself: the window system
    // then shows it where the program knows it to be, and its message boxes open over it.
    if (!placed_) {
        // Later show events, for example after a hide, leave the window where the user put it.
        placed_ = true;
        CentreOnOwner(this);
    }
    ReportPageDialog::showEvent(e);
}

void frmReportFreeTXT::cmdChiudi_Click()
{
    // accept ends in the base class's done, which runs the close-down before the dialog closes.
    accept();
}

void frmReportFreeTXT::cmdCreaPDF_Click()
{
    GeneraPDF();
}

void frmReportFreeTXT::GeneraPDF()
{
    ExportReport(
        this,
        [this] {
            // Counted anew for each export and before CreaPDFTesto, which copies counts into the
            // PDF's input.
            counts = ContaCaratteri(modClavo.PracticeText);
            return CreaPDFTesto();
        },
        [this] { return ReportFailureText(Testi[TextReportPdfFailed], PdfFailure); });
}

bool frmReportFreeTXT::CreaPDFTesto()
{
    // MakePdfReport may replace an empty ReportUserName and sets PdfPath before it calls the
    // lambda, so both are read inside it and not earlier.
    return MakePdfReport(ReportUserName, PdfFailure, [this](QString* error) {
        TextReportPdfInput in;
        in.Testi = Testi;
        in.Notice = Notice;
        in.ReportUserName = ReportUserName;
        in.LevelName = modClavo.LevelName;
        in.ExerciseFile = modClavo.ExerciseFile;
        in.stats = stats;
        in.counts = counts;
        in.TotalKeystrokes = modClavo.TotalKeystrokes;
        in.TotalErrors = modClavo.TotalErrors;
        in.FreeTextWords = modClavo.FreeTextWords;
        in.ExpertMode = modClavo.ExpertMode;
        in.now = QDateTime::currentDateTime();
        in.locale = QLocale::system();
        // The leading :: selects the free function that draws the document; without it the name
        // would find this member function.
        return ::CreaPDFTesto(in, verdicts, PdfPath, error);
    });
}

void frmReportFreeTXT::Form_Unload()
{
    ReportPageDialog::Form_Unload();
    counts = CharacterCounts{};
}
