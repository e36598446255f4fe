#include "results/resultstexts.h"

#include "app/tutortext.h"

namespace {

const std::array<const char*, ResultsTextCount> kKeys = {
    "0091", "0092", "0093", "0094", "0095", "0096", "0097", "0098", "0099", "0100", "0101",
    "0102", "0103", "0076", "0077", "0078", "0079", "0080", "0081", "0082", "0083", "0104",
    "0105", "0107", "0108", "0109", "0110", "0111", "0135", "0139", "0140", "0141", "0142"};

// Blanks added after the language file's text of an entry.
QString suffixAfter(int index)
{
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

const std::array<QString, ResultsTextCount>& defaults()
{
    static const std::array<QString, ResultsTextCount> texts = {
        QStringLiteral("battute / sec"),
        QStringLiteral("battute / min"),
        QStringLiteral("Frase "),
        QStringLiteral("Punteggio"),
        QStringLiteral("Media:"),
        QStringLiteral("Scrivi il tuo nome"),
        QStringLiteral(" - Stampa dei risultati"),
        QStringLiteral("Vuoi eseguire la stampa dei risultati?"),
        QStringLiteral("Stampa inviata alla stampante."),
        QStringLiteral("Errore nella procedura di stampa."),
        QStringLiteral("Risultati ottenuti da: "),
        QStringLiteral("Livello "),
        QStringLiteral("Categoria "),
        QString::fromUtf8("L'esercizio corrente è stato eseguito utilizzando le frasi interne."),
        QString::fromUtf8("L'esercizio corrente è stato eseguito utilizzando il file "),
        QStringLiteral("Risultati complessivi dell'esercizio"),
        QStringLiteral("Digitazioni"),
        QStringLiteral("Punteggio:"),
        QStringLiteral("- Totale errori di battitura:"),
        QStringLiteral("- Totale  numero  battute:"),
        QStringLiteral("- Rapporto errori/battute:"),
        QStringLiteral("Molto bene! Hai terminato l'esercizio di livello "),
        QStringLiteral("Se vuoi continuare premi il pulsante: Continua."),
        QStringLiteral("Se vuoi continuare con l'esercizio precedente, premi il pulsante: Continua."),
        QStringLiteral("Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"),
        QStringLiteral("Complimenti! Hai terminato l'eserczio di dattilografia."),
        QStringLiteral("Se vuoi iniziare da capo premi il pulsante: Continua."),
        QStringLiteral("Se, invece, vuoi uscire dal programma, premi il pulsante: Termina"),
        QStringLiteral("Impossibile creare il file pdf:"),
        QStringLiteral("Ottimo"),
        QStringLiteral("Buono"),
        QStringLiteral("Sufficiente"),
        QStringLiteral("Insufficiente"),
    };
    return texts;
}

const std::array<QString, 3> kDesignTitles = {
    QStringLiteral(" Risultati primo livello - categoria: "),
    QStringLiteral(" Risultati secondo livello - categoria: "),
    QStringLiteral(" Risultati terzo livello - categoria: "),
};

}  // namespace

const std::array<QString, ResultsTextCount>& ResultsTextKeys()
{
    static const std::array<QString, ResultsTextCount> keys = [] {
        std::array<QString, ResultsTextCount> k;
        for (int i = 0; i < ResultsTextCount; ++i)
            k[std::size_t(i)] = QLatin1String(kKeys[std::size_t(i)]);
        return k;
    }();
    return keys;
}

ResultsTexts LoadDefaultTexts(const QString& levelName)
{
    ResultsTexts t;
    for (int i = 0; i < 3; ++i)
        t.lbllivelli[std::size_t(i)] = kDesignTitles[std::size_t(i)] + QLatin1Char(' ') + levelName;
    t.Testi = defaults();
    return t;
}

ResultsTexts LoadLanguageTexts(const QString& levelName, const std::function<QString(const QString&)>& getLangText)
{
    ResultsTexts t;
    auto text = [&](const QString& key) { return getLangText ? getLangText(key) : QString(); };
    t.cmdRisp0Caption = text(QStringLiteral("0112"));
    t.cmdRisp1Caption = text(QStringLiteral("0114"));
    t.cmdRisp0ToolTip = text(QStringLiteral("0112"));
    t.cmdRisp1ToolTip = text(QStringLiteral("0114"));
    t.cmdPrintToolTip = text(QStringLiteral("0086"));
    const char* titleKeys[3] = {"0088", "0089", "0090"};
    for (int i = 0; i < 3; ++i)
        t.lbllivelli[std::size_t(i)] =
            QLatin1Char(' ') + text(QLatin1String(titleKeys[i])) + QLatin1Char(' ') + levelName;
    const auto& keys = ResultsTextKeys();
    for (int i = 0; i < ResultsTextCount; ++i)
        t.Testi[std::size_t(i)] = text(keys[std::size_t(i)]) + suffixAfter(i);
    t.Credit = text(QStringLiteral("0319"));
    return t;
}

ResultsTexts LoadResultsTexts(bool useLanguageFile, const QString& levelName)
{
    if (useLanguageFile)
        return LoadLanguageTexts(levelName, [](const QString& key) { return GetLangText(key); });
    return LoadDefaultTexts(levelName);
}

QString SpeedUnitText(const ResultsTexts& texts)
{
    return QLatin1Char(' ') + texts.Testi[ResultsPerMinute] + QStringLiteral(" = ");
}
