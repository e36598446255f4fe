// One read or one write of a profile file, measured alone in a fresh process: the CPU time it
// takes and the memory it adds at its peak.
//
//   profile_probe make SHAPE FILE [MB]   writes a file of MB megabytes (default 50) of SHAPE
//                                       (junk_before, junk_inside, keys, sections_100k,
//                                       sections_1m) ending in [Options] Key=value
//   profile_probe read FILE              reads [Options] Key once
//   profile_probe write FILE             writes [Options] Key once
//   profile_probe settings FILE          saves the tutor's settings once, as its close does
//
// read, write and settings print: op=... file_mb=... cpu_ms=... peak_mb=... (the peak resident memory above
// the resident memory before the operation) ratio=... (peak_mb / file_mb) value=...

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

#include "common/profilefile.h"
#include "lessons/settingsfile.h"
#include "profileshapes.h"

namespace {

// A field of /proc/self/status in kB.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Resets the peak resident memory to the present one (Linux 4.0 and later).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

int usage()
{
    std::fprintf(stderr, "usage: profile_probe make SHAPE FILE [MB] | read FILE | write FILE | settings FILE\n");
    return 2;
}

// Settings that differ from every default, so that the save changes each key.
TutorSettings changedSettings()
{
    TutorSettings s;
    s.LanguageName = QStringLiteral("German");
    s.SoundOn = false;
    s.ColorTheme = 7;
    s.Window.ErgonomicSplit = true;
    s.Window.FingerMapOn = false;
    s.Window.HighlightKeys = false;
    s.Window.SimpleKeyboard = true;
    s.Window.LevelCategory = 1;
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string op = argv[1];
    if (op == "make") {
        if (argc < 4)
            return usage();
        for (const profileshapes::Shape s : profileshapes::kShapes) {
            if (std::strcmp(profileshapes::name(s), argv[2]) != 0)
                continue;
            const qsizetype mb = argc > 4 ? std::atol(argv[4]) : 50;
            QFile f(QString::fromLocal8Bit(argv[3]));
            const QByteArray d = profileshapes::make(s, mb * 1024 * 1024, "Options");
            return f.open(QIODevice::WriteOnly) && f.write(d) == d.size() ? 0 : 1;
        }
        return usage();
    }
    if (op != "read" && op != "write" && op != "settings")
        return usage();
    const QString file = QString::fromLocal8Bit(argv[2]);
    const double fileMb = double(QFile(file).size()) / (1024 * 1024);
    QString value;
    resetPeak();
    const long before = statusKb("VmRSS:");
    const double cpu0 = cpuMs();
    int ok = 1;
    if (op == "read")
        profile::GetPrivateProfileString("Options", "Key", "DEF", &value, 255, file);
    else if (op == "write")
        ok = profile::WritePrivateProfileString("Options", QString("Key"), QString("new value"), file);
    else
        ok = WriteTutorSettings(file, changedSettings());
    const double cpu = cpuMs() - cpu0;
    const double peakMb = double(statusKb("VmHWM:") - before) / 1024;
    std::printf("op=%s file_mb=%.1f cpu_ms=%.0f peak_mb=%.1f ratio=%.2f value=%s\n", op.c_str(), fileMb, cpu, peakMb,
                fileMb > 0 ? peakMb / fileMb : 0.0,
                op == "read" ? value.toUtf8().constData() : (ok ? "written" : "refused"));
    return 0;
}
