/*
 * Holds the shared life cycle of the report windows: the page image is copied on each paint, a PDF
 * is written and opened, and it is deleted at closing. Both done and the destructors go through
 * UnloadOnce, so the clean-up runs a single time.
 */
#include "results/gui/reportpagedialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

#include "common/fileutil.h"
#include "common/gui/links.h"
#include "common/programinfo.h"
#include "results/reportfiles.h"

ReportPageDialog::ReportPageDialog(QSize pageSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(pageSize);
}

ReportPageDialog::~ReportPageDialog()
{
    // Reaches only this class's Form_Unload, as derived parts are already destroyed.
    UnloadOnce();
}

void ReportPageDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, page_);
}

void ReportPageDialog::keyPressEvent(QKeyEvent* e)
{
    // Esc does not close the window: only the buttons answer.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ReportPageDialog::done(int r)
{
    UnloadOnce();
    QDialog::done(r);
}

void ReportPageDialog::UnloadOnce()
{
    if (unloaded_)
        return;
    // Set before the call, so a nested UnloadOnce returns at once.
    unloaded_ = true;
    Form_Unload();
}

void ReportPageDialog::Form_Unload()
{
    // A report still open in a viewer may refuse to go; it then stays.
    if (!PdfPath.isEmpty() && FileExists(PdfPath))
        QFile::remove(PdfPath);
}

bool ReportPageDialog::MakePdfReport(QString& userName, ReportFailure& failure,
                                     const std::function<bool(QString* error)>& write)
{
    // userName is a reference, so the caller keeps the substituted name too.
    if (userName.isEmpty())
        userName = ProductName;
    PdfPath = ReportPdfPath(userName);
    if (PdfPath.isEmpty()) {
        failure = ReportTempDirFailure();
        return false;
    }
    // The path is recorded before writing; write then only has to add the error text.
    failure = {PdfPath, {}};
    if (!write(&failure.error))
        return false;
    OpenLink(QUrl::fromLocalFile(PdfPath));
    return true;
}
