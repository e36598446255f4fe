#pragma once
// The report of a finished text-file exercise: its figures on a notebook page, "Crea file pdf"
// (the default button) for the PDF report and "Chiudi". Esc does nothing.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <array>

#include "results/reportfiles.h"
#include "results/textreport.h"

class QFrame;
class QLabel;
class QPushButton;

class frmReportFreeTXT : public QDialog {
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

    // Controls (named as in the window's design).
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
    QString ReportUserName;
    QString PdfPath;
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
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void MostraReport();

    QImage page_;
    QList<DrawnText> drawn_;
    bool unloaded_ = false;
};
