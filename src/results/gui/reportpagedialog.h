#pragma once
// What the results window and the text-file report window share: a frameless modal dialog that
// shows its notebook page from one picture, answers Esc with nothing (only its buttons answer),
// makes its PDF report, and removes the PDF report it made when it closes.

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>

struct ReportFailure;

class ReportPageDialog : public QDialog {
    Q_OBJECT
public:
    ~ReportPageDialog() override;

    QString PdfPath;  // the last PDF report made, removed at the close

protected:
    // A frameless modal dialog of the page's size.
    ReportPageDialog(QSize pageSize, QWidget* parent);

    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

    // The close-down, run once (at the answer, or when the window goes without one): the PDF
    // report removed. A window that keeps more adds its own and calls this one.
    virtual void Form_Unload();
    // Runs Form_Unload unless it has run; the windows' destructors call it.
    void UnloadOnce();

    // The PDF report of userName (the product name when it is empty, kept so) at its path in the
    // temporary folder: write makes the file at PdfPath, which is then opened. False when no path
    // could be made or write failed; failure then says what could not be made and why.
    bool MakePdfReport(QString& userName, ReportFailure& failure, const std::function<bool(QString* error)>& write);

    QImage page_;  // the page as drawn

private:
    bool unloaded_ = false;
};
