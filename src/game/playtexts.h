#pragma once
// Texts of the game window: its messages and captions (language file or Italian), the training
// sets of the two layouts, the custom set's rules and the number texts.

#include <QString>
#include <array>
#include <functional>

namespace play {

// Indexes of PlayMessages.
enum PlayMessageIndex : int {
    PlayMessageCustomTooShort = 0,  // the custom set has fewer than four characters
    PlayMessageRound = 1,           // "Gioco", before the round number
    PlayMessageTrainingStarts = 2,
    PlayMessageTrainingOver = 3,
    PlayMessageGameOver = 4,
    PlayMessageCapsLock = 5,  // Caps Lock must not be on
};
constexpr int PlayMessageCount = 6;
using PlayMessageTable = std::array<QString, PlayMessageCount>;

// The built-in Italian messages.
PlayMessageTable DefaultPlayMessages();

// A default-constructed set holds the built-in Italian texts.
struct PlayTexts {
    PlayTexts();

    QString lblAllenamento;
    QString lblGioco;
    QString lblVelocita;
    QString lblTimeLbl;
    QString lblPunti;
    QString cmdExit;
    QString cmdNuovoToolTip;
    std::array<QString, 3> Difficulty;
    QString Custom;
    PlayMessageTable PlayMessages;
};

// The texts from a language file (lookup gives the text of a key, "" when missing), or the
// Italian ones when there is no language file (lookup empty).
PlayTexts LoadPlayTexts(const std::function<QString(const QString& key)>& lookup);

// The four built-in training sets (modes 3 to 6) of a layout: 0 Swiss German, any other Swiss
// French.
std::array<QString, 4> TrainingSetsFor(int keyboardLayoutIndex);

// The custom box's key rule: a blank and a character the text already holds are refused.
bool CustomBoxAccepts(const QString& text, QChar ch);

// The custom set as Start takes it: blanks, control characters and repeats (case-sensitive)
// dropped, order kept; empty when fewer than 4 characters remain.
QString NormalizeCustomSet(const QString& text);

// "###,###": digit groups of three with groupSeparator, a minus sign when negative, "" for 0.
QString FormatGrouped(int value, const QString& groupSeparator);

// The duration of hsTime value 1-4 as "#.0 min": 150 s steps in minutes with one decimal
// ("2,5 min" under ",").
QString FormatMinutes(int hsTimeValue, const QString& decimalSeparator);

// "60 %".
QString FormatPercent(int value);

}  // namespace play
