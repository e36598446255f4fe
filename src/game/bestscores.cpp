/*
 * Keeps each user's best totals in an ini file, one section per user and one key per difficulty.
 * Loading and saving first point the shared IniManager at the file and section through pointAt,
 * which refuses a user name that yields no section.
 */
#include "game/bestscores.h"

#include <limits>

#include "common/inimanager.h"
#include "common/profilenumber.h"
#include "common/programinfo.h"

namespace play {

namespace {

QString keyOf(int difficulty)
{
    return QStringLiteral("Difficulty") + QString::number(difficulty);
}

// The name is tested before settings is touched, so a refusal leaves it pointing where it was.
bool pointAt(IniManager& settings, const QString& file, const QString& userName)
{
    const QString section = UserSection(userName);
    if (section.isEmpty())
        return false;
    settings.setNome(file);
    settings.setSezione(section);
    return true;
}

}  // namespace

QString BestScoreFile(const QString& appFolder)
{
    return appFolder + ProductName + QStringLiteral("Winner.ini");
}

void LoadBestScores(IniManager& settings, const QString& file, const QString& userName, BestScoreArray& scores)
{
    if (!pointAt(settings, file, userName))
        return;
    for (int d = 1; d <= 3; ++d) {
        QString text = settings.Leggi(keyOf(d), QStringLiteral("0"));
        // A key that is present but empty counts as 0, like a missing one.
        if (text.isEmpty())
            text = QStringLiteral("0");
        const std::optional<double> number = ProfileNumber(text);
        if (!number) {
            scores[std::size_t(d)] = 0;
            continue;
        }
        // Compared as a double before the cast, since converting a value outside int's range is
        // undefined.
        if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            continue;
        scores[std::size_t(d)] = static_cast<int>(*number);
    }
}

bool IsNewRecord(const QString& userName, int totalScore, int recordToBeat)
{
    return !UserSection(userName).isEmpty() && totalScore > recordToBeat;
}

bool SaveBestScore(IniManager& settings, const QString& file, const QString& userName, int playMode, int totalScore)
{
    if (playMode < 0 || playMode > 2 || !pointAt(settings, file, userName))
        return false;
    // Modes count from 0 and keys from 1: playMode 0 is stored under Difficulty1.
    return settings.Scrivi(keyOf(playMode + 1), QString::number(totalScore)) != 0;
}

}  // namespace play
