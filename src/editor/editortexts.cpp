/*
 * Supplies the editor's texts from three constant tables whose rows pair an id with a
 * language-file key and an Italian text. Templates fill the structures for the main and
 * information windows through a function that turns a row into text, so the built-in and the
 * translated versions share one list of fields. Testi, the message texts, travel as a string list
 * whose positions are the TestoIndex values. The translated versions read the language name held
 * in GenericBas at the moment of the call, so they have to be fetched again after the language
 * changes.
 */
#include "editor/editortexts.h"

#include <array>
#include <cerrno>

#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/programinfo.h"
#include "common/sentencefile.h"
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
// The same rows as a std::array, for the checked access of at(). Its declared size makes the build
// fail if the number of rows differs from TestiCount, and the order checked above lets a
// TestoIndex serve directly as a position.
constexpr std::array<TextRow<TestoIndex>, TestiCount> kTestiById = std::to_array(kTesti);

// The captions and tool tips of the main window's controls.
enum EditorControlTextId : int {
    // The values are positions in kControls, so a new id needs its row at the same place in that
    // table; the static_assert after the table checks this.
    EditorCountsFrame,
    // These three must stay together and in level order, because controlTexts reaches them by
    // adding the level's offset to the first.
    EditorFirstLevelCountToolTip,  // one a level
    EditorSecondLevelCountToolTip,
    EditorThirdLevelCountToolTip,
    EditorInfoToolTip,
    EditorCloseCaption,
    EditorCloseToolTip,
    EditorOpenCaption,
    EditorOpenToolTip,
    EditorNewCaption,
    EditorNewToolTip,
    EditorReadFrame,
    EditorReadCaption,
    // Also reached by offset from the first. The keys run the other way, from "2115" for level 1
    // down to "2113" for level 3, so a key cannot be worked out from the level; it has to come
    // from the row.
    EditorFirstLevelCaption,  // one a level, both panels
    EditorSecondLevelCaption,
    EditorThirdLevelCaption,
    EditorSentenceNumber,
    EditorFollowCaption,
    EditorFollowToolTip,
    EditorSaveFrame,
    EditorSaveCaption,
    EditorAutoStepCaption,
    EditorAutoStepToolTip,
    EditorPathToolTip,
    EditorLine,  // the line number follows
    EditorLanguageCaption,
    EditorLanguageToolTip,  // built in otherwise than the chooser's caption, which the file shares
    EditorPerLevel,
    EditorControlTextCount
};

// clang-format off
constexpr TextRow<EditorControlTextId> kControls[] = {
    {EditorCountsFrame,              "2100", "N° frasi"},
    {EditorFirstLevelCountToolTip,   "2101", "Frasi 1° livello"},
    {EditorSecondLevelCountToolTip,  "2102", "Frasi 2° livello"},
    {EditorThirdLevelCountToolTip,   "2103", "Frasi 3° livello"},
    {EditorInfoToolTip,              "2104", "Informazioni"},
    {EditorCloseCaption,             "2105", "&Chiudi"},
    {EditorCloseToolTip,             "2106", "Chiude il programma"},
    {EditorOpenCaption,              "2107", "&Apri"},
    {EditorOpenToolTip,              "2108", "Apre un file esistente"},
    {EditorNewCaption,               "2109", "&Nuovo"},
    {EditorNewToolTip,               "2110", "Crea un nuovo file"},
    {EditorReadFrame,                "2111", "Leggi e/o modifica frase"},
    {EditorReadCaption,              "2112", "L&eggi"},
    {EditorFirstLevelCaption,        "2115", "Livello 1"},
    {EditorSecondLevelCaption,       "2114", "Livello 2"},
    {EditorThirdLevelCaption,        "2113", "Livello 3"},
    {EditorSentenceNumber,           "2116", "Frase numero"},
    {EditorFollowCaption,            "2117", "Aggiorna finestra Salva"},
    {EditorFollowToolTip,            "2118", "Mantiene la corrispondenza frase/livello nella sezione Salva frase"},
    {EditorSaveFrame,                "2119", "Salva frase"},
    {EditorSaveCaption,              "2120", "&Salva"},
    {EditorAutoStepCaption,          "2121", "Incremento automatico"},
    {EditorAutoStepToolTip,          "2122", "incrementa, dopo ogni comando salva, il numero progressivo"},
    {EditorPathToolTip,              "2123", "Percorso file corrente"},
    {EditorLine,                     "2124", "Riga"},
    {EditorLanguageCaption,          "2131", "&Lingua"},
    {EditorLanguageToolTip,          "2132", "Seleziona la lingua"},
    {EditorPerLevel,                 "2140", "N° frasi/livello"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kControls, EditorControlTextCount));

