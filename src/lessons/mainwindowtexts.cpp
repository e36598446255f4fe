#include "lessons/mainwindowtexts.h"

#include "app/modclavo.h"
#include "app/tutortext.h"

namespace {

const std::array<const char*, MessageCount> kMessageKeys{
    "0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010",  // 0-9
    "0011", "0137", "0013", "0014", "0019", "0020", "1002", "0021", "0022", "0023",  // 10-19
    "0024", "0025", "0026", "0029", "0030", "0015", "0016", "0017", "0018", "0027",  // 20-29
    "0028", "1008", "0117", "0118", "0119", "0137", "0120", "0121", "0122", "0123",  // 30-39
    "0124", "0125", "0126", "0318"};                                                 // 40-43

const std::array<const char*, MessageCount> kDefaultMessages{
    "- Frasi interne ",
    "-  Primo livello: frase",
    "-  Secondo livello: frase ",
    "-  Terzo livello: frase ",
    "Con questo esercizio questo pulsante non è disponibile.",
    "Vuoi iniziare da capo le esercitazioni?",
    "Hai totalizzato ",
    "punti e, digitando alla media di",
    "battute",
    "hai anche superato il tuo record precedente.",
    "Premi il tasto Enter per continuare.",
    "Ciao",
    "Per iniziare gli esercizi scegli il livello di difficoltà e premi il pulsante < Enter> ",
    "\r\nSeleziona dalla lista il file con cui esercitarti",
    "La tastiera in uso non è impostata per la lingua",
    "Il programma, quindi, potrebbe non funzionare correttamente.",
    "svizzero",
    "Vuoi salvare il nome dell'esercizio che hai appena terminato?",
    "Se rispondi  Sì  la prossima volta che sceglierai di esercitarti con il corso di",
    "dattilografia  sarà  selezionato   automaticamente   l'esercizio   successivo.",
    "Se scegli No sarà cancellato l'eventuale riferimento al precedente esercizio",
    "e la prossima volta deciderai tu da dove iniziare.",
    "Se, invece, scegli Annulla non sarà fatta alcuna modifica.",
    "Vuoi stampare la tastiera di ",
    "(la tastiera verrà stampata esattamente come la vedi in questo momento)",
    "Vuoi chiudere il programma?",
    "(Se chiudi il programma adesso, tutti i dati verranno persi)",
    "Il tasto Blocca Maiuscole non deve essere premuto.",
    "Il pulsante destro del mouse non deve essere premuto!",
    "Principiante",
    "Esperto",
    "Tastiera svizzera",
    "Controllate le impostazioni della lingua nella guida in linea",
    "punti, digitando alla media di",
    "Modifica la divisione della tastiera alternando lo schema classico con quello adottato nelle tastiere ergomiche",
    "Ciao",
    "minuti",
    "Errore nell'apertura del file:",
    "Premi OK per proseguire.",
    "Tempo stimato per terminare l'esercizio:",
    "File di testo troppo lungo, scegliere un file di minori dimensioni e riprovare.",
    "File Tastivia",
    "File di testo",
    "Il file di testo è vuoto:"};

const std::array<const char*, PraiseCount> kStrongPraise{"Magnifico!",  "Eccezionale!",  "Sei grande!",  "Fantastico!",
                                                         "Eccellente!", "Insuperabile!", "Sensazionale!"};
const std::array<const char*, PraiseCount> kMildPraise{"Bene!",      "Molto bene!", "Ottimo!",        "Perfetto!",
                                                       "Benissimo!", "Splendido!",  "Buon risultato!"};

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

    for (int i = 0; i < PraiseCount; ++i)
        StrongPraise[i] = text(key4(48 + i));
    for (int i = 0; i < PraiseCount; ++i)
        MildPraise[i] = text(key4(55 + i));

    for (int i = 0; i < MessageCount; ++i)
        MessageTable[i] = text(QString::fromLatin1(kMessageKeys[i]));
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
    for (int i = 0; i < PraiseCount; ++i)
        StrongPraise[i] = QString::fromUtf8(kStrongPraise[i]);
    for (int i = 0; i < PraiseCount; ++i)
        MildPraise[i] = QString::fromUtf8(kMildPraise[i]);
    for (int i = 0; i < MessageCount; ++i)
        MessageTable[i] = QString::fromUtf8(kDefaultMessages[i]);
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
