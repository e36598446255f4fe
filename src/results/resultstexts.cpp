/*
 * Builds the ResultsTexts that the results window and its reports show, from constant tables
 * pairing each id with a language-file key and an Italian text. LoadResultsTexts picks the source:
 * LoadDefaultTexts reads the Italian column, LoadLanguageTexts looks up the key column through a
 * function it is given. Both fill the button texts through fillControlTexts, so the two sources
 * cannot drift apart in which control gets which row. Table order matters, since entries are found
 * by position, and static_asserts check it at compile time.
 */
#include "results/resultstexts.h"

#include "app/tutortext.h"
#include "common/texttable.h"

namespace {

// Blanks added after the language file's text of an entry.
QString suffixAfter(int index)
{
    // Looked-up texts arrive trimmed, so the blank that separates a label from the number or name
    // after it has to be added again: "Frase" followed by 3 would otherwise read "Frase3". The
    // Italian rows carry their own trailing blanks and do not pass through here.
    switch (index) {
    case ResultsSentence:
    case ResultsLevel:
    case ResultsCategory:
        return QStringLiteral(" ");
    case ResultsObtainedBy:
        return QStringLiteral("   ");
    default:
        return {};
    }
}

// clang-format off
constexpr TextRow<ResultsTextIndex> kTexts[] = {
    {ResultsPerSecond,          "0091", "battute / sec"},
    {ResultsPerMinute,          "0092", "battute / min"},
    {ResultsSentence,           "0093", "Frase "},
    {ResultsScore,              "0094", "Punteggio"},
    {ResultsAverage,            "0095", "Media:"},
    {ResultsWriteName,          "0096", "Scrivi il tuo nome"},
    {ResultsPrintTitle,         "0097", " - Stampa dei risultati"},
    {ResultsPrintQuestion,      "0098", "Vuoi eseguire la stampa dei risultati?"},
    {ResultsPrintSent,          "0099", "Stampa inviata alla stampante."},
    {ResultsPrintFailed,        "0100", "Errore nella procedura di stampa."},
    {ResultsObtainedBy,         "0101", "Risultati ottenuti da: "},
    {ResultsLevel,              "0102", "Livello "},
    {ResultsCategory,           "0103", "Categoria "},
    {ResultsFooterBuiltIn,      "0076", "L'esercizio corrente è stato eseguito utilizzando le frasi interne."},
    {ResultsFooterFile,         "0077", "L'esercizio corrente è stato eseguito utilizzando il file "},
    {ResultsTotalsTitle,        "0078", "Risultati complessivi dell'esercizio"},
    {ResultsTotalSpeed,         "0079", "Digitazioni"},
    {ResultsTotalScore,         "0080", "Punteggio:"},
    {ResultsTotalErrors,        "0081", "- Totale errori di battitura:"},
    {ResultsTotalKeystrokes,    "0082", "- Totale  numero  battute:"},
    {ResultsErrorRatio,         "0083", "- Rapporto errori/battute:"},
    {ResultsLevelDone,          "0104", "Molto bene! Hai terminato l'esercizio di livello "},
    {ResultsLevelContinue,      "0105", "Se vuoi continuare premi il pulsante: Continua."},
    {ResultsContinuePrevious,   "0107", "Se vuoi continuare con l'esercizio precedente, premi il pulsante: Continua."},
    {ResultsLevelQuit,          "0108", "Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"},
    {ResultsRunDone,            "0109", "Complimenti! Hai terminato l'eserczio di dattilografia."},
    {ResultsRunContinue,        "0110", "Se vuoi iniziare da capo premi il pulsante: Continua."},
    {ResultsRunQuit,            "0111", "Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"},
    {ResultsPdfFailed,          "0135", "Impossibile creare il file pdf:"},
    {ResultsVerdictExcellent,   "0139", "Ottimo"},
    {ResultsVerdictGood,        "0140", "Buono"},
    {ResultsVerdictFair,        "0141", "Sufficiente"},
    {ResultsVerdictPoor,        "0142", "Insufficiente"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kTexts, ResultsTextCount));

// The level titles, by level less one; a blank and the level name follow.
// clang-format off
constexpr TextRow<int> kLevelTitles[] = {
    {0, "0088", " Risultati primo livello - categoria: "},
    {1, "0089", " Risultati secondo livello - categoria: "},
    {2, "0090", " Risultati terzo livello - categoria: "},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kLevelTitles, sentencefile::LevelCount));

