#pragma once
// The tutor's own practice sentences: 15 per level of a practice run.

#include <QString>

constexpr int BuiltInSentenceCount = 45;

// Sentence 1 to 45 (1-15 level 1, 16-30 level 2, 31-45 level 3, whose two lines are joined
// by CR LF); an empty text for any other number.
QString BuiltInSentence(int number);
