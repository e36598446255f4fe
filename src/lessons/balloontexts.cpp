/*
 * Fills the balloon tips' titles and texts from three constant tables, each row holding an index,
 * a language-file key and an Italian text. One decision at the start of LoadBalloonTexts picks the
 * source for all of them, so a result never mixes looked-up and Italian texts.
 */
#include "lessons/balloontexts.h"

#include "common/texttable.h"

namespace {

enum BalloonTitle : int { LevelTitle = 0, SourceTitle = 1 };

// clang-format off
constexpr TextRow<BalloonTitle> kTitles[] = {
    {LevelTitle,  "0034", "Livello di difficoltà"},
    {SourceTitle, "0172", "Esercitazioni e corsi"},
};
// optLevel(0) and (1).
constexpr TextRow<int> kLevelTips[] = {
    {0, "0170", "Imposta il programma in modalità principiante"},
    {1, "0171", "Imposta il programma in modalità esperto"},
};
// optMenu(0) to (4).
constexpr TextRow<int> kSourceTips[] = {
    {0, "0173", "Consente di esercitarsi utilizzando le frasi interne"},
    {1, "0174", "Consente di esercitarsi utilizzando un corso di dattilografia"},
    {2, "0176", "Consente di esercitarsi utilizzando degli esercizi personalizzati"},
    {3, "0175", "Consente di esercitarsi utilizzando dei comuni file di testo"},
    {4, "0177", "Consente di accedere alla sezione allenamento e gioco"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kTitles, 2) &&
              ListsEveryIdInOrder(kLevelTips, std::tuple_size_v<decltype(BalloonTexts::level)>) &&
              ListsEveryIdInOrder(kSourceTips, std::tuple_size_v<decltype(BalloonTexts::source)>));

}  // namespace

BalloonTexts LoadBalloonTexts(bool useLanguageFile, const std::function<QString(const QString&)>& getLangText)
{
    // An empty getLangText also leads to the Italian texts, since calling an empty std::function
    // would throw.
    if (useLanguageFile && getLangText) {
        const auto titles = LookedUpTexts(kTitles, getLangText);
        // The values follow the member order of BalloonTexts. Tips are placed by row, not by key:
        // optMenu(2) gets key 0176 and optMenu(3) key 0175.
        return BalloonTexts{titles[LevelTitle], LookedUpTexts(kLevelTips, getLangText), titles[SourceTitle],
                            LookedUpTexts(kSourceTips, getLangText)};
    }
    const auto titles = ItalianTexts(kTitles);
    return BalloonTexts{titles[LevelTitle], ItalianTexts(kLevelTips), titles[SourceTitle], ItalianTexts(kSourceTips)};
}
