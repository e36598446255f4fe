#pragma once
// Writing and probing sentence files in tests, through the public sentence-file API: a sentence
// is written as the editor saves one, the sixth key read as the practice run reads it.

#include <QString>

#include "common/inimanager.h"
#include "common/sentencefile.h"

namespace sentencefiles {

// Writes sentence number (1-15) of level (1-3); non-zero on success, 0 on failure.
inline int WriteSentence(const QString& path, int level, int number, const QString& line1, const QString& line2)
{
    IniManager ini;
    ini.setNome(path);
    ini.setSezione(sentencefile::LevelSection(level));
    ini.setLinks(profile::Links::User);
    return ini.Scrivi(QString::number(number), sentencefile::JoinSentence(line1, line2));
}

// Key "6" of the level holds a sentence: the level counts as one of 15 sentences, else of 5.
inline bool LevelHasSixthSentence(const QString& path, int level)
{
    return !sentencefile::ReadSentenceValue(path, level, 6).isEmpty();
}

}  // namespace sentencefiles
