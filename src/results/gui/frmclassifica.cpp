/*
 * Builds the results window, takes its numbers from modClavo through one summary, and draws the
 * level rows into an image instead of into widgets. The constructor creates the controls first,
 * then Form_Load fills them: texts, message, page background, judgement pictures, and last the
 * level blocks, which need all of these. The block methods share a small drawing state (font_,
 * currentYMm_ and the two score columns), so the font and the height must be set before a text is
 * printed or measured. Positions on the page are in millimetres and become pixels only when drawn.
 * The buttons either store an answer and close the window or start a report.
 */
#include "results/gui/frmclassifica.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/controls.h"
#include "common/gui/fonts.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"
#include "platform/gui/windowutil.h"
#include "results/gui/notebookpage.h"
#include "results/gui/resultspictures.h"
#include "results/verdicts.h"

namespace {

// Pixels per millimetre at 96 dots per inch, about 3.78: the row edge at 8 mm falls near pixel 30.
constexpr double PxPerMm = 96.0 / 25.4;
// The level rows, in millimetres: speeds from the left, the score label and the edge the scores
// are right-aligned on (both further right when a language needs the room), and the least room
// between two texts of a row.
constexpr double RowLeftMm = 8;
constexpr int ScoreLabelMm = 72;
constexpr int ScoreEdgeMm = 98;
constexpr double RowGapMm = 2;

}  // namespace

// buildControls has to come first, since Form_Load writes into the controls through their
// pointers.
frmClassifica::frmClassifica(QWidget* parent) : ReportPageDialog(QSize(PageWidth, PageHeight), parent)
{
    setWindowTitle(ProductName);
    buildControls();
    Form_Load();

    // Centred on the screen.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen the window keeps the position it has.
    if (screen) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(PageWidth / 2, PageHeight / 2));
    }
}

void frmClassifica::buildControls()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The level colour bars lie behind the level titles.
    const int barTops[sentencefile::LevelCount] = {34, 162, 296};
    const int titleTops[sentencefile::LevelCount] = {36, 165, 298};
    const int pictureTops[sentencefile::LevelCount] = {90, 224, 352};
    // Qt stacks later siblings above earlier ones, so the bars must be created before the titles
    // that overlap them.
    for (int k = 0; k < sentencefile::LevelCount; ++k) {
        imgGrad[std::size_t(k)] = TransparentLabel(this, {26, barTops[k], 470, 20});
        imgGrad[std::size_t(k)]->setScaledContents(true);
    }
    for (int k = 0; k < sentencefile::LevelCount; ++k) {
        QLabel* t = new PlainLabel(this);
        t->setGeometry(0, titleTops[k], 510, 20);
        t->setAlignment(Qt::AlignCenter);
        t->setAttribute(Qt::WA_TranslucentBackground);
        t->setFont(ArialFont(9.75, true));
        lbllivelli[std::size_t(k)] = t;
        imgRisultato[std::size_t(k)] = TransparentLabel(this, {430, pictureTops[k], 32, 32});
    }
    // Only level 1 starts visible; MostraRisultati shows the others once their level has been
    // reached.
    lbllivelli[1]->hide();
    lbllivelli[2]->hide();
    imgGrad[1]->hide();
    imgGrad[2]->hide();

    lblShowMess = new PlainLabel(this);
    lblShowMess->setGeometry(12, 440, 470, 70);
    lblShowMess->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblShowMess->setWordWrap(true);
    lblShowMess->setAttribute(Qt::WA_TranslucentBackground);
    lblShowMess->setFont(ArialFont(9.75));
    SetTextColour(lblShowMess, QColor(0, 0, 255));

    // A decorative ornament.
    Label7 = new PlainLabel(QString(QChar(0x2766)), this);
    Label7->setGeometry(8, 448, 48, 49);
    Label7->setAttribute(Qt::WA_TranslucentBackground);
    Label7->setFont(DesignFont({QStringLiteral("DejaVu Sans")}, 36));
    SetTextColour(Label7, Qt::black);

    picAngolo = TransparentLabel(this, {477, 469, 46, 46});
    picAngolo->setPixmap(ResultsPicture(QStringLiteral("corner"), QSize(46, 46)));

    // The bar ends at 512 + 60 = 572, the page height, and its controls are placed relative to it.
    picBar = new QWidget(this);
    picBar->setGeometry(-1, 512, 530, 60);
    imgFrecciaReturn = TransparentLabel(picBar, {5, 12, 32, 32});
    cmdRisp[0] = HandButton(picBar, {42, 14, 82, 30});
    Image2 = TransparentLabel(picBar, {138, 12, 32, 32});
    Image2->setPixmap(ResultsPicture(QStringLiteral("exit"), QSize(32, 32)));
    cmdRisp[1] = HandButton(picBar, {174, 14, 82, 30});
    imgPdf = TransparentLabel(picBar, {268, 10, 32, 32});
    imgPdf->setPixmap(ResultsPicture(QStringLiteral("pdf"), QSize(32, 32)));
    cmdPDF = HandButton(picBar, {306, 14, 80, 30});
    Image1 = TransparentLabel(picBar, {402, 14, 32, 32});
    Image1->setPixmap(ResultsPicture(QStringLiteral("printer"), QSize(32, 32)));
    cmdPrint = HandButton(picBar, {436, 14, 80, 30});
    for (QPushButton* b : {cmdRisp[0], cmdRisp[1], cmdPDF, cmdPrint})
        b->setFont(ArialFont(9));
    // As the default button, this one answers 0 when Enter is pressed.
    cmdRisp[0]->setDefault(true);
    cmdRisp[0]->setFocus();

    connect(cmdRisp[0], &QPushButton::clicked, this, [this] { cmdRisp_Click(0); });
    connect(cmdRisp[1], &QPushButton::clicked, this, [this] { cmdRisp_Click(1); });
    connect(cmdPDF, &QPushButton::clicked, this, &frmClassifica::cmdPDF_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmClassifica::cmdPrint_Click);

    imgNotes = SpiralTile();
    imgTastiera = ResultsPicture(QStringLiteral("keyboard"), QSize(32, 32));
}

