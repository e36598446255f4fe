// Practice material: a text file just under the size limit read into one practice text, and a
// sentence of a sentence file read, fitted to the display and filtered (the longest value that
// the settings store returns, shortened one character at a time).
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "common/inimanager.h"
#include "common/sentencefile.h"
#include "lessons/keytable.h"
#include "lessons/readsentence.h"
#include "lessons/sentencesources.h"

namespace {

void BM_ReadTextExercise(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("testo.txt");
    QByteArray text;
    while (text.size() + 60 < sources::TextFileSizeLimit)
        text += "Ogni mattina Marta scende al lago con il suo cane. \r\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    f.close();
    QString out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTextExercise(path, &out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ReadTextExercise);

void BM_ReadSentenceLongestValue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("frasi.qzk");
    sentencefile::CreateSentenceFile(path);
    const QString line = QString(120, QLatin1Char('m'));
    IniManager ini;
    ini.setNome(path);
    ini.setSezione(sentencefile::LevelSection(1));
    ini.Scrivi(QStringLiteral("1"), sentencefile::JoinSentence(line, line));
    modClavo.reset();
    BuildKeyTable(SwissGerman);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    const QFontMetrics fm(font);
    const DisplayWidth display{[fm](const QString& s) { return fm.horizontalAdvance(s); }, 587};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSentence(path, 1, 1, display));
}
BENCHMARK(BM_ReadSentenceLongestValue);

}  // namespace
