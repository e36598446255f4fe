/*
 * Checks the wording of the results window from its two sources: the built-in Italian texts, and a
 * language file read through a lookup function. Both loaders take the level name and put it into
 * the three level headings. The language test also records the keys asked for, so it fixes the
 * order of the lookups as well as where each answer ends up.
 */
#include <QMap>
#include <gtest/gtest.h>

#include "results/resultstexts.h"

TEST(ResultsTexts, ItalianDefaults)
{
    const ResultsTexts t = LoadDefaultTexts(QStringLiteral("Principiante"));
    // The built-in headings have two blanks before the level name; those from a language file have
    // one.
    EXPECT_EQ(t.lbllivelli[0], QStringLiteral(" Risultati primo livello - categoria:  Principiante"));
    EXPECT_EQ(t.lbllivelli[2], QStringLiteral(" Risultati terzo livello - categoria:  Principiante"));
    EXPECT_EQ(t.Testi[ResultsSentence], QStringLiteral("Frase "));
    EXPECT_EQ(t.Testi[ResultsObtainedBy], QStringLiteral("Risultati ottenuti da: "));
    EXPECT_EQ(t.Testi[ResultsLevel], QStringLiteral("Livello "));
    EXPECT_EQ(t.Testi[ResultsTotalKeystrokes], QStringLiteral("- Totale  numero  battute:"));
    EXPECT_EQ(t.Testi[ResultsLevelDone], QStringLiteral("Molto bene! Hai terminato l'esercizio di livello "));
    EXPECT_EQ(t.Testi[ResultsFooterBuiltIn],
              QString::fromUtf8("L'esercizio corrente è stato eseguito utilizzando le frasi interne."));
    // Leaving a level and leaving the run share one text in the defaults.
    EXPECT_EQ(t.Testi[ResultsLevelQuit], t.Testi[ResultsRunQuit]);
    EXPECT_EQ(t.Testi[ResultsVerdictExcellent], QStringLiteral("Ottimo"));
    EXPECT_EQ(t.Testi[ResultsVerdictPoor], QStringLiteral("Insufficiente"));
    EXPECT_EQ(t.cmdRisp0Caption, QStringLiteral("Continua"));
    EXPECT_EQ(t.cmdRisp0ToolTip, QStringLiteral("Ritorna all'esercizio precedente"));
    EXPECT_EQ(t.cmdRisp1ToolTip, QStringLiteral("Chiude il programma"));
    EXPECT_EQ(t.cmdPrintToolTip, QStringLiteral("Stampa la classifica"));
    EXPECT_EQ(SpeedUnitText(t), QStringLiteral(" battute / min = "));
    // No entry of the table may be left without a default.
    for (const QString& s : t.Testi)
        EXPECT_FALSE(s.isEmpty());
}

TEST(ResultsTexts, LanguageFileTextsKeysAndBlanks)
{
    // Each table key first answers with its own name, so a mix-up of keys would show. The entries
    // set after the loop replace or add to these, so they must come later.
    QMap<QString, QString> file;
    for (const QString& key : ResultsTextKeys())
        file[key] = QStringLiteral("T") + key;
    file["0088"] = QStringLiteral("Risultati primo livello - categoria:");
    file["0112"] = QStringLiteral("Weiter");
    file["0114"] = QStringLiteral("Beenden");
    file["0086"] = QStringLiteral("Drucken");
    file.remove("0142");  // a missing key gives an empty text
    QStringList asked;
    // Keys are noted in the order asked, repeats included, for the checks at the end.
    const ResultsTexts t = LoadLanguageTexts(QStringLiteral("Esperto"), [&](const QString& key) {
        asked << key;
        return file.value(key);
    });
    // One blank before the level name.
    EXPECT_EQ(t.lbllivelli[0], QStringLiteral(" Risultati primo livello - categoria: Esperto"));
    EXPECT_EQ(t.lbllivelli[1], QStringLiteral("  Esperto"));  // key 0089 missing
    EXPECT_EQ(t.cmdRisp0Caption, QStringLiteral("Weiter"));
    // In a language file the caption and the tooltip come from the same key, 0112, which is why it
    // is asked for twice.
    EXPECT_EQ(t.cmdRisp0ToolTip, t.cmdRisp0Caption);
    EXPECT_EQ(t.cmdRisp1ToolTip, QStringLiteral("Beenden"));
    EXPECT_EQ(t.cmdPrintToolTip, QStringLiteral("Drucken"));
    // No answer of the lookup contains "Print" or "File PDF", so these two come from the loader
    // itself.
    EXPECT_EQ(t.cmdPrintCaption, QStringLiteral("Print"));
    EXPECT_EQ(t.cmdPDFToolTip, QStringLiteral("File PDF"));

    EXPECT_EQ(t.Testi[ResultsPerSecond], QStringLiteral("T0091"));
    // The loader adds the blanks that join a text to the value after it: one here, three after
    // T0101.
    EXPECT_EQ(t.Testi[ResultsSentence], QStringLiteral("T0093 "));
    EXPECT_EQ(t.Testi[ResultsObtainedBy], QStringLiteral("T0101   "));
    EXPECT_EQ(t.Testi[ResultsLevel], QStringLiteral("T0102 "));
    EXPECT_EQ(t.Testi[ResultsCategory], QStringLiteral("T0103 "));
    EXPECT_EQ(t.Testi[ResultsFooterBuiltIn], QStringLiteral("T0076"));
    EXPECT_EQ(t.Testi[ResultsContinuePrevious], QStringLiteral("T0107"));
    EXPECT_EQ(t.Testi[ResultsRunQuit], QStringLiteral("T0111"));
    EXPECT_EQ(t.Testi[ResultsPdfFailed], QStringLiteral("T0135"));
    EXPECT_EQ(t.Testi[ResultsVerdictPoor], QString());

    // The controls first, then the table in order, then the reports' footer.
    ASSERT_EQ(asked.size(), 8 + ResultsTextCount + 1);
    // The length was asserted first, so these slices are sure to lie inside the list.
    EXPECT_EQ(asked.mid(0, 8), (QStringList{"0112", "0114", "0112", "0114", "0086", "0088", "0089", "0090"}));
    EXPECT_EQ(asked.mid(8 + ResultsTextCount - 1), (QStringList{"0142", "0319"}));
    EXPECT_EQ(t.Credit, QString());  // missing in this file
}
