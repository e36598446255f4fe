// One read and one write of a 50 MB profile file of each shape of profileshapes.h (the argument
// is the shape's place in kShapes). Each read finds the file changed, so that it reads and parses
// it again. profile.sh measures the same in fresh processes, with the memory each takes.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include "common/profilefile.h"
#include "profileshapes.h"

namespace {

struct LargeFile {
    QTemporaryDir dir;
    QString path = dir.filePath("p.ini");
    explicit LargeFile(benchmark::State& state)
    {
        const profileshapes::Shape s = profileshapes::kShapes[std::size_t(state.range(0))];
        state.SetLabel(profileshapes::name(s));
        QFile f(path);
        const QByteArray d = profileshapes::make(s, 50 << 20, "Options");
        if (!f.open(QIODevice::WriteOnly) || f.write(d) != d.size())
            state.SkipWithError("no file");
    }
};

void BM_ProfileReadLarge(benchmark::State& state)
{
    LargeFile file(state);
    QString out;
    for (auto _ : state) {
        state.PauseTiming();
        ::chmod(QFile::encodeName(file.path).constData(), 0644);  // a new change time
        state.ResumeTiming();
        profile::GetPrivateProfileString("Options", "Key", "DEF", &out, 255, file.path);
        if (out != "value")
            state.SkipWithError("not read");
    }
}
BENCHMARK(BM_ProfileReadLarge)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ProfileWriteLarge(benchmark::State& state)
{
    LargeFile file(state);
    int i = 0;
    for (auto _ : state) {
        if (profile::WritePrivateProfileString("Options", QString("Key"), QString::number(++i), file.path) == 0)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_ProfileWriteLarge)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
