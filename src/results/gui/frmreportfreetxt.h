#pragma once
// The report of a finished text-file exercise: its figures on a notebook page, "Crea file pdf"
// (the default button) for the PDF report and "Chiudi". Esc does nothing.

#include <QImage>
#include <QList>
#include <QPoint>
#include <array>

#include "results/gui/reportpagedialog.h"
#include "results/reportfiles.h"
#include "results/textreport.h"

class QFrame;
class QLabel;
class QPushButton;

class frmReportFreeTXT : public ReportPageDialog {
    Q_OBJECT
public:
    // Loads the window from modClavo.
    explicit frmReportFreeTXT(QWidget* parent = nullptr);
    ~frmReportFreeTXT() override;

    static constexpr int PageWidth = 421;
    static constexpr int PageHeight = 415;

    void cmdChiudi_Click();
    void cmdCreaPDF_Click();
    // PDF report: written into the private report folder and opened; a box when it fails.
    void GeneraPDF();
    bool CreaPDFTesto();

    // Controls (under their historical names).
    QFrame* picBar = nullptr;
    QLabel* imgFrecciaReturn = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QLabel* imgPdf = nullptr;
    QPushButton* cmdCreaPDF = nullptr;
    QLabel* picAngolo = nullptr;
    QLabel* Label1 = nullptr;
    QImage imgNotes;  // the spiral tile

    // Window variables.
    std::array<QString, TextReportTextCount> Testi;
    QString Notice;  // the PDF's footer after the product name
    QString ReportUserName;
    ReportFailure PdfFailure;  // what the last failed PDF could not make, and why
    TextReportStats stats;
    TextReportVerdicts verdicts;  // VerdictWords and the grade letters
    CharacterCounts counts;

    // One text the window drew on its page: top-left of its line in pixels.
    struct DrawnText {
        QString text;
        QPoint position;
    };
    const QList<DrawnText>& DrawnTexts() const { return drawn_; }
    const QImage& PageImage() const { return page_; }

protected:
    // The PDF report removed and the character counts cleared.
    void Form_Unload() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void MostraReport();

    QList<DrawnText> drawn_;
    bool placed_ = false;
};
