#include "editor/editortexts.h"

#include <array>
#include <cerrno>

#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/programinfo.h"
#include "common/texttable.h"
#include "editor/genericbas.h"

namespace {

// clang-format off
constexpr TextRow<TestoIndex> kTesti[] = {
    {TestoAttenzione,             "2001", "Attenzione"},
    {TestoErrore,                 "2002", "Errore"},
    {TestoTitoloSalva,            "2004", "Digita il nome del nuovo file"},
    {TestoTipoFile,               "2005", "frasi"},
    {TestoTitoloApri,             "2006", "Seleziona il file da aprire"},
    {TestoSolaLettura,            "2007", "impossibile modificare il file: file di sola lettura."},
    {TestoCambiaAttributo,        "2008", "Cambiare l'attributo del file e riprovare."},
    {TestoLeggi,                  "2009", "&Leggi"},
    {TestoSuccessiva,             "2010", "Successiva"},
    {TestoGuidaMancante,          "2003", "impossibile trovare il file della guida:"},
    {TestoPosizioneVuota,         "2011", "Nessuna frase presente in questa posizione."},
    {TestoLetturaFallita,         "2012", "impossibile leggere il file."},
    {TestoPrimaRigaVuota,         "2013", "Nessun testo presente nella prima riga."},
    {TestoPrimaRigaObbligatoria,  "2014", "La prima riga non può essere vuota!"},
    {TestoScritturaFallita,       "2015", "Impossibile aggiornare il file."},
    {TestoRigaTroppoLunga,        "2016", "la lunghezza della riga è superiore alle dimensioni consentite."},
    {TestoRigaSuccessiva,         "2017", "Proseguire nella riga successiva."},
    {TestoLunghezzaMax,           "2018", "è stata raggiunta la lunghezza max consentita."},
    {TestoFileCompletato,         "2019", "File completato!"},
    {TestoCreazioneFallita,       "2020", "Impossibile creare il file."},
    {TestoSeparatore,             "2141", "La prima riga non può contenere ¦¦ né finire con ¦ se c'è una seconda riga."},
    {TestoCartellaSolaLettura,    "2142", "impossibile modificare il file: la cartella che lo contiene è di sola lettura."},
    {TestoCambiaCartella,         "2143", "Copiare il file in una cartella in cui si può scrivere e riprovare."},
    {TestoCartellaNonScrivibile,  "2144", "impossibile scrivere nella cartella:"},
    {TestoGuidaTroppoGrande,      "2150", "Il file della guida è troppo grande:"},
    {TestoGuidaNonFile,           "2151", "Il file della guida non è un file normale:"},
    {TestoGuidaFuori,             "2152", "Il file della guida rimanda fuori dalla cartella del programma:"},
    {TestoGuidaIlleggibile,       "2153", "Impossibile leggere il file della guida:"},
    {TestoNessunFileAperto,       "2160", "Nessun file aperto."},
    {TestoFileNonTrovato,         "2161", "File non trovato:"},
    {TestoPermessoNegato,         "2162", "permesso di lettura negato"},
    {TestoFileTroppoGrande,       "2163", "file troppo grande"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kTesti, TestiCount));
constexpr std::array<TextRow<TestoIndex>, TestiCount> kTestiById = std::to_array(kTesti);

}  // namespace

QString DefaultTesto(int i)
{
    return QString::fromUtf8(kTestiById.at(std::size_t(i)).italian);
}

QString ReadFailureCause(const QStringList& testi, const QString& path)
{
    if (path.isEmpty())
        return testi.value(TestoNessunFileAperto);
    const QString at = path + QStringLiteral(": ");
    const std::optional<int> error = FileOpenError(path);
    if (!error) {
        // The reader takes a file past its limit for none.
        const std::optional<FileStamp> stamp = StampOfRegularFile(path);
        return stamp && stamp->size > profile::kFileLimit ? at + testi.value(TestoFileTroppoGrande) : QString();
    }
    switch (*error) {
    case ENOENT:
        return testi.value(TestoFileNonTrovato) + QLatin1Char(' ') + path;
    case 0:
        return at + SharedText(SharedTextId::NotRegularFile);
    case EACCES:
    case EPERM:
        return at + testi.value(TestoPermessoNegato);
    default:
        return at + qt_error_string(*error);
    }
}

QString TestoKey(int i)
{
    return QString::fromLatin1(kTestiById.at(std::size_t(i)).key);
}

HelpFaultTexts HelpFaultsOf(const QStringList& testi)
{
    HelpFaultTexts t;
    t.tooLarge = testi.value(TestoGuidaTroppoGrande);
    t.notRegular = testi.value(TestoGuidaNonFile);
    t.outsideFolder = testi.value(TestoGuidaFuori);
    t.unreadable = testi.value(TestoGuidaIlleggibile);
    return t;
}

QStringList DefaultTesti()
{
    QStringList t;
    for (int i = 0; i < TestiCount; ++i)
        t << DefaultTesto(i);
    return t;
}

QStringList LanguageTesti()
{
    QStringList t;
    for (int i = 0; i < TestiCount; ++i)
        t << EditorLangText(TestoKey(i));
    return t;
}