// textOf receives a whole row and returns the text to show, either the Italian one or one looked
// up by the row's key. A field added to ControlTexts needs its assignment here once, and both
// public functions then fill it; without one it stays an empty string in both.
template <typename TextOf>
ControlTexts controlTexts(const TextOf& textOf)
{
    // Takes an int rather than the enum so that the loop below can pass a first id plus an offset.
    const auto text = [&](int id) { return textOf(kControls[id]); };
    ControlTexts t;
    t.frame3 = text(EditorCountsFrame);
    // For i = 2 this reads the rows of the third level, keys "2103" and "2113". A LevelCount above
    // 3 would run on into the ids that follow, such as EditorInfoToolTip, so more levels need more
    // ids and rows first.
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        t.fileLevelTips[i] = text(EditorFirstLevelCountToolTip + i);
        t.levelCaptions[i] = text(EditorFirstLevelCaption + i);
    }
    t.infoTip = text(EditorInfoToolTip);
    t.chiudiCaption = text(EditorCloseCaption);
    t.chiudiTip = text(EditorCloseToolTip);
    t.openCaption = text(EditorOpenCaption);
    t.openTip = text(EditorOpenToolTip);
    t.newCaption = text(EditorNewCaption);
    t.newTip = text(EditorNewToolTip);
    t.frame2 = text(EditorReadFrame);
    t.leggiCaption = text(EditorReadCaption);
    t.fraseNumero = text(EditorSentenceNumber);
    t.updateSalvaCaption = text(EditorFollowCaption);
    t.updateSalvaTip = text(EditorFollowToolTip);
    t.frame1 = text(EditorSaveFrame);
    t.salvaCaption = text(EditorSaveCaption);
    t.autoStepCaption = text(EditorAutoStepCaption);
    t.autoStepTip = text(EditorAutoStepToolTip);
    t.pathTip = text(EditorPathToolTip);
    // The number is joined on without a blank, giving "Riga1" and "Riga2" from the built-in text;
    // a language file supplies only the word.
    const QString line = text(EditorLine);
    t.riga[0] = line + QLatin1Char('1');
    t.riga[1] = line + QLatin1Char('2');
    t.languageCaption = text(EditorLanguageCaption);
    t.languageTip = text(EditorLanguageToolTip);
    t.numFrasiLivello = text(EditorPerLevel);
    return t;
}

// The information window's texts. The help button's caption is also its tool tip in a language
// file; the label before the help button gets " > " and the description the product name after
// a language file's text.
enum EditorAboutTextId : int {
    // The values are positions in kAbout, in the order of its rows. Several rows there reuse keys
    // of the other two tables: "2003" and "2002" also belong to TestoGuidaMancante and
    // TestoErrore, and "2105" to the main window's close button. Changing such a text in a
    // language file therefore changes it in both places, while the built-in texts can differ.
    EditorAboutHelpMissing,
    EditorAboutHelpTitle,
    EditorAboutCaption,
    EditorAboutHelpCaption,
    EditorAboutHelpToolTip,
    EditorAboutCloseCaption,
    EditorAboutCloseToolTip,
    EditorAboutReadThe,
    EditorAboutNote,
    EditorAboutDescription,
    EditorAboutAuthor,  // the tutor's key: one text for both information windows
    EditorAboutTextCount
};

// clang-format off
constexpr TextRow<EditorAboutTextId> kAbout[] = {
    {EditorAboutHelpMissing,   "2003", "Impossibile trovare il file della guida:"},
    {EditorAboutHelpTitle,     "2002", "Errore"},
    {EditorAboutCaption,       "2125", "Informazioni su..."},
    {EditorAboutHelpCaption,   "2126", "&Guida"},
    {EditorAboutHelpToolTip,   "2126", "Guida in linea"},
    {EditorAboutCloseCaption,  "2105", "&Chiudi"},
    {EditorAboutCloseToolTip,  "2127", "Chiude la finestra"},
    {EditorAboutReadThe,       "2128", "Per l'uso del programma leggere la"},
    {EditorAboutNote,          "2130", ""},
    {EditorAboutDescription,   "2021", "Editor per la creazione di frasi personalizzate da usare con il Tastivia"},
    {EditorAboutAuthor,        "1010", "Tastivia è un programma gratuito dei suoi autori."},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kAbout, EditorAboutTextCount));

