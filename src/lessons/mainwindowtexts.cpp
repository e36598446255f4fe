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

QString key4(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

}  // namespace

const std::array<const char*, MessageCount>& MainWindowTexts::MessageKeys()
{
    return kMessageKeys;
}

void MainWindowTexts::LoadLanguageTexts(const Lookup& getLangText, int levelCategory)
{
    const auto text = [&](const QString& key) { return getLangText ? getLangText(key) : QString(); };

    Controls.imgMapDitaToolTip = text(QStringLiteral("0031"));
    Controls.imgMappaTastiEsternaToolTip = text(QStringLiteral("0032"));
    Controls.optLevelCaption[0] = text(QStringLiteral("0027"));
    Controls.optLevelCaption[1] = text(QStringLiteral("0028"));
    Controls.optMenuCaption[0] = text(QStringLiteral("0001"));
    Controls.optMenuCaption[1] = text(QStringLiteral("0064"));
    Controls.optMenuCaption[2] = text(QStringLiteral("0063"));
    Controls.optMenuCaption[3] = text(QStringLiteral("0126"));
    for (int i = 0; i < MenuIconTypeForMe; ++i)
        Controls.lblMenuToolTip[i] = text(key4(35 + i));
    Controls.lblMenuToolTip[MenuIconTypeForMe] = QStringLiteral("NUOVO");
    Controls.optMenuCaption[4] = text(QStringLiteral("0306"));
    Controls.lblNumBattToolTip[0] = text(QStringLiteral("0042"));
    Controls.lblNumBattToolTip[1] = text(QStringLiteral("0043"));
    Controls.lblSmileToolTip = text(QStringLiteral("0208"));
    Controls.lblNumFraseToolTip = text(QStringLiteral("0044"));
    for (int i = 0; i < 3; ++i)
        Controls.lblMediaLevelToolTip[i] = text(key4(45 + i));
    Controls.lblTasto37ToolTip = text(QStringLiteral("0151"));

    StrongPraise = LookedUpTexts(kStrongPraise, text);
    MildPraise = LookedUpTexts(kMildPraise, text);

    MessageTable = LookedUpTexts(kMessages, text);
    // Key 0001 is also the caption of the built-in source option, so it has no separator of its
    // own: the sentence heading's source part gets the one its Italian text has.
    if (!MessageTable[MessageBuiltInSentences].isEmpty())
        MessageTable[MessageBuiltInSentences] =
            QStringLiteral("- ") + MessageTable[MessageBuiltInSentences] + QLatin1Char(' ');
    MessageTable[MessageWelcomeStart] += QStringLiteral(" <Enter>");
    MessageTable[MessageChooseFile].prepend(QStringLiteral("\r\n"));

    PerMinuteText = text(QStringLiteral("0116"));
    LevelName = MessageTable[levelCategory != 0 ? MessageExpert : MessageBeginner];
    WarningTitle = text(QStringLiteral("0062"));
    HelpMissingText = text(QStringLiteral("0065"));
    HelpFaults.tooLarge = text(QStringLiteral("0314"));
    HelpFaults.notRegular = text(QStringLiteral("0315"));
    HelpFaults.outsideFolder = text(QStringLiteral("0316"));
    HelpFaults.unreadable = text(QStringLiteral("0317"));
}

void MainWindowTexts::LoadDefaultTexts(int levelCategory)
{
    StrongPraise = ItalianTexts(kStrongPraise);
    MildPraise = ItalianTexts(kMildPraise);
    MessageTable = ItalianTexts(kMessages);
    PerMinuteText = QStringLiteral("al minuto");
    HelpMissingText = QStringLiteral("Impossibile trovare il file della guida");
    HelpFaults = DefaultHelpFaultTexts();
    LevelName = MessageTable[levelCategory == 0 ? MessageBeginner : MessageExpert];
    WarningTitle = QStringLiteral("Attenzione!");
}

void LoadMainWindowTexts(MainWindowTexts& texts, bool restoreControls)
{
    if (modClavo.UseLanguageFile) {
        texts.LoadLanguageTexts([](const QString& key) { return GetLangText(key); }, modClavo.LevelCategory);
    } else {
        texts.LoadDefaultTexts(modClavo.LevelCategory);
        if (restoreControls)
            texts.RestoreDesignTimeControlTexts();
    }
    modClavo.PerMinuteText = texts.PerMinuteText;
    modClavo.LevelName = texts.LevelName;
    modClavo.HelpMissingText = texts.HelpMissingText;
    modClavo.HelpFaults = texts.HelpFaults;
}