QString EditorLangText(const QString& key)
{
    return GetLangText(GetAppFolder(), GenericBas().LanguageName, key);
}

ControlTexts DefaultControlTexts()
{
    ControlTexts t;
    t.frame3 = QString::fromUtf8("N° frasi");
    t.fileLevelTips[0] = QString::fromUtf8("Frasi 1° livello");
    t.fileLevelTips[1] = QString::fromUtf8("Frasi 2° livello");
    t.fileLevelTips[2] = QString::fromUtf8("Frasi 3° livello");
    t.infoTip = QStringLiteral("Informazioni");
    t.chiudiCaption = QStringLiteral("&Chiudi");
    t.chiudiTip = QStringLiteral("Chiude il programma");
    t.openCaption = QStringLiteral("&Apri");
    t.openTip = QStringLiteral("Apre un file esistente");
    t.newCaption = QStringLiteral("&Nuovo");
    t.newTip = QStringLiteral("Crea un nuovo file");
    t.frame2 = QStringLiteral("Leggi e/o modifica frase");
    t.leggiCaption = QStringLiteral("L&eggi");
    for (int i = 0; i < 3; ++i)
        t.levelCaptions[i] = QStringLiteral("Livello %1").arg(i + 1);
    t.fraseNumero = QStringLiteral("Frase numero");
    t.updateSalvaCaption = QStringLiteral("Aggiorna finestra Salva");
    t.updateSalvaTip = QStringLiteral("Mantiene la corrispondenza frase/livello nella sezione Salva frase");
    t.frame1 = QStringLiteral("Salva frase");
    t.salvaCaption = QStringLiteral("&Salva");
    t.autoStepCaption = QStringLiteral("Incremento automatico");
    t.autoStepTip = QStringLiteral("incrementa, dopo ogni comando salva, il numero progressivo");
    t.pathTip = QStringLiteral("Percorso file corrente");
    t.riga[0] = QStringLiteral("Riga1");
    t.riga[1] = QStringLiteral("Riga2");
    t.languageCaption = QStringLiteral("&Lingua");
    t.languageTip = QStringLiteral("Seleziona la lingua");
    t.numFrasiLivello = QString::fromUtf8("N° frasi/livello");
    return t;
}

ControlTexts LanguageControlTexts()
{
    const auto k = [](int key) { return EditorLangText(QString::number(key)); };
    ControlTexts t;
    t.frame3 = k(2100);
    for (int i = 0; i < 3; ++i)
        t.fileLevelTips[i] = k(2101 + i);
    t.infoTip = k(2104);
    t.chiudiCaption = k(2105);
    t.chiudiTip = k(2106);
    t.openCaption = k(2107);
    t.openTip = k(2108);
    t.newCaption = k(2109);
    t.newTip = k(2110);
    t.frame2 = k(2111);
    t.leggiCaption = k(2112);
    t.levelCaptions[2] = k(2113);
    t.levelCaptions[1] = k(2114);
    t.levelCaptions[0] = k(2115);
    t.fraseNumero = k(2116);
    t.updateSalvaCaption = k(2117);
    t.updateSalvaTip = k(2118);
    t.frame1 = k(2119);
    t.salvaCaption = k(2120);
    t.autoStepCaption = k(2121);
    t.autoStepTip = k(2122);
    t.pathTip = k(2123);
    const QString riga = k(2124);
    t.riga[0] = riga + QLatin1Char('1');
    t.riga[1] = riga + QLatin1Char('2');
    t.languageCaption = k(2131);
    t.languageTip = k(2132);
    t.numFrasiLivello = k(2140);
    return t;
}

AboutTexts DefaultAboutTexts()
{
    AboutTexts t;
    t.helpMissing = QStringLiteral("Impossibile trovare il file della guida:");
    t.helpTitle = QStringLiteral("Errore");
    t.helpFaults = DefaultHelpFaultTexts();
    t.caption = QStringLiteral("Informazioni su...");
    t.helpCaption = QStringLiteral("&Guida");
    t.helpTip = QStringLiteral("Guida in linea");
    t.closeCaption = QStringLiteral("&Chiudi");
    t.closeTip = QStringLiteral("Chiude la finestra");
    t.readThe = QStringLiteral("Per l'uso del programma leggere la");
    t.description = QStringLiteral("Editor per la creazione di frasi personalizzate da usare con il Tastivia");
    return t;
}

AboutTexts LanguageAboutTexts()
{
    const auto k = [](int key) { return EditorLangText(QString::number(key)); };
    AboutTexts t;
    t.helpMissing = k(2003);
    t.helpTitle = k(2002);
    t.helpFaults = {k(2150), k(2151), k(2152), k(2153)};
    t.caption = k(2125);
    // One key for the caption and the tool tip.
    t.helpCaption = k(2126);
    t.helpTip = t.helpCaption;
    t.closeCaption = k(2105);
    t.closeTip = k(2127);
    t.readThe = k(2128) + QStringLiteral(" > ");
    t.note = k(2130);
    t.description = k(2021) + QLatin1Char(' ') + ProductName;
    // The author line has the tutor's key: one text for both information windows.
    t.author = k(1010);
    return t;
}

QString VersionCaption()
{
    return QStringLiteral("Versione ") + EditorVersion();
}
