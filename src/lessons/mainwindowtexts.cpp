/*
 * Keeps the main window's Italian texts in tables that pair each text with an index and a
 * language-file key, and fills a MainWindowTexts from the tables themselves or by looking up their
 * keys. A row's place equals its index, checked at compile time, so a text is reached by subscript
 * and a group of related texts by adding a loop counter. LoadMainWindowTexts chooses the path by
 * modClavo.UseLanguageFile and then copies the shared words into modClavo. Both paths refill
 * MessageTable before they take LevelName from it.
 */
#include "lessons/mainwindowtexts.h"

#include "app/modclavo.h"
#include "app/tutortext.h"
#include "common/texttable.h"

namespace {

// clang-format off
constexpr TextRow<MessageIndex> kMessages[] = {
    {MessageBuiltInSentences,   "0001", "- Frasi interne "},
    {MessageFirstLevel,         "0002", "-  Primo livello: frase"},
    {MessageSecondLevel,        "0003", "-  Secondo livello: frase "},
    {MessageThirdLevel,         "0004", "-  Terzo livello: frase "},
    {MessageButtonUnavailable,  "0005", "Con questo esercizio questo pulsante non è disponibile."},
    {MessageRestartQuestion,    "0006", "Vuoi iniziare da capo le esercitazioni?"},
    {MessageScoreTotal,         "0007", "Hai totalizzato "},
    {MessageScoreNewBest,       "0008", "punti e, digitando alla media di"},
    {MessageKeystrokes,         "0009", "battute"},
    {MessageRecordBeaten,       "0010", "hai anche superato il tuo record precedente."},
    {MessagePressEnter,         "0011", "Premi il tasto Enter per continuare."},
    {MessageHello,              "0137", "Ciao"},
    {MessageWelcomeStart,       "0013", "Per iniziare gli esercizi scegli il livello di difficoltà e premi il pulsante < Enter> "},
    {MessageChooseFile,         "0014", "\r\nSeleziona dalla lista il file con cui esercitarti"},
    {MessageLayoutWrong,        "0019", "La tastiera in uso non è impostata per la lingua"},
    {MessageLayoutConsequence,  "0020", "Il programma, quindi, potrebbe non funzionare correttamente."},
    {MessageSwiss,              "1002", "svizzero"},
    {MessageBookmarkFirst,      "0021", "Vuoi salvare il nome dell'esercizio che hai appena terminato?"},
    {MessageBookmarkIfYes,      "0022", "Se rispondi  Sì  la prossima volta che sceglierai di esercitarti con il corso di"},
    {MessageBookmarkIfYesEnd,   "0023", "dattilografia  sarà  selezionato   automaticamente   l'esercizio   successivo."},
    {MessageBookmarkIfNo,       "0024", "Se scegli No sarà cancellato l'eventuale riferimento al precedente esercizio"},
    {MessageBookmarkIfNoEnd,    "0025", "e la prossima volta deciderai tu da dove iniziare."},
    {MessageBookmarkLast,       "0026", "Se, invece, scegli Annulla non sarà fatta alcuna modifica."},
    {MessagePrintQuestion,      "0029", "Vuoi stampare la tastiera di "},
    {MessagePrintNote,          "0030", "(la tastiera verrà stampata esattamente come la vedi in questo momento)"},
    {MessageCloseQuestion,      "0015", "Vuoi chiudere il programma?"},
    {MessageCloseNote,          "0016", "(Se chiudi il programma adesso, tutti i dati verranno persi)"},
    {MessageCapsLockOn,         "0017", "Il tasto Blocca Maiuscole non deve essere premuto."},
    {MessageRightButton,        "0018", "Il pulsante destro del mouse non deve essere premuto!"},
    {MessageBeginner,           "0027", "Principiante"},
    {MessageExpert,             "0028", "Esperto"},
    {MessageSwissKeyboard,      "1008", "Tastiera svizzera"},
    {MessageCheckLanguage,      "0117", "Controllate le impostazioni della lingua nella guida in linea"},
    {MessageScoreAverage,       "0118", "punti, digitando alla media di"},
    {MessageSplitToolTip,       "0119", "Modifica la divisione della tastiera alternando lo schema classico con quello adottato nelle tastiere ergomiche"},
    {MessageHelloAgain,         "0137", "Ciao"},
    {MessageMinutes,            "0120", "minuti"},
    {MessageOpenError,          "0121", "Errore nell'apertura del file:"},
    {MessagePressOk,            "0122", "Premi OK per proseguire."},
    {MessageEstimatedTime,      "0123", "Tempo stimato per terminare l'esercizio:"},
    {MessageTextTooLong,        "0124", "File di testo troppo lungo, scegliere un file di minori dimensioni e riprovare."},
    {MessageExerciseFiles,      "0125", "File Tastivia"},
    {MessageTextFiles,          "0126", "File di testo"},
    {MessageTextFileEmpty,      "0318", "Il file di testo è vuoto:"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kMessages, MessageCount));
// Taken from the rows at compile time, so the keys cannot drift from the table. Keys may repeat:
// entries 11 and 35 both hold 0137, so one key of a language file fills both.
constexpr std::array<const char*, MessageCount> kMessageKeys = TextKeys(kMessages);

// The praise after a sentence typed well, by how well.
// clang-format off
constexpr TextRow<int> kStrongPraise[] = {
    {0, "0048", "Magnifico!"},
    {1, "0049", "Eccezionale!"},
    {2, "0050", "Sei grande!"},
    {3, "0051", "Fantastico!"},
    {4, "0052", "Eccellente!"},
    {5, "0053", "Insuperabile!"},
    {6, "0054", "Sensazionale!"},
};
// Uses positions 0 to 6 like kStrongPraise. PraiseCount sizes both lists, so a phrase added to one
// needs a partner in the other and a larger count.
constexpr TextRow<int> kMildPraise[] = {
    {0, "0055", "Bene!"},
    {1, "0056", "Molto bene!"},
    {2, "0057", "Ottimo!"},
    {3, "0058", "Perfetto!"},
    {4, "0059", "Benissimo!"},
    {5, "0060", "Splendido!"},
    {6, "0061", "Buon risultato!"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kStrongPraise, PraiseCount) && ListsEveryIdInOrder(kMildPraise, PraiseCount));

// The captions and tool tips of the controls; the finger pictures have no tool tip until a
// language file gives one.
enum ControlTextId : int {
    // Each value is also the row number in kControls, counted from 0. Ids whose controls form an
    // array must stay adjacent and in array order, because fillControlTexts adds a loop counter to
    // the first id of the group.
    ControlFingerMapToolTip,
    ControlKeyMapToolTip,
    ControlBeginner,  // the two level options
    ControlExpert,
    ControlBuiltInSentences,  // the five source options
    ControlTypingCourse,
    ControlExercises,
    ControlTextFiles,
    ControlGameAndTraining,
    ControlMenuClose,  // the menu icons' tool tips, in the order of the icons
    ControlMenuRestart,
    ControlMenuInfo,
    ControlMenuSounds,
    ControlMenuFingerMap,
    ControlMenuHighlight,
    ControlMenuBackground,
    ControlRightKeysToolTip,
    ControlWrongKeysToolTip,
    ControlErrorRatioToolTip,
    ControlSentenceNumberToolTip,
    ControlFirstLevelAverageToolTip,  // one a level
    ControlSecondLevelAverageToolTip,
    ControlThirdLevelAverageToolTip,
    ControlMenuKeyToolTip,
    // Stays last: as the ids count from 0, its value is the number of rows, 24.
    ControlTextCount
};

// clang-format off
constexpr TextRow<ControlTextId> kControls[] = {
    {ControlFingerMapToolTip,           "0031", ""},
    {ControlKeyMapToolTip,              "0032", "Doppio click per riposizionare la mappa sulla tastiera"},
    {ControlBeginner,                   "0027", "Principiante"},
    {ControlExpert,                     "0028", "Esperto"},
    {ControlBuiltInSentences,           "0001", "Frasi interne"},
    {ControlTypingCourse,               "0064", "Corso dattilo"},
    {ControlExercises,                  "0063", "Esercizi"},
    {ControlTextFiles,                  "0126", "File di testo"},
    {ControlGameAndTraining,            "0306", "Gioco && Allenamento"},
    {ControlMenuClose,                  "0035", "Chiude il programma"},
    {ControlMenuRestart,                "0036", "Ricomincia da capo"},
    {ControlMenuInfo,                   "0037", "Informazioni e guida"},
    {ControlMenuSounds,                 "0038", "Abilita o disabilita i suoni"},
    {ControlMenuFingerMap,              "0039", "Visualizza o nasconde la mappa \"tasto/dito\""},
    {ControlMenuHighlight,              "0040", "Evidenzia o nasconde i tasti da premere"},
    {ControlMenuBackground,             "0041", "Cambia il colore dello sfondo"},
    {ControlRightKeysToolTip,           "0042", "digitazioni esatte  correnti / totali"},
    {ControlWrongKeysToolTip,           "0043", "digitazioni errate  correnti / totali"},
    {ControlErrorRatioToolTip,          "0208", "Rapporto errori/battute"},
    {ControlSentenceNumberToolTip,      "0044", "Frase livello corrente"},
    {ControlFirstLevelAverageToolTip,   "0045", "Media punteggi 1° livello"},
    {ControlSecondLevelAverageToolTip,  "0046", "Media punteggi 2° livello"},
    {ControlThirdLevelAverageToolTip,   "0047", "Media punteggi 3° livello"},
    {ControlMenuKeyToolTip,             "0151", "Doppio click per tastiera 2D/3D"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kControls, ControlTextCount));
// Ids 9 to 15 make seven tool tips, for the icons MenuIconExit (0) to MenuIconTheme (6). An icon
// added before MenuIconTypeForMe raises that value and stops the build here until it has an id.
// The order is not checked and must be kept by hand.
static_assert(ControlMenuBackground - ControlMenuClose + 1 == MenuIconTypeForMe);

// The window's other texts: the speed unit, the warnings' title and the missing help.
enum WindowTextId : int { WindowPerMinute, WindowWarningTitle, WindowHelpMissing, WindowTextCount };

// clang-format off
constexpr TextRow<WindowTextId> kWindowTexts[] = {
    {WindowPerMinute,     "0116", "al minuto"},
    {WindowWarningTitle,  "0062", "Attenzione!"},
    {WindowHelpMissing,   "0065", "Impossibile trovare il file della guida"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kWindowTexts, WindowTextCount));

// The controls' texts, each through textOf(row).
template <typename TextOf>
void fillControlTexts(MainWindowControlTexts& c, const TextOf& textOf)
{
    // The id serves as subscript because the rows stand in enum order. How a row becomes a text is
    // left to textOf, so the constructor and LoadLanguageTexts share one list of assignments and
    // cannot cover different controls.
    const auto text = [&](int id) { return textOf(kControls[id]); };
    c.imgMapDitaToolTip = text(ControlFingerMapToolTip);
    c.imgMappaTastiEsternaToolTip = text(ControlKeyMapToolTip);
    // Reads rows 2 and 3; a third option without a row of its own would run on into row 4, a
    // source caption.
    for (std::size_t i = 0; i < c.optLevelCaption.size(); ++i)
        c.optLevelCaption[i] = text(ControlBeginner + int(i));
    // Reads rows 4 to 8, so the ids must follow the order of the source options.
    for (std::size_t i = 0; i < c.optMenuCaption.size(); ++i)
        c.optMenuCaption[i] = text(ControlBuiltInSentences + int(i));
    // Stops before entry 7, which has no row: 9 + 7 would read row 16, the tool tip for right
    // keystrokes. Entry 7 keeps what it held, which is empty after construction.
    for (int i = 0; i < MenuIconTypeForMe; ++i)
        c.lblMenuToolTip[std::size_t(i)] = text(ControlMenuClose + i);
    // Entry 0 is for right keystrokes, entry 1 for wrong ones.
    c.lblNumBattToolTip = {text(ControlRightKeysToolTip), text(ControlWrongKeysToolTip)};
    c.lblSmileToolTip = text(ControlErrorRatioToolTip);
    c.lblNumFraseToolTip = text(ControlSentenceNumberToolTip);
    // Entry i belongs to level i + 1: rows 20, 21 and 22 for levels 1 to 3.
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        c.lblMediaLevelToolTip[std::size_t(i)] = text(ControlFirstLevelAverageToolTip + i);
    c.lblTasto37ToolTip = text(ControlMenuKeyToolTip);
}

}  // namespace