// The order matters: LoadTexts fills Testi before the words and the message are taken from it, and
// page_ and the pictures must exist before MostraRisultati draws.
void frmClassifica::Form_Load()
{
    modClavo.ResultsAnswer = -1;
    LoadTexts();
    VerdictWords = {Testi[ResultsVerdictExcellent], Testi[ResultsVerdictGood], Testi[ResultsVerdictFair],
                    Testi[ResultsVerdictPoor]};
    SpeedUnitText = QLatin1Char(' ') + Testi[ResultsPerMinute] + QStringLiteral(" = ");
    SetTopmost(this, true);
    // MostraLivello adds to both sums, so they start from zero here.
    AverageSpeedSum = 0;
    AverageScoreSum = 0;
    SetDialogFrame(this);
    MostraMessaggio();

    // The inner block ends this painter before printAt opens its own, because an image takes one
    // active painter at a time.
    page_ = NotebookPageImage(QSize(PageWidth, PageHeight), imgNotes);
    {
        // The rule above the message.
        QPainter p(&page_);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(28, 428, 495, 428);
    }

    cmdPrint->setEnabled(IsPrinterAvailable());
    CaricaSimboli();
    for (int k = 0; k < sentencefile::LevelCount; ++k)
        imgGrad[std::size_t(k)]->setPixmap(QPixmap::fromImage(LevelBarImage(k + 1)));
    ReportUserName = modClavo.UserName;
    MostraRisultati();
    imgFrecciaReturn->setPixmap(ResultsPicture(QStringLiteral("return442"), QSize(32, 32)));
    if (modClavo.SoundOn)
        PlaySoundResource(SoundResultsWindow);
    PaintPanelGradient(picBar);
}

