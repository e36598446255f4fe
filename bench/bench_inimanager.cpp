// Settings store: one key read from, and one key written into, a settings file of 200 keys.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "common/inimanager.h"

namespace {

// Four sections of 50 keys each, as a well-filled Tastivia.ini.
QByteArray settingsFile()
{
    QByteArray text;
    for (const char* section : {"Options", "Language", "AccessName", "EditorLanguage"}) {
        text += '[' + QByteArray(section) + "]\r\n";
        for (int i = 0; i < 50; ++i)
            text += "Key" + QByteArray::number(i) + '=' + QByteArray(20, 'v') + QByteArray::number(i) + "\r\n";
    }
    return text;
}

struct SettingsFolder {
    QTemporaryDir dir;
    IniManager ini;
    SettingsFolder()
    {
        const QString path = dir.filePath("Tastivia.ini");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(settingsFile());
        ini.setNome(path);
    }
};

void BM_IniManagerLeggi(benchmark::State& state)
{
    SettingsFolder s;
    s.ini.setSezione("EditorLanguage");  // the last section: the whole file is scanned
    for (auto _ : state)
        benchmark::DoNotOptimize(s.ini.Leggi("Key49", ""));
}
BENCHMARK(BM_IniManagerLeggi);

void BM_IniManagerScrivi(benchmark::State& state)
{
    SettingsFolder s;
    s.ini.setSezione("Language");
    int i = 0;
    for (auto _ : state)  // a new value each time, so that every call rewrites the file
        benchmark::DoNotOptimize(s.ini.Scrivi("Key25", QString::number(++i)));
}
BENCHMARK(BM_IniManagerScrivi);

}  // namespace
