#pragma once
// The editor's open and save dialogs over a QFileDialog.

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

class OpenSave {
public:
    // Pairs of description and pattern separated by '|': "frasi (*.qzk)|*.qzk".
    void setFilter(const QString& filter) { filter_ = filter; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }
    void sethOwner(QWidget* owner) { owner_ = owner; }
    void setDefaultExt(const QString& ext) { defaultExt_ = ext; }
    void setInitDir(const QString& dir) { initDir_ = dir; }
    void setFilterIndex(int index) { filterIndex_ = index; }

    // Open: an existing file only. Save: asks before an existing file is replaced, adds
    // DefaultExt to a name without one. A typed name is taken whole, double quotes and all.
    // Questions and refusals come in our plain message box. FileName is "" after a cancel.
    void ShowOpen();
    void ShowSave();

    // The name filters for the dialog: each pattern also in upper case, "*.qzk *.QZK".
    static QStringList NameFilters(const QString& filter);

    // Tests: called with the dialog before it is shown (it is shown modally right after).
    static std::function<void(QFileDialog&)>& DialogHook();

private:
    void show(bool save);

    QString filter_;
    QString fileName_;
    QString fileTitle_;
    QString dialogTitle_;
    QWidget* owner_ = nullptr;
    QString defaultExt_;
    QString initDir_;
    int filterIndex_ = 0;
};
