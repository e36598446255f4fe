#pragma once
// A print server of the test's own: cupsd with its configuration, programs, spool, logs and
// printed pages in a temporary folder, listening only on its own socket, with one PDF queue as
// its default. The process talks to it alone (CUPS_SERVER); the machine's print system is never
// touched.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/testutil.h"

namespace testutil {

class CupsServer {
public:
    static constexpr const char* Queue = "TastiviaPDF";
    // The backend of the server's own, named as its queue's device.
    static constexpr const char* Backend = "tastivia-page";

    // Starts cupsd and adds the queue; false, with the reason in *why, when that cannot be done.
    // The queue has no driver: a backend of the server's own writes each job's PDF as it came
    // into the server's folder, for root and any other user alike and apart from every other
    // server, so that several tests can print at once. Without a driver no process of the print
    // user takes part, so the folders above the server's need not be open to it.
    bool start(QString* why)
    {
        if (!dir_.isValid())
            return fail(why, QStringLiteral("no temporary folder"));
        if (socketDir_.isEmpty())
            return fail(why, QStringLiteral("no folder for the socket: ") + socketDirError_);
        for (const char* sub : {"conf", "spool/temp", "cache", "state", "log", "out", "bin/backend"})
            QDir().mkpath(path(QString::fromLatin1(sub)));
        if (!installBackend())
            return fail(why, QStringLiteral("the backend could not be installed"));
        const QString files = QStringLiteral(
                                  "ServerRoot %1/conf\nServerBin %1/bin\nRequestRoot %1/spool\n"
                                  "TempDir %1/spool/temp\nCacheDir %1/cache\nStateDir %1/state\n"
                                  "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                  "PageLog %1/log/page_log\nPrintcap %1/state/printcap\n")
                                  .arg(dir_.path());
        const QString conf = QStringLiteral(
                                 "Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                 "DefaultAuthType None\n<Location />\nOrder Allow,Deny\nAllow all\n"
                                 "</Location>\n<Policy default>\n<Limit All>\nOrder Deny,Allow\n</Limit>\n"
                                 "</Policy>\n")
                                 .arg(socket());
        writeFile(path(QStringLiteral("conf/cups-files.conf")), files.toUtf8());
        writeFile(path(QStringLiteral("conf/cupsd.conf")), conf.toUtf8());

        // Before the first call of the print system in this process, which keeps its server.
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        cupsSetServer(socket().toLocal8Bit().constData());

        const QString cupsd = tool(QStringLiteral("cupsd"));
        if (cupsd.isEmpty())
            return fail(why, QStringLiteral("cupsd is not installed"));
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // The server ends with the test, even when the test is killed.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                              QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf"))});
        if (!server_.waitForStarted(HangLimitMs))
            return fail(why, QStringLiteral("cupsd did not start: ") + server_.errorString());
        // A server that cannot work (no listener socket, say) logs it as an emergency and runs on
        // without answering: the wait ends there.
        const bool up = QTest::qWaitFor(
            [this] {
                return server_.state() != QProcess::Running || !emergencies().isEmpty() ||
                       (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) &&
                        lastOutput_.trimmed() == QStringLiteral("scheduler is running"));
            },
            HangLimitMs);
        if (!emergencies().isEmpty())
            return fail(why, QStringLiteral("cupsd cannot work: ") + emergencies());
        if (!up || server_.state() != QProcess::Running)
            return fail(
                why, QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(server_.readAll()) + errorLog());

        const QStringList add = {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-E"),
                                 QStringLiteral("-v"),
                                 QString::fromLatin1(Backend) + QLatin1Char(':') + path(QStringLiteral("out"))};
        if (!run(QStringLiteral("lpadmin"), add) ||
            !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(Queue)}))
            return fail(why, QStringLiteral("lpadmin could not add the queue: ") + lastOutput_);
        return true;
    }

    ~CupsServer()
    {
        if (server_.state() == QProcess::Running) {
            server_.terminate();
            if (!server_.waitForFinished(HangLimitMs))
                server_.kill();
            server_.waitForFinished(HangLimitMs);
        }
        qunsetenv("CUPS_SERVER");
        if (!socketDir_.isEmpty()) {
            QFile::remove(socket());
            QDir().rmdir(socketDir_);
        }
    }

    // Makes the queue take or refuse new jobs, as cupsaccept and cupsreject do.
    bool setAccepting(bool on)
    {
        return run(on ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {QString::fromLatin1(Queue)});
    }

    // Sets one of the queue's defaults ("name=value"); *why (when given) gets the cause of a failure.
    bool setQueueDefault(const QString& option, QString* why = nullptr)
    {
        const bool ok = run(QStringLiteral("lpadmin"),
                            {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-o"), option});
        if (why)
            *why = lastOutput_;
        return ok;
    }

    struct Job {
        int id = 0;
        QString title;
        bool done = false;  // completed, not stopped or aborted
    };

    // Every job the queue was given, finished or not.
    QList<Job> jobs() const
    {
        QList<Job> out;
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, Queue, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < n; ++i)
            out.push_back({list[i].id, QString::fromUtf8(list[i].title), list[i].state == IPP_JSTATE_COMPLETED});
        cupsFreeJobs(n, list);
        return out;
    }

    // The PDF the queue wrote for job `id`, once the job has finished; empty when it wrote none
    // by the hang limit.
    QString waitForPage(int id)
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const Job& j : jobs())
                    if (j.id == id && j.done)
                        found = pageOf(id);
                return !found.isEmpty();
            },
            HangLimitMs);
        return found;
    }

    QString errorLog() const { return QString::fromLocal8Bit(readFile(path(QStringLiteral("log/error_log")))); }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The server's socket: in a folder of its own under /tmp, so that its path stays within the
    // 107 bytes a socket's path may have, however deep the checkout lies.
    QString socket() const { return socketDir_ + QStringLiteral("/cups.sock"); }

    // The error log's emergency lines, which say the server cannot work.
    QString emergencies() const
    {
        QStringList lines = errorLog().split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) { return !line.startsWith(QStringLiteral("X ")); });
        return lines.join(QLatin1Char('\n'));
    }

    // A private folder (0700) for the socket, made where a path is short whatever TMPDIR says.
    static QString MakeSocketFolder(QString* error)
    {
        QByteArray name = "/tmp/tastivia-cups-XXXXXX";
        if (::mkdtemp(name.data()))
            return QFile::decodeName(name);
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    // The backend writes job n's document as out/job-n.pdf, whole or not at all.
    QString pageOf(int id) const
    {
        const QString page = path(QStringLiteral("out/job-%1.pdf").arg(id));
        return QFileInfo(page).size() > 0 ? page : QString();
    }

    // The server's programs: the system's, and in backend/ one of its own. A backend that only
    // its owner may run is run as the server's own user (root too, not as the print user), so it
    // writes into the server's folder.
    bool installBackend() const
    {
        for (const char* sub : {"daemon", "filter", "notifier", "monitor", "cgi-bin", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                        path(QStringLiteral("bin/")) + QString::fromLatin1(sub));
        const QString backend = path(QStringLiteral("bin/backend/")) + QString::fromLatin1(Backend);
        writeFile(backend,
                  QByteArrayLiteral("#!/bin/sh\n"
                                    "# Without arguments the server asks for devices: there are none to list.\n"
                                    "[ $# -eq 0 ] && exit 0\n"
                                    "out=${DEVICE_URI#*:}\n"
                                    "cat ${6:+\"$6\"} >\"$out/.job-$1\" && mv \"$out/.job-$1\" \"$out/job-$1.pdf\"\n"));
        return setMode(path(QStringLiteral("bin")), 0755) && setMode(path(QStringLiteral("bin/backend")), 0755) &&
               setMode(backend, 0700);
    }

    static bool setMode(const QString& file, mode_t mode)
    {
        return ::chmod(QFile::encodeName(file).constData(), mode) == 0;
    }

    // A program of the print system: on the PATH or, for a user whose PATH lacks the system's
    // administration folders, in one of them.
    static QString tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty()
                   ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                   : found;
    }

    // Runs a program of the print system to its end, in the C locale, whose answers the checks
    // read; its output, or why it failed, goes to lastOutput_.
    bool run(const QString& name, const QStringList& args)
    {
        const QString program = tool(name);
        if (program.isEmpty()) {
            lastOutput_ = name + QStringLiteral(" is not installed");
            return false;
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(HangLimitMs)) {
            lastOutput_ = program + QStringLiteral(": ") + p.errorString();
            return false;
        }
        lastOutput_ = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        if (lastOutput_.trimmed().isEmpty())
            lastOutput_ = program + QStringLiteral(" ended with status %1").arg(p.exitCode());
        return false;
    }

    static bool fail(QString* why, const QString& reason)
    {
        if (why)
            *why = reason;
        return false;
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/tastivia-cups-XXXXXX")};
    QString socketDirError_;
    QString socketDir_ = MakeSocketFolder(&socketDirError_);
    QProcess server_;
    QString lastOutput_;
};

}  // namespace testutil
