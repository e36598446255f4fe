#pragma once
// The best game totals of each user and difficulty, in <AppFolder>TastiviaWinner.ini: one
// section per user name, keys Difficulty1 to Difficulty3 (Facile, Medio, Difficile).

#include <QString>
#include <array>

class IniManager;

namespace play {

// Indexed 1-3 by difficulty (PlayMode + 1); [0] unused.
using BestScoreArray = std::array<int, 4>;

QString BestScoreFile(const QString& appFolder);

// Reads the user's three best totals through `settings`, which is left pointing at the file
// and the user's section. A missing file, section or key and text that is no number read as 0;
// a number outside 32 bits leaves that entry as it was. Nothing is read for an anonymous user.
void LoadBestScores(IniManager& settings, const QString& file, const QString& userName, BestScoreArray& scores);

// A game's total is stored only for a named user and only when strictly above the best total
// read when the game started.
bool IsNewRecord(const QString& userName, int totalScore, int recordToBeat);

// Writes the total under the key of difficulty playMode (0-2); other modes and an anonymous
// user write nothing. False when nothing was written.
bool SaveBestScore(IniManager& settings, const QString& file, const QString& userName, int playMode, int totalScore);

}  // namespace play