// The captions and tool tips of the window's buttons. A language file gives each answer button
// one text for its caption and its tool tip.
enum ResultsControlTextId : int {
    ResultsContinueCaption,
    ResultsQuitCaption,
    ResultsContinueToolTip,
    ResultsQuitToolTip,
    ResultsPrintToolTip,
    ResultsControlTextCount
};

// clang-format off
constexpr TextRow<ResultsControlTextId> kControls[] = {
    {ResultsContinueCaption,  "0112", "Continua"},
    {ResultsQuitCaption,      "0114", "Termina"},
    {ResultsContinueToolTip,  "0112", "Ritorna all'esercizio precedente"},
    {ResultsQuitToolTip,      "0114", "Chiude il programma"},
    {ResultsPrintToolTip,     "0086", "Stampa la classifica"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kControls, ResultsControlTextCount));

// textOf receives a whole table row and returns its text, so the caller decides whether the
// Italian column or the key is used. Rows are picked by using the id as an index, which holds only
// while kControls lists its ids in order. Since captions and tool tips share the keys 0112 and
// 0114, they differ in Italian but come out the same from a language file.
template <typename TextOf>
void fillControlTexts(ResultsTexts& t, const TextOf& textOf)
{
    const auto text = [&](int id) { return textOf(kControls[id]); };
    t.cmdRisp0Caption = text(ResultsContinueCaption);
    t.cmdRisp1Caption = text(ResultsQuitCaption);
    t.cmdRisp0ToolTip = text(ResultsContinueToolTip);
    t.cmdRisp1ToolTip = text(ResultsQuitToolTip);
    t.cmdPrintToolTip = text(ResultsPrintToolTip);
}

}  // namespace

const std::array<QString, ResultsTextCount>& ResultsTextKeys()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::array<QString, ResultsTextCount> keys = KeyTexts(kTexts);
    return keys;
}

ResultsTexts LoadDefaultTexts(const QString& levelName)
{
    ResultsTexts t;
    // Credit and the captions of the print and PDF buttons are not set here; they keep the
    // defaults given in ResultsTexts.
    fillControlTexts(t, BuiltInText);
    // The id is the level less one and serves directly as the index into lbllivelli. The leading
    // blank of each title is part of the Italian row, and fromUtf8 is used because the built-in
    // texts hold accented letters.
    for (const auto& row : kLevelTitles)
        t.lbllivelli[std::size_t(row.id)] = QString::fromUtf8(row.italian) + QLatin1Char(' ') + levelName;
    // Converted once; the assignment below copies the array, so a caller may change its own Testi
    // without affecting later calls.
    static const std::array<QString, ResultsTextCount> italian = ItalianTexts(kTexts);
    t.Testi = italian;
    return t;
}

ResultsTexts LoadLanguageTexts(const QString& levelName, const std::function<QString(const QString&)>& getLangText)
{
    ResultsTexts t;
    // An empty function is allowed and yields an empty text for each key. A missing key gives an
    // empty text as well: nothing here falls back to the Italian one.
    auto text = [&](const QString& key) { return getLangText ? getLangText(key) : QString(); };
    fillControlTexts(t, LookedUpBy(text));
    // Both blanks are added in code because the looked-up text has none at its ends. A title
    // "Level one:" with the level name "Basic" becomes " Level one: Basic".
    for (const auto& row : kLevelTitles)
        t.lbllivelli[std::size_t(row.id)] =
            QLatin1Char(' ') + text(QLatin1String(row.key)) + QLatin1Char(' ') + levelName;
    const auto& keys = ResultsTextKeys();
    // The suffix is added even when the text is empty, so a missing ResultsSentence entry becomes
    // a single blank, not an empty string.
    for (int i = 0; i < ResultsTextCount; ++i)
        t.Testi[std::size_t(i)] = text(keys[std::size_t(i)]) + suffixAfter(i);
    // Replaces the default credit, so a language file without this key leaves the credit empty.
    t.Credit = text(KeyText(kProgramTexts[ProgramCredit]));
    return t;
}

ResultsTexts LoadResultsTexts(bool useLanguageFile, const QString& levelName)
{
    // The lookup in the tutor's language file is bound only here, which lets LoadLanguageTexts
    // work with any other source of texts.
    if (useLanguageFile)
        return LoadLanguageTexts(levelName, [](const QString& key) { return GetLangText(key); });
    return LoadDefaultTexts(levelName);
}

QString SpeedUnitText(const ResultsTexts& texts)
{
    // With the Italian texts this gives " battute / min = ", ready to stand between two values
    // without further blanks.
    return QLatin1Char(' ') + texts.Testi[ResultsPerMinute] + QStringLiteral(" = ");
}