void frmClassifica::LoadTexts()
{
    const ResultsTexts t = LoadResultsTexts(modClavo.UseLanguageFile, modClavo.LevelName);
    Testi = t.Testi;
    Credit = t.Credit;
    for (int k = 0; k < sentencefile::LevelCount; ++k)
        lbllivelli[std::size_t(k)]->setText(t.lbllivelli[std::size_t(k)]);
    cmdRisp[0]->setText(t.cmdRisp0Caption);
    cmdRisp[0]->setToolTip(t.cmdRisp0ToolTip);
    cmdRisp[1]->setText(t.cmdRisp1Caption);
    cmdRisp[1]->setToolTip(t.cmdRisp1ToolTip);
    cmdPrint->setText(t.cmdPrintCaption);
    cmdPrint->setToolTip(t.cmdPrintToolTip);
    cmdPDF->setText(t.cmdPDFCaption);
    cmdPDF->setToolTip(t.cmdPDFToolTip);
}

// Reason 1 names the finished level and reason 2 closes the run; with another reason the message
// stays empty.
void frmClassifica::MostraMessaggio()
{
    const QString crlf = QStringLiteral("\r\n");
    QString caption;
    if (modClavo.ResultsReason == 1)
        caption = Testi[ResultsLevelDone] + QLatin1Char(' ') + QString::number(modClavo.CurrentLevel) +
                  QLatin1Char('.') + crlf + crlf + Testi[ResultsLevelContinue] + crlf + Testi[ResultsLevelQuit];
    else if (modClavo.ResultsReason == 2)
        caption = Testi[ResultsRunDone] + crlf + crlf + Testi[ResultsRunContinue] + crlf + Testi[ResultsRunQuit];
    lblShowMess->setText(QString(caption).replace(crlf, QStringLiteral("\n")));
}

// Category 1 uses icon set 1, every other category set 0. Picture and icon number are kept at the
// same index, so one symbolIndex finds both; the printed report draws from the number.
void frmClassifica::CaricaSimboli()
{
    for (int i = 0; i < JudgementIconsPerSet; ++i) {
        const int icon = JudgementIcon(modClavo.LevelCategory == 1 ? 1 : 0, i);
        imgSimboloIcon[std::size_t(i)] = icon;
        imgSimbolo[std::size_t(i)] = JudgementPicture(icon);
    }
}

// Level 1 is always drawn, 2 and 3 only when CurrentLevel says so. The score columns must be
// placed before the first row, which reads them.
void frmClassifica::MostraRisultati()
{
    summary_ = SummariseResults(modClavo);
    drawn_.clear();
    PlaceScoreColumn();
    MostraLivello(16, 1);
    if (modClavo.CurrentLevel == 2) {
        MostraLivello(50, 6);
        lbllivelli[1]->show();
        imgGrad[1]->show();
    } else if (modClavo.CurrentLevel == 3) {
        lbllivelli[1]->show();
        imgGrad[1]->show();
        lbllivelli[2]->show();
        imgGrad[2]->show();
        MostraLivello(50, 6);
        MostraLivello(85, 11);
    }
}

// Columns move right only when the texts need it. A widest row of 260 px is about 68.8 mm, so the
// label goes to 8 + 68.8 + 2 = 78.8 mm; one of 220 px would need 68.2 and leaves it at 72. The
// edge keeps at least 26 mm from the label.
void frmClassifica::PlaceScoreColumn()
{
    // The widest speed row as drawn, the bold average row included, at the fastest speed; then
    // the bold score label and the widest score.
    const QString fastest = QString::number(FastestPerMinute);
    // These must stay the fonts MostraLivello draws with, or the measured widths no longer fit the
    // rows.
    const QFontMetricsF regular(ArialFont(10));
    const QFontMetricsF bold(ArialFont(10, true));
    const double widest =
        std::max(regular.horizontalAdvance(Testi[ResultsSentence] + QString::number(SentencesPerRunLevel) +
                                           SpeedUnitText + fastest),
                 bold.horizontalAdvance(Testi[ResultsAverage] + SpeedUnitText + fastest));
    scoreLabelMm_ = std::max(double(ScoreLabelMm), RowLeftMm + widest / PxPerMm + RowGapMm);
    const double scoreRoom =
        (bold.horizontalAdvance(Testi[ResultsScore]) + bold.horizontalAdvance(FormatScore(100))) / PxPerMm;
    scoreEdgeMm_ = scoreLabelMm_ + std::max(double(ScoreEdgeMm - ScoreLabelMm), scoreRoom + RowGapMm);
}