// Also runs when a MainWindowTexts is created, as Controls is a member of it. The Italian captions
// are therefore there before any load, while the message table and praise words stay empty until a
// load method runs.
MainWindowControlTexts::MainWindowControlTexts()
{
    fillControlTexts(*this, BuiltInText);
}

// The array has static storage, so the reference stays valid for the whole run of the program.
const std::array<const char*, MessageCount>& MainWindowTexts::MessageKeys()
{
    return kMessageKeys;
}

// Replaces every field, so nothing of the previous language remains. Where the lookup gives an
// empty text, the Italian one does not step in.
void MainWindowTexts::LoadLanguageTexts(const Lookup& getLangText, int levelCategory)
{
    // Calling an empty std::function would throw; this gives an empty text for any key instead.
    const auto text = [&](const QString& key) { return getLangText ? getLangText(key) : QString(); };

    // Turns the lookup by key into a function of a table row, the form fillControlTexts calls; the
    // single window texts below use it too.
    const auto lookedUp = LookedUpBy(text);
    fillControlTexts(Controls, lookedUp);
    // The fill leaves this entry alone and it has no key, so the text is the same in any language
    // file. RestoreDesignTimeControlTexts empties it again by replacing the whole set.
    Controls.lblMenuToolTip[MenuIconTypeForMe] = QStringLiteral("NUOVO");

    StrongPraise = LookedUpTexts(kStrongPraise, text);
    MildPraise = LookedUpTexts(kMildPraise, text);

    // Has to be filled before the lines below, which decorate three entries and read LevelName.
    // Assigning a fresh table also keeps a second load from decorating twice. A text "Built-in"
    // under key 0001 becomes "- Built-in ".
    MessageTable = LookedUpTexts(kMessages, text);
    // Key 0001 is also the caption of the built-in source option, so it has no separator of its
    // own: the sentence heading's source part gets the one its Italian text has.
    if (!MessageTable[MessageBuiltInSentences].isEmpty())
        MessageTable[MessageBuiltInSentences] =
            QStringLiteral("- ") + MessageTable[MessageBuiltInSentences] + QLatin1Char(' ');
    // Added without a test for emptiness, so with no text under 0013 the entry is the tag alone.
    MessageTable[MessageWelcomeStart] += QStringLiteral(" <Enter>");
    MessageTable[MessageChooseFile].prepend(QStringLiteral("\r\n"));

    PerMinuteText = lookedUp(kWindowTexts[WindowPerMinute]);
    // As in LevelSettingsFor, any category but 0 counts as expert: 0 takes the text of key 0027, 1
    // or 2 that of 0028.
    LevelName = MessageTable[levelCategory != 0 ? MessageExpert : MessageBeginner];
    WarningTitle = lookedUp(kWindowTexts[WindowWarningTitle]);
    HelpMissingText = lookedUp(kWindowTexts[WindowHelpMissing]);
    HelpFaults = LookedUpHelpFaultTexts(text);
}