// The help's fault messages, rows of Testi, each through textOf(index).
template <typename TextOf>
HelpFaultTexts helpFaults(const TextOf& textOf)
{
    // The texts are matched to the fields of HelpFaultTexts by position alone, so this order has
    // to follow the order of that structure: too large, not a regular file, outside the program
    // folder, unreadable.
    return {textOf(TestoGuidaTroppoGrande), textOf(TestoGuidaNonFile), textOf(TestoGuidaFuori),
            textOf(TestoGuidaIlleggibile)};
}

template <typename TextOf>
AboutTexts aboutTexts(const TextOf& textOf)
{
    const auto text = [&](int id) { return textOf(kAbout[id]); };
    AboutTexts t;
    t.helpMissing = text(EditorAboutHelpMissing);
    t.helpTitle = text(EditorAboutHelpTitle);
    t.caption = text(EditorAboutCaption);
    t.helpCaption = text(EditorAboutHelpCaption);
    t.helpTip = text(EditorAboutHelpToolTip);
    t.closeCaption = text(EditorAboutCloseCaption);
    t.closeTip = text(EditorAboutCloseToolTip);
    t.readThe = text(EditorAboutReadThe);
    t.note = text(EditorAboutNote);
    t.description = text(EditorAboutDescription);
    t.author = text(EditorAboutAuthor);
    // helpFaults asks by TestoIndex while this textOf expects a row, so the lambda fetches the row
    // first. The fault messages thus come from the same source, built-in or language file, as the
    // other fields.
    t.helpFaults = helpFaults([&](TestoIndex i) { return textOf(kTestiById[i]); });
    return t;
}

}  // namespace

ControlTexts DefaultControlTexts()
{
    return controlTexts(BuiltInText);
}

ControlTexts LanguageControlTexts()
{
    // LookedUpBy adapts EditorLangText, which takes a key, to the row argument that controlTexts
    // passes.
    return controlTexts(LookedUpBy(EditorLangText));
}

AboutTexts DefaultAboutTexts()
{
    return aboutTexts(BuiltInText);
}

AboutTexts LanguageAboutTexts()
{
    AboutTexts t = aboutTexts(LookedUpBy(EditorLangText));
    // The additions are made after the lookup, so a language file should hold neither the arrow
    // nor the product name. DefaultAboutTexts returns both texts without them.
    t.readThe += QStringLiteral(" > ");
    t.description += QLatin1Char(' ') + ProductName;
    return t;
}

QString DefaultTesto(int i)
{
    // at() throws std::out_of_range for an index outside the table; a negative i becomes a very
    // large std::size_t and is caught the same way.
    return ItalianText(kTestiById.at(std::size_t(i)));
}

QString ReadFailureCause(const QStringList& testi, const QString& path)
{
    // Settled before the file system is asked, since an empty path stands for no open file.
    // Reading the list with value() means that a list too short for an index yields an empty
    // message instead of an access out of range.
    if (path.isEmpty())
        return testi.value(TestoNessunFileAperto);
    const QString at = path + QStringLiteral(": ");
    // No value means that the file could be opened; otherwise it holds the error number, with 0
    // for something that is not a regular file.
    const std::optional<int> error = FileOpenError(path);
    if (!error) {
        // The reader takes a file past its limit for none.
        const std::optional<FileStamp> stamp = StampOfRegularFile(path);
        // A file that opens is at fault only when it is larger than the limit; one of exactly
        // kFileLimit bytes gives the empty result, and so does one whose stamp cannot be taken.
        return stamp && stamp->size > profile::kFileLimit ? at + testi.value(TestoFileTroppoGrande) : QString();
    }
    // A missing file puts the message before the path, as in "File non trovato: /a/b.txt". The
    // other cases put the path first, as in "/a/b.txt: permesso di lettura negato".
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
    // Keys do not follow the index: index 2 has "2004" and index 9 has "2003". Take them from the
    // table rather than computing them; an index outside it throws, as in DefaultTesto.
    return KeyText(kTestiById.at(std::size_t(i)));
}

HelpFaultTexts HelpFaultsOf(const QStringList& testi)
{
    // testi must be in TestoIndex order, as DefaultTesti and LanguageTesti build it. The messages
    // then match the language of that list, whatever language is set by now.
    return helpFaults([&](TestoIndex i) { return testi.value(i); });
}

QStringList DefaultTesti()
{
    QStringList t;
    // Appending in index order is what makes position i hold the text of TestoIndex i, on which
    // ReadFailureCause and HelpFaultsOf depend.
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
    // UseLanguageFile is not consulted here, so the choice between built-in and language-file
    // texts has to be made before calling.
    return GetLangText(GetAppFolder(), GenericBas().LanguageName, key);
}

QString VersionCaption()
{
    return QStringLiteral("Versione ") + EditorVersion();
}