// Measures in font_, so set the font, bold included, before calling. The leading :: picks the free
// function, which this member would otherwise hide.
int frmClassifica::LarghezzaPunteggio(int score) const
{
    const QFontMetricsF fm(font_);
    return ::LarghezzaPunteggio(score, [&](const QString& text) { return fm.horizontalAdvance(text) / PxPerMm; });
}

// drawText expects the baseline, so the ascent is added to make currentYMm_ the top of the line.
// The height is left unchanged, which lets several texts share a row until newLine.
void frmClassifica::printAt(double xMm, const QString& text)
{
    QPainter p(&page_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(Qt::black);
    const QFontMetricsF fm(font_);
    p.drawText(QPointF(xMm * PxPerMm, currentYMm_ * PxPerMm + fm.ascent()), text);
    drawn_.append(DrawnText{text, QPointF(xMm, currentYMm_), font_.bold()});
}

void frmClassifica::newLine()
{
    currentYMm_ += QFontMetricsF(font_).height() / PxPerMm;
}

void frmClassifica::MostraLivello(int topMm, int firstSentence)
{
    // The callers pass 1, 6 and 11; at five sentences a level these give blocks 0, 1 and 2. A
    // block the summary does not hold is skipped.
    const int k = (firstSentence - 1) / SentencesPerRunLevel;
    if (k < 0 || k >= int(summary_.levels.size()))
        return;
    const LevelResult& lv = summary_.levels[std::size_t(k)];

    // Set anew for each block, since the previous one left the font bold.
    font_ = ArialFont(10);
    currentYMm_ = topMm;
    for (const SentenceResult& row : lv.sentences) {
        printAt(RowLeftMm,
                Testi[ResultsSentence] + QString::number(row.number) + SpeedUnitText + QString::number(row.perMinute));
        printAt(scoreLabelMm_, Testi[ResultsScore]);
        // Right-aligned by starting one text width before the edge: a score 10 mm wide with the
        // edge at 98 starts at 88.
        printAt(scoreEdgeMm_ - LarghezzaPunteggio(row.score), FormatScore(row.score));
        newLine();
    }
    currentYMm_ += 1;
    // Bold is switched on before the average row so that its score is measured in the font it is
    // drawn in.
    font_.setBold(true);
    printAt(RowLeftMm, Testi[ResultsAverage] + SpeedUnitText + QString::number(lv.averagePerMinute));
    AverageSpeedSum += lv.averageSpeed;
    printAt(scoreLabelMm_, Testi[ResultsScore]);
    AverageScoreSum += lv.averageScore;
    printAt(scoreEdgeMm_ - LarghezzaPunteggio(lv.averageScore), FormatScore(lv.averageScore));
    newLine();

    imgRisultato[std::size_t(k)]->setPixmap(imgSimbolo[std::size_t(lv.symbolIndex)]);
    resultIcon_[std::size_t(k)] = imgSimboloIcon[std::size_t(lv.symbolIndex)];
    // Painting into page_ does not refresh the window by itself.
    update();
}

void frmClassifica::cmdRisp_Click(int index)
{
    // Stored before accept(), so the answer is in place when the dialog closes.
    modClavo.ResultsAnswer = index;
    accept();
}

// Leaves ResultsAnswer alone: making a report does not answer the window.
void frmClassifica::cmdPDF_Click()
{
    GeneraPDF();
}

// The printed page reuses summary_ as computed on opening, so its figures match the rows on
// screen.
void frmClassifica::cmdPrint_Click()
{
    ConfermaStampa();
}