void MainWindowTexts::LoadDefaultTexts(int levelCategory)
{
    StrongPraise = ItalianTexts(kStrongPraise);
    MildPraise = ItalianTexts(kMildPraise);
    // The rows are taken as they stand. They already contain their separators and line break, so
    // no decoration follows as it does for a language file.
    MessageTable = ItalianTexts(kMessages);
    PerMinuteText = ItalianText(kWindowTexts[WindowPerMinute]);
    HelpMissingText = ItalianText(kWindowTexts[WindowHelpMissing]);
    HelpFaults = DefaultHelpFaultTexts();
    // Read after MessageTable has been refilled; earlier it would still give the previous
    // language's word.
    LevelName = MessageTable[levelCategory == 0 ? MessageBeginner : MessageExpert];
    WarningTitle = ItalianText(kWindowTexts[WindowWarningTitle]);
}

void LoadMainWindowTexts(MainWindowTexts& texts, bool restoreControls)
{
    // UseLanguageFile and LevelCategory must be up to date before the call, since they choose the
    // texts and the level word.
    if (modClavo.UseLanguageFile) {
        texts.LoadLanguageTexts([](const QString& key) { return GetLangText(key); }, modClavo.LevelCategory);
    } else {
        texts.LoadDefaultTexts(modClavo.LevelCategory);
        // Matters in this branch alone, because LoadLanguageTexts sets Controls itself. When
        // false, captions from an earlier language file stay; a newly created object has the
        // Italian ones already.
        if (restoreControls)
            texts.RestoreDesignTimeControlTexts();
    }
    // These copies change only when this step runs, so calling a load method directly would leave
    // modClavo with the old language. SetLevel also writes modClavo.LevelName, and texts.LevelName
    // then keeps the earlier word until the next load.
    modClavo.PerMinuteText = texts.PerMinuteText;
    modClavo.LevelName = texts.LevelName;
    modClavo.HelpMissingText = texts.HelpMissingText;
    modClavo.HelpFaults = texts.HelpFaults;
}
