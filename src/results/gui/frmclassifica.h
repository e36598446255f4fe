#pragma once
// The results window that closes every level of a practice run: a notebook page with one block
// per level reached (sentence speeds and scores, the level average, a judgement picture), a
// message, and the answer buttons Continua / Termina, which write modClavo.ResultsAnswer.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <array>

#include "common/sentencefile.h"
#include "results/gui/reportpagedialog.h"
#include "results/reportfiles.h"
#include "results/resultssummary.h"
#include "results/resultstexts.h"
#include "results/verdicts.h"

class PrintCursor;
class QLabel;
class QPushButton;
class QWidget;

class frmClassifica : public ReportPageDialog {
    Q_OBJECT
public:
    // Loads the window from modClavo; ResultsAnswer is -1 until a button answers.
    explicit frmClassifica(QWidget* parent = nullptr);

    // Continua (0) and Termina (1): the answer, then the window closes.
    void cmdRisp_Click(int index);
    void cmdPDF_Click();
    void cmdPrint_Click();

    // PDF report: written into the private report folder and opened; a box when it fails.
    void GeneraPDF();
    bool CreaPDF();
    // Printed report: asks, prints one page and says whether it went to the printer.
    void ConfermaStampa();
    void StampaRisultati();
    void StampaIntestazione();
    // The block of level 1, 2 or 3.
    void StampaDati(int Livello);
    void Stampatotali();
    void StampaRiga();

    // Client area in pixels.
    static constexpr int PageWidth = 527;
    static constexpr int PageHeight = 572;

    // Controls (under their historical names).
    std::array<QLabel*, sentencefile::LevelCount> lbllivelli{};
    std::array<QLabel*, sentencefile::LevelCount> imgGrad{};
    std::array<QLabel*, sentencefile::LevelCount> imgRisultato{};
    QLabel* lblShowMess = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* picAngolo = nullptr;
    QWidget* picBar = nullptr;
    QLabel* imgFrecciaReturn = nullptr;
    std::array<QPushButton*, 2> cmdRisp{};
    QLabel* Image2 = nullptr;
    QLabel* imgPdf = nullptr;
    QPushButton* cmdPDF = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cmdPrint = nullptr;

    // Window variables.
    std::array<QString, ResultsTextCount> Testi;
    QString Credit;  // the reports' footer after the product name
    std::array<QString, 4> VerdictWords;
    QString SpeedUnitText;
    QString ReportUserName;
    float AverageSpeedSum = 0;
    int AverageScoreSum = 0;
    bool PrintFailed = false;
    ReportFailure PdfFailure;                              // what the last failed PDF could not make, and why
    std::array<QPixmap, JudgementIconsPerSet> imgSimbolo;  // the judgement pictures of the user's category
    std::array<int, JudgementIconsPerSet> imgSimboloIcon{};
    QImage imgNotes;      // the spiral tile
    QPixmap imgTastiera;  // keyboard picture of the printed header

    // What the window computed and drew (the reports use the same summary).
    const ResultsSummary& Summary() const { return summary_; }
    // The page as drawn: notebook background, rule and level rows.
    const QImage& PageImage() const { return page_; }
    // Icon shown by imgRisultato(k), 0 while empty.
    int ResultIcon(int k) const { return resultIcon_[std::size_t(k)]; }

    // One text the window drew on the page, in millimetres from the top-left corner.
    struct DrawnText {
        QString text;
        QPointF position;  // left, top of the line
        bool bold = false;
    };
    const QList<DrawnText>& DrawnTexts() const { return drawn_; }

    // Width of a score as drawn in the current font, in millimetres (rounded).
    int LarghezzaPunteggio(int score) const;

private:
    void buildControls();
    void Form_Load();
    void LoadTexts();
    void MostraMessaggio();
    void CaricaSimboli();
    void MostraRisultati();
    void MostraLivello(int topMm, int firstSentence);
    // Where the score label of the level rows stands and the edge the scores end on.
    void PlaceScoreColumn();
    void printAt(double xMm, const QString& text);
    void newLine();

    ResultsSummary summary_;
    std::array<int, sentencefile::LevelCount> resultIcon_{};
    QList<DrawnText> drawn_;
    // Drawing state on the page, in millimetres.
    QFont font_;
    double currentYMm_ = 0;
    double scoreLabelMm_ = 72;
    double scoreEdgeMm_ = 98;
    PrintCursor* print_ = nullptr;  // while a page is printed
};
