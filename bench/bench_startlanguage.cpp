// The main window's load with a language file: the shipped German file as it is (argument -1),
// and with its texts after 50 MB of each shape of profileshapes.h (the argument is the shape's
// place in kShapes). Each load reads the language file once, however many texts it takes from it
// ("language_file_reads" per load).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include "app/modclavo.h"
#include "common/profilefile.h"
#include "common/waits.h"
#include "lessons/gui/frmclavo.h"
#include "profileshapes.h"

namespace {

// A program folder with Lang/German.lng chosen in the settings; with a shape (0 and up), the
// file's texts come after 50 MB of that shape.
bool makeProgramFolder(const QString& folder, int shape, QString* languageFile)
{
    QFile shipped(QStringLiteral(TASTIVIA_SOURCE_DIR "/data/Lang/German.lng"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = shipped.readAll();
    if (shape >= 0) {
        const QByteArray header = "[Strings]\r\n";
        const QByteArray texts = text.mid(text.indexOf(header) + header.size());
        text = profileshapes::make(profileshapes::kShapes[std::size_t(shape)], 50 << 20, "Strings", texts);
    }
    *languageFile = folder + QStringLiteral("/Lang/German.lng");
    QFile lang(*languageFile);
    QFile ini(folder + QStringLiteral("/Tastivia.ini"));
    return QDir().mkpath(folder + QStringLiteral("/Lang")) && lang.open(QIODevice::WriteOnly) &&
           lang.write(text) == text.size() && ini.open(QIODevice::WriteOnly) &&
           ini.write("[Options]\r\n[Language]\r\nCurrentLanguage=German\r\n") > 0;
}

void BM_LoadWithLanguageFile(benchmark::State& state)
{
    QTemporaryDir home;
    QString languageFile;
    if (!makeProgramFolder(home.path(), int(state.range(0)), &languageFile)) {
        state.SkipWithError("no program folder");
        return;
    }
    if (state.range(0) >= 0)
        state.SetLabel(profileshapes::name(profileshapes::kShapes[std::size_t(state.range(0))]));
    qputenv("TASTIVIA_HOME", home.path().toUtf8());
    const auto savedEnd = frmClavo::EndProgram();
    frmClavo::EndProgram() = [] {};
    const auto savedDialogs = frmClavo::DialogStandIn();
    frmClavo::DialogStandIn() = [](int, QWidget*) {};
    long reads = 0;
    profile::SetReadObserver([&](const QString& path) { reads += path == languageFile; });
    QFile lang(languageFile);
    lang.open(QIODevice::ReadWrite);
    qint64 loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new modification time: each load finds the file changed since the last one.
        lang.setFileTime(QDateTime::currentDateTime().addSecs(-3600 + loads), QFileDevice::FileModificationTime);
        // As at a real start, the file has not changed in the last moments: read once, it is kept.
        QThread::msleep(300);
        ++loads;
        modClavo.reset();
        SetProgramClosing(false);
        state.ResumeTiming();
        frmClavo w;
        w.Form_Load();
        if (!modClavo.UseLanguageFile)
            state.SkipWithError("the language file was not used");
        state.PauseTiming();
        w.Form_Unload();
        state.ResumeTiming();
    }
    state.counters["language_file_reads"] = benchmark::Counter(double(reads), benchmark::Counter::kAvgIterations);
    profile::SetReadObserver({});
    frmClavo::EndProgram() = savedEnd;
    frmClavo::DialogStandIn() = savedDialogs;
    SetProgramClosing(false);
    modClavo.reset();
    qunsetenv("TASTIVIA_HOME");
}

}  // namespace

BENCHMARK(BM_LoadWithLanguageFile)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond);
