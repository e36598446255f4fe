#pragma once
// The main window's message texts (Testi): built-in Italian texts and their keys in the
// language files.

#include <QString>
#include <QStringList>

#include "common/help.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"

// Indexes of Testi used by name in the code.
enum TestoIndex {
    TestoAttenzione = 0,
    TestoErrore = 1,
    TestoTitoloSalva = 2,
    TestoTipoFile = 3,
    TestoTitoloApri = 4,
    TestoSolaLettura = 5,
    TestoCambiaAttributo = 6,
    TestoLeggi = 7,
    TestoSuccessiva = 8,
    TestoGuidaMancante = 9,
    TestoPosizioneVuota = 10,
    TestoLetturaFallita = 11,
    TestoPrimaRigaVuota = 12,
    TestoPrimaRigaObbligatoria = 13,
    TestoScritturaFallita = 14,
    TestoRigaTroppoLunga = 15,
    TestoRigaSuccessiva = 16,
    TestoLunghezzaMax = 17,
    TestoFileCompletato = 18,
    TestoCreazioneFallita = 19,
    TestoSeparatore = 20,
    TestoCartellaSolaLettura = 21,
    TestoCambiaCartella = 22,
    TestoCartellaNonScrivibile = 23,
    TestoGuidaTroppoGrande = 24,
    TestoGuidaNonFile = 25,
    TestoGuidaFuori = 26,
    TestoGuidaIlleggibile = 27,
    TestoNessunFileAperto = 28,  // read with no file open
    TestoFileNonTrovato = 29,    // read from a file gone since it was opened; a blank and the path follow
    TestoPermessoNegato = 30,    // read refused by the file's permissions; after the path and ": "
    TestoFileTroppoGrande = 31,  // read from a file past the reader's limit; after the path and ": "
    TestiCount = 32,
};

// The built-in Italian text of index i.
QString DefaultTesto(int i);
// The language-file key of index i ("2001" ...).
QString TestoKey(int i);
// Why the sentence file at path cannot be read, in the texts testi: no file open, the file gone,
// refused, no regular file, too large, or the system's text of another cause; empty when it can be.
QString ReadFailureCause(const QStringList& testi, const QString& path);
// The help's fault messages out of Testi.
HelpFaultTexts HelpFaultsOf(const QStringList& testi);

// Testi from the built-in texts, or from the language file of the editor's language.
QStringList DefaultTesti();
QStringList LanguageTesti();

// The text of key in the editor's current language file (GenericBas); "" when missing.
QString EditorLangText(const QString& key);

// Captions and tool tips of the main window's controls.
struct ControlTexts {
    QString frame3;                                   // "N° frasi"
    QString fileLevelTips[sentencefile::LevelCount];  // tool tips of the counts
    QString infoTip;
    QString chiudiCaption, chiudiTip;
    QString openCaption, openTip;
    QString newCaption, newTip;
    QString frame2;
    QString leggiCaption;
    QString levelCaptions[sentencefile::LevelCount];  // "Livello 1" ... of both panels
    QString fraseNumero;                              // both "Frase numero" labels
    QString updateSalvaCaption, updateSalvaTip;
    QString frame1;
    QString salvaCaption;
    QString autoStepCaption, autoStepTip;
    QString pathTip;
    QString riga[2];  // "Riga1", "Riga2"
    QString languageCaption, languageTip;
    QString numFrasiLivello;
};

ControlTexts DefaultControlTexts();
ControlTexts LanguageControlTexts();

// Texts of the information window.
struct AboutTexts {
    QString helpMissing;  // AboutMessages 0
    QString helpTitle;    // AboutMessages 1
    HelpFaultTexts helpFaults;
    QString caption;
    QString helpCaption, helpTip;
    QString closeCaption, closeTip;
    QString readThe;  // the label before the help button
    QString note;     // Label4
    QString description;
    QString author;  // Label3
};

AboutTexts DefaultAboutTexts();
AboutTexts LanguageAboutTexts();

// "Versione 3.0.0": the editor's version, the same in every language.
QString VersionCaption();
