#pragma once
// A print server of the test's own: cupsd with its configuration, spool and logs in a temporary
// folder, listening only on its own socket, with one PDF queue as its default. The process talks
// to it alone (CUPS_SERVER); the machine's print system is never touched.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cups/cups.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/testutil.h"

namespace testutil {

class CupsServer {
public:
    static constexpr const char* Queue = "TastiviaPDF";

    // Starts cupsd and adds the queue; false, with the reason in *why, when that cannot be done.
    // Root prints through the cups-pdf backend, which writes the page as a PDF into the job
    // owner's PDF folder; another user through a file device of the server's folder.
    bool start(QString* why)
    {
        if (!dir_.isValid())
            return fail(why, QStringLiteral("no temporary folder"));
        // The server's helpers run as another user and must reach the spool.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sub : {"conf", "spool/temp", "cache", "state", "log", "out"})
            QDir().mkpath(path(QString::fromLatin1(sub)));
        const QString files = QStringLiteral(
                                  "ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/temp\n"
                                  "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                  "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                  "Printcap %1/state/printcap\nFileDevice Yes\n")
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

        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFileInfo(cupsd).isExecutable())
            return fail(why, cupsd + QStringLiteral(" is not installed"));
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // The server ends with the test, even when the test is killed.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                              QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf"))});
        if (!server_.waitForStarted(10000))
            return fail(why, QStringLiteral("cupsd did not start: ") + server_.errorString());
        const bool up = QTest::qWaitFor(
            [this] {
                return server_.state() != QProcess::Running ||
                       (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) &&
                        lastOutput_.trimmed() == QStringLiteral("scheduler is running"));
            },
            30000);
        if (!up || server_.state() != QProcess::Running)
            return fail(why, QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(server_.readAll()) +
                                 QString::fromLocal8Bit(readFile(path(QStringLiteral("log/error_log")))));

        QStringList add = {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-E")};
        if (geteuid() == 0)
            add << QStringLiteral("-v") << QStringLiteral("cups-pdf:/") << QStringLiteral("-P")
                << QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        else
            add << QStringLiteral("-v") << QStringLiteral("file://") + path(QStringLiteral("out/page.pdf"));
        if (!run(QStringLiteral("lpadmin"), add) ||
            !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(Queue)}))
            return fail(why, QStringLiteral("lpadmin could not add the queue: ") + lastOutput_);
        return true;
    }

    ~CupsServer()
    {
        if (server_.state() == QProcess::Running) {
            server_.terminate();
            if (!server_.waitForFinished(10000))
                server_.kill();
            server_.waitForFinished(5000);
        }
        for (const QString& f : outputs_)
            QFile::remove(f);
        qunsetenv("CUPS_SERVER");
    }

    // Makes the queue take or refuse new jobs, as cupsaccept and cupsreject do.
    bool setAccepting(bool on)
    {
        return run(on ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {QString::fromLatin1(Queue)});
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
    // within a minute.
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
            60000);
        if (!found.isEmpty())
            outputs_ << found;
        return found;
    }

    QString errorLog() const { return QString::fromLocal8Bit(readFile(path(QStringLiteral("log/error_log")))); }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString socket() const { return path(QStringLiteral("cups.sock")); }

    // cups-pdf names its file after the job's title and number, in the PDF folder of the job's
    // owner; the file device writes one file.
    QString pageOf(int id) const
    {
        if (geteuid() != 0) {
            const QString page = path(QStringLiteral("out/page.pdf"));
            return QFileInfo(page).size() > 0 ? page : QString();
        }
        const passwd* pw = getpwuid(geteuid());
        if (!pw)
            return {};
        const QDir out(QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/PDF"));
        const QStringList names =
            out.entryList({QStringLiteral("*job_") + QString::number(id) + QStringLiteral(".pdf")}, QDir::Files);
        return names.isEmpty() ? QString() : out.filePath(names.first());
    }

    bool run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        lastOutput_ = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    static bool fail(QString* why, const QString& reason)
    {
        if (why)
            *why = reason;
        return false;
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/tastivia-cups-XXXXXX")};
    QProcess server_;
    QString lastOutput_;
    QStringList outputs_;
};

}  // namespace testutil
