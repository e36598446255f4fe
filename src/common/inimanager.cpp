/*
 * Hands reads, writes and deletions to the profile functions, using the file, section and link
 * rule that the setters must have stored beforehand.
 */
#include "common/inimanager.h"

#include "common/profilefile.h"

namespace {
// The classic fixed buffer: 254 characters and the terminating zero.
constexpr int kBufferSize = 255;
}  // namespace

int IniManager::Scrivi(const QString& chiave, const QString& Valore, QString* why)
{
    return profile::WritePrivateProfileString(sezione_, chiave, Valore, nome_, why, links_);
}

QString IniManager::Leggi(const QString& chiave, const QString& defaultValue) const
{
    QString buffer;
    const int n = profile::GetPrivateProfileString(sezione_, chiave, defaultValue, &buffer, kBufferSize, nome_);
    // Cut to the count the call returned, so that only the characters it reports as read come
    // back.
    return buffer.left(n);
}

int IniManager::CancellaSezione(QString* why)
{
    // Neither key nor value: the whole section goes. With a key and no value, as in
    // CancellaValore, only that key does.
    return profile::WritePrivateProfileString(sezione_, std::nullopt, std::nullopt, nome_, why, links_);
}

int IniManager::CancellaValore(const QString& chiave, QString* why)
{
    return profile::WritePrivateProfileString(sezione_, chiave, std::nullopt, nome_, why, links_);
}

int IniManager::writeEdits(const std::vector<profile::Edit>& edits, QString* why)
{
    return profile::WritePrivateProfileStrings(nome_, edits, why, links_);
}

QString UserSection(const QString& userName)
{
    QString s = userName;
    for (QChar& c : s)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char(';') ||
            c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // Trimmed after the replacing: a tab at an end is '_' by now and stays, while blanks go. A
    // tab, "Ann;1" and a blank give "_Ann_1".
    return s.trimmed();
}
