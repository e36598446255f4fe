#pragma once
// Judgement of a practice run: the picture band of a score, the error-ratio verdict word and the
// width rule that right-aligns scores.

#include <QString>
#include <array>
#include <functional>

// Icons of the judgement pictures: 420-424 beginner, 425-429 expert, weakest to best.
constexpr int JudgementIconFirst = 420;
constexpr int JudgementIconsPerSet = 5;

// The icon of picture `index` (0-4) of the set of levelCategory (0 beginner, 1 expert).
int JudgementIcon(int levelCategory, int index);

// Picture index 0-4 of a score: 0-20 -> 0, 21-40 -> 1, 41-60 -> 2, 61-80 -> 3, from 81 -> 4;
// below 0 -> 0.
int IndiceSimbolo(int score);

// The error-ratio bounds in percent of a category; a bound belongs to the better verdict.
struct ErrorBounds {
    float bound1, bound2, bound3;
};
ErrorBounds ErrorRatioBounds(bool expertMode);

// The grade of errors in keystrokes: 'O', 'B', 'S' or 'I' (best to worst); a null character when
// keystrokes is below 1.
QChar ErrorGrade(int keystrokes, int errors, bool expertMode);

// The word of a grade letter: verdictWords[0] for 'O' to [3] for 'I'; empty for any other letter.
QString VerdictWord(QChar grade, const std::array<QString, 4>& verdictWords);

// The verdict word for errors in keystrokes: verdictWords[0] (best) to [3] (worst). The caller
// passes keystrokes >= 1; a keystroke count below 1 gives the empty text.
QString GiudizioErrori(int keystrokes, int errors, bool expertMode, const std::array<QString, 4>& verdictWords);

// A score as displayed: "##0".
QString FormatScore(int score);

// Width of the displayed score, measured by `measure` (width of a text in the drawing unit),
// rounded half to even.
int LarghezzaPunteggio(int score, const std::function<double(const QString&)>& measure);
