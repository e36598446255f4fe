#include "common/sentencefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>
#include <unistd.h>

#include "common/cp1252.h"
#include "common/filelock.h"
#include "common/fileutil.h"
#include "common/inimanager.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/programinfo.h"

namespace sentencefile {

namespace {

const char* const kBannerTexts[] = {
    "==============================================",
    "*** Attenzione ***   Non  modificare  manualmente  questo file.",
    "Il file DEVE essere modificato solo con l'Editor di Tastivia",
    "    *** Attention ***     Do  not  modify  improperly  this  file.",
    "This   file   MUST  be  modified  only   using  Frasilab.exe",
    "==============================================",
};

IniManager levelAccess(const QString& path, int level)
{
    IniManager ini;
    ini.setNome(path);
    ini.setSezione(LevelSection(level));
    return ini;
}

// True for a lock file that a process of this machine left when it ended without removing it.
bool leftByEndedProcess(const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if (info.isSymLink() || !info.isFile())
        return false;
    qint64 pid = 0;
    QString host, app;
    if (!QLockFile(lockPath).getLockInfo(&pid, &host, &app) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The temporary files of a save of target: "<target>." and six letters or digits, plain files of
// this user written from just before the lock was taken up to a minute after.
QStringList tempFilesOf(const QDir& dir, const QString& target, const QDateTime& lockMade)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    QStringList out;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = f.fileName();
        if (!name.startsWith(target) || !suffix.match(name.mid(target.size())).hasMatch() || f.isSymLink() ||
            !f.isFile() || f.ownerId() != ::geteuid())
            continue;
        // A save writes its temporary file right after taking the lock.
        const QDateTime written = f.lastModified();
        if (written >= lockMade.addSecs(-2) && written <= lockMade.addSecs(60))
            out << f.absoluteFilePath();
    }
    return out;
}

}  // namespace

int RemoveSaveLeftovers(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo& lockInfo : dir.entryInfoList({QStringLiteral("*.qzk.lock")}, QDir::Files | QDir::Hidden)) {
        const QString lockPath = lockInfo.absoluteFilePath();
        if (!leftByEndedProcess(lockPath))
            continue;
        const QDateTime lockMade = lockInfo.lastModified();
        const QString target = lockInfo.fileName().chopped(int(qstrlen(".lock")));
        // Taking the lock drops the ended process's file; while it is held no save of the file
        // can be writing a temporary file.
        QLockFile lock(lockPath);
        if (!lock.tryLock(0))
            continue;
        ++removed;
        for (const QString& temp : tempFilesOf(dir, target, lockMade))
            if (QFile::remove(temp))
                ++removed;
        lock.unlock();
    }
    return removed;
}

QString LevelSection(int level)
{
    return QStringLiteral("Livello") + QString::number(level);
}

QByteArray Banner()
{
    QByteArray b;
    for (const char* line : kBannerTexts)
        b += '"' + QByteArray(line) + "\"\r\n";
    b += "\r\n";
    return b;
}

QByteArray NewFileContent()
{
    QByteArray b = Banner();
    b += '[' + cp1252::encode(VersionSection) + "]\r\n";
    b += cp1252::encode(VersionKey) + '=' + cp1252::encode(EditorVersion()) + "\r\n";
    for (int level = 1; level <= LevelCount; ++level) {
        b += '[' + cp1252::encode(LevelSection(level)) + "]\r\n";
        b += "1=\r\n";
    }
    return b;
}

CreateResult CreateSentenceFile(const QString& path)
{
    CreateResult r;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.absoluteDir().exists()) {
        r.code = QFileDevice::OpenError;
        r.error = SharedText(SharedTextId::NoFolder) + QLatin1Char(' ') + info.absolutePath();
        return r;
    }
    const QString full = info.absoluteFilePath();
    if (info.exists() && !info.isFile()) {
        r.code = QFileDevice::OpenError;
        r.error = SharedText(SharedTextId::NotAFile) + QLatin1Char(' ') + full;
        return r;
    }
    // A read-only file is made writable so that it can be replaced; through its descriptor, so
    // that a link of another user is not followed.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))) {
        QString why;
        if (!MakeChosenFileWritable(full, &why) || !QFileInfo(full).isWritable()) {
            r.code = QFileDevice::PermissionsError;
            r.error = SharedText(SharedTextId::ReadOnlyFile) + QLatin1Char(' ') + full;
            if (!why.isEmpty())
                r.error += QLatin1Char('\n') + why;
            return r;
        }
    }

    QString why;
    LockFailure lockFailure;
    if (profile::WriteWholeFile(full, NewFileContent(), profile::Links::User, &why, &lockFailure) != 0) {
        r.ok = true;
        return r;
    }
    r.code = lockFailure.code != QFileDevice::NoError ? lockFailure.code : QFileDevice::WriteError;
    // "In use" only for a lock that another running process holds; a folder that refuses the
    // lock is named, never the lock file.
    if (lockFailure.heldByOther) {
        r.error = SharedText(SharedTextId::FileInUse) + QLatin1Char(' ') + full;
    } else if (lockFailure.code == QFileDevice::PermissionsError) {
        r.unwritableFolder = info.absolutePath();
        r.error = r.unwritableFolder + QStringLiteral(": ") + lockFailure.reason;
    } else if (lockFailure.code != QFileDevice::NoError) {
        r.error = full + QStringLiteral(".lock: ") + lockFailure.reason;
    } else {
        r.error = why;
    }
    return r;
}

QString JoinSentence(const QString& line1, const QString& line2)
{
    QString v = line1.trimmed();
    if (!line2.isEmpty())
        v += SentenceSeparator + line2.trimmed();
    return v;
}

SentenceLines SplitSentence(const QString& value)
{
    SentenceLines s;
    const qsizetype p = value.indexOf(SentenceSeparator);
    if (p < 0) {
        s.line1 = value;
        return s;
    }
    s.twoLines = true;
    s.line1 = value.left(p);
    s.line2 = value.mid(p + SentenceSeparator.size());
    return s;
}

QString ReadSentenceValue(const QString& path, int level, int number)
{
    return levelAccess(path, level).Leggi(QString::number(number), QString());
}

std::array<int, LevelCount> CountSentences(const QString& path, int perLevel)
{
    std::array<int, LevelCount> counts{};
    for (int level = 1; level <= LevelCount; ++level) {
        const IniManager ini = levelAccess(path, level);
        for (int n = 1; n <= perLevel; ++n)
            if (!ini.Leggi(QString::number(n), QString()).isEmpty())
                ++counts[std::size_t(level - 1)];
    }
    return counts;
}

}  // namespace sentencefile
