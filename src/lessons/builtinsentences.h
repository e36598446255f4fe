#pragma once
// The tutor's own practice sentences, a set for each level of a practice run.

#include <QString>

#include "common/sentencefile.h"

// As many per level as a sentence file's level holds, so that a drawn number is also a key there.
constexpr int BuiltInSentenceCount = sentencefile::LevelCount * sentencefile::MaxSentencesPerLevel;

// Sentence 1 to 45 (1-15 level 1, 16-30 level 2, 31-45 level 3, whose two lines are joined
// by CR LF); an empty text for any other number.
QString BuiltInSentence(int number);
