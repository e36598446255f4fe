// The three-level results report as the PDF button makes it: input from the program state,
// the page drawn and the file written into the private report folder.
#include <QDateTime>
#include <QLocale>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "results/reportfiles.h"
#include "results/reportpdf.h"
#include "results/resultstexts.h"

static void BM_ResultsPdfThreeLevels(benchmark::State& state)
{
    modClavo.reset();
    modClavo.CurrentLevel = 3;
    modClavo.LevelRatio = 0.4f;
    modClavo.LevelName = QStringLiteral("Principiante");
    modClavo.PerMinuteText = QStringLiteral("al minuto");
    modClavo.TotalErrors = 6;
    modClavo.TotalKeystrokes = 400;
    for (int i = 1; i <= 15; ++i)
        modClavo.SentenceSpeeds[std::size_t(i)] = 1.0f + 0.1f * float(i);
    const auto Testi = LoadDefaultTexts(modClavo.LevelName).Testi;
    const QString user = QStringLiteral("ANNA");
    bool ok = true;
    for (auto _ : state) {
        const QString path = ReportPdfPath(user);
        const ResultsPdfInput in =
            ResultsPdfInputFrom(modClavo, Testi, user, QDateTime::currentDateTime(), QLocale::system());
        ok = CreaPDF(in, path) && ok;
    }
    if (!ok)
        state.SkipWithError("the report could not be written");
    modClavo.reset();
}
BENCHMARK(BM_ResultsPdfThreeLevels)->Unit(benchmark::kMicrosecond);
