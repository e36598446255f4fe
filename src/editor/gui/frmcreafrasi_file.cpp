// The editor's file commands: a new sentence file, opening one and its counts, the language,
// the information window and the help.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "common/fileutil.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/helpwindow.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"
#include "editor/genericbas.h"
#include "editor/gui/editorwidgets.h"
#include "editor/gui/frmabout.h"
#include "editor/gui/frmcreafrasi.h"
#include "editor/gui/opensave.h"
#include "editor/readonly.h"

namespace {

// The same topic number that the information window asks for.
constexpr int kHelpTopic = 1000;

}  // namespace

// Reads the file named in SentenceFileAccessor, so callers set that name first. The limit of
// sentences per level is passed along with it.
void frmCreaFrasi::CountSentences()
{
    const auto counts = sentencefile::CountSentences(SentenceFileAccessor.nome(), SentencesPerLevel);
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        lblFileLevel[i]->setText(QString::number(counts[std::size_t(i)]));
}

// The lines and positions are reset before the attempt, so they are gone even if the creation
// fails. The file becomes the current one, and editing is allowed, only after it was created.
void frmCreaFrasi::CreateSentenceFile(const QString& path)
{
    ClearLines();
    ResetPositions();
    const sentencefile::CreateResult r = sentencefile::CreateSentenceFile(path);
    if (r.ok) {
        SentenceFileAccessor.setNome(path);
        EnableEditing(true);
        txtFileCorrente->setText(::CompactPath(txtFileCorrente, path));
        return;
    }
    // A folder that cannot be written is named and said so in the interface language.
    const QString why = r.unwritableFolder.isEmpty()
                            ? r.error
                            : Testi[TestoCartellaNonScrivibile] + QLatin1Char(' ') + r.unwritableFolder;
    // The message has four lines: the warning, what failed, the error word with its code, and the
    // reason.
    message(QMessageBox::Critical, Testi[TestoErrore],
            Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoCreazioneFallita] + QLatin1Char('\n') +
                Testi[TestoErrore] + QLatin1Char(' ') + QString::number(r.code) + QLatin1Char('\n') + why);
    txtFileCorrente->clear();
    // An empty name means that no file is open, so a failed creation also lets go of the file used
    // before.
    SentenceFileAccessor.setNome(QString());
}

// --- file commands ---

void frmCreaFrasi::cmdNew_Click()
{
    OpenSave dialog;
    dialog.setDialogTitle(Testi[TestoTitoloSalva]);
    // The filter is a description and a pattern divided by a bar; the two literals after the
    // product name join to end in *.qzk.
    dialog.setFilter(Testi[TestoTipoFile] + ProductName + QStringLiteral(" (*.qzk)|*.") + QStringLiteral("qzk"));
    dialog.sethOwner(this);
    QString folder = GetAppFolder();
    // Drops the closing slash but keeps a bare root: "/data/app/" becomes "/data/app", while "/"
    // stays as it is.
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    dialog.setInitDir(folder);
    dialog.setFileName(ProductName);
    dialog.setFilterIndex(1);
    dialog.setDefaultExt(QStringLiteral("qzk"));
    dialog.ShowSave();
    // An empty name means the dialog gave no file, so the open file and the typed lines stay
    // untouched.
    if (dialog.FileName().isEmpty())
        return;
    // Redraws the area the dialog covered before the file work starts. Other waiting events are
    // handled here too.
    repaint();
    QApplication::processEvents();
    sentencefile::RemoveSaveLeftovers(QFileInfo(dialog.FileName()).absolutePath());
    CreateSentenceFile(dialog.FileName());
    CountSentences();
    ClearLines();
}

void frmCreaFrasi::cmdOpen_Click()
{
    OpenSave dialog;
    dialog.setDialogTitle(Testi[TestoTitoloApri]);
    dialog.setFilter(Testi[TestoTipoFile] + ProductName + QStringLiteral(" (*.qzk)|*.") + QStringLiteral("qzk"));
    dialog.sethOwner(this);
    dialog.ShowOpen();
    const QString name = dialog.FileName();
    if (name.isEmpty())
        return;
    repaint();
    QApplication::processEvents();
    sentencefile::RemoveSaveLeftovers(QFileInfo(name).absolutePath());
    // A link of another user on the way is not followed: the file is not taken.
    QString refused;
    if (!OpenChosenFile(QFileInfo(name).absoluteFilePath(), &refused)) {
        message(QMessageBox::Warning, Testi[TestoErrore], refused);
        SentenceFileAccessor.setNome(QString());
        return;
    }
    // A true result means the file still cannot be written. The reason is then asked for, because
    // a locked folder and a locked file call for different advice.
    if (ClearReadOnly(name)) {
        // Either the file stayed read-only or its folder cannot be written.
        if (ReadOnlyReasonOf(name) == ReadOnlyReason::Folder)
            message(QMessageBox::Warning, Testi[TestoErrore],
                    Testi[TestoCartellaSolaLettura] + QLatin1Char('\n') + Testi[TestoCambiaCartella]);
        else
            message(QMessageBox::Warning, Testi[TestoErrore],
                    Testi[TestoSolaLettura] + QLatin1Char('\n') + Testi[TestoCambiaAttributo]);
        SentenceFileAccessor.setNome(QString());
        return;
    }
    // The name is set before CountSentences, which reads the file through it.
    SentenceFileAccessor.setNome(name);
    txtFileCorrente->setText(::CompactPath(txtFileCorrente, name));
    EnableEditing(true);
    CountSentences();
    // These calls reach the handlers through the connected signals, but only where the choice
    // really changes: an option or entry already selected emits nothing.
    optLevel[0]->setChecked(true);
    optlevelReader[0]->setChecked(true);
    cboNumFrase->setCurrentIndex(0);
    cboNumFrasiReader->setCurrentIndex(0);
    txtInput[0]->setFocus();
}

void frmCreaFrasi::cmdLanguage_Click()
{
    // A copy of the name is kept to tell whether the choice changed. If it did not, the texts are
    // not reloaded and the setting is not written.
    const QString before = GenericBas().LanguageName;
    if (LanguageChooser())
        LanguageChooser()(this);
    else
        frmLanguage::Choose(ChooserVariant::Editor, GetAppFolder(), GenericBas().LanguageName,
                            GenericBas().UseLanguageFile, {}, this);
    if (GenericBas().LanguageName == before)
        return;
    if (GenericBas().UseLanguageFile)
        LoadLanguageTexts();
    else
        LoadDefaultTexts();
    ::SaveLanguageSetting();
}

void frmCreaFrasi::cmdInfo_Click()
{
    // The dialog lives only for this call. Help opened from it is given this window as its parent,
    // so it outlasts the dialog.
    frmAbout about(this);
    about.exec();
}

// Run by eventFilter on F1. The texts are taken from Testi at each call, so the messages follow a
// language change.
void frmCreaFrasi::ShowHelpTopic()
{
    ShowHelpFile(this, EditorHelpSource(Testi[TestoGuidaMancante], Testi[TestoErrore], HelpFaultsOf(Testi)),
                 kHelpTopic);
}
