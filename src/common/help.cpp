#include "common/help.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText)
{
    HelpRequest r;
    r.path = appFolder + QLatin1String(HelpFileName);
    // Only a file the help window can show counts as found.
    r.found = ReadHelpFile(appFolder, r.path).has_value();
    if (topic > 0)
        r.anchor = QString::number(topic);
    r.message = helpMissingText + QLatin1Char(' ') + QLatin1String(HelpFileName);
    return r;
}

std::optional<QByteArray> ReadHelpFile(const QString& folder, const QString& path)
{
    // Links followed on both sides, so that nothing leads out of the folder.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOFOLLOW: no link put in its place
    // since.
    const int fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > HelpFileLimit) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte more than the limit tells a file that grew past it since.
    QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    bool ok = true;
    for (;;) {
        if (got == data.size()) {
            if (got > HelpFileLimit) {
                ok = false;
                break;
            }
            data.resize(std::min<qsizetype>(got + 65536, HelpFileLimit + 1));
        }
        const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    if (!ok || got > HelpFileLimit)
        return std::nullopt;
    data.truncate(got);
    return data;
}
