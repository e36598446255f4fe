#pragma once
// The main window's message texts (Testi): built-in Italian texts and their keys in the
// language files.

#include <QString>
#include <QStringList>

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
    TestiCount = 21,
};

// The built-in Italian text of index i.
QString DefaultTesto(int i);
// The language-file key of index i ("2001" ...).
QString TestoKey(int i);

// Testi from the built-in texts, or from the language file of the editor's language.
QStringList DefaultTesti();
QStringList LanguageTesti();

// The text of key in the editor's current language file (GenericBas); "" when missing.
QString EditorLangText(const QString& key);
