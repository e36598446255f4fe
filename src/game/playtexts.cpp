/*
 * Supplies the game window's texts and the small rules for its letter sets and numbers. Two
 * constant tables pair each text id with a language-file key and an Italian text; fillTexts copies
 * them into a PlayTexts, and its textOf argument decides which of the two is used. The constructor
 * fills in the Italian, and LoadPlayTexts overwrites it when it has a lookup. The other functions
 * keep no state between calls.
 */
#include "game/playtexts.h"

#include <QStringList>
#include <cstdlib>

#include "common/texttable.h"

namespace play {

namespace {

// clang-format off
constexpr TextRow<PlayMessageIndex> kMessages[] = {
    {PlayMessageCustomTooShort, "0305", "Inserire almeno quattro caratteri alfanumerici"},
    {PlayMessageRound,          "0301", "Gioco"},
    {PlayMessageTrainingStarts, "0307", " Inizio allenamento"},
    {PlayMessageTrainingOver,   "0308", " Allenamento terminato"},
    {PlayMessageGameOver,       "0309", "Il gioco è finito"},
    {PlayMessageCapsLock,       "0017", "Il tasto Blocca Maiuscole non deve essere premuto."},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kMessages, PlayMessageCount));

// The captions and tool tips of the window's controls. A language file's speed caption gets
// " <min - max>" after it; the built-in one has it spaced otherwise.
enum PlayControlTextId : int {
    // The ids double as row indexes of kControls, so a new one needs its row at the same place.
    PlayTrainingHeading,
    PlayGameHeading,
    PlaySpeedCaption,
    PlayTimeCaption,
    PlayPointsCaption,
    PlayCloseCaption,
    PlayRestartToolTip,
    PlayEasy,  // the difficulties, easiest first
    PlayMedium,
    PlayHard,
    PlayCustom,
    PlayControlTextCount
};

// clang-format off
constexpr TextRow<PlayControlTextId> kControls[] = {
    {PlayTrainingHeading,  "0300", "Allenamento"},
    {PlayGameHeading,      "0301", "Gioco"},
    {PlaySpeedCaption,     "0302", "Velocità  < min - max >"},
    {PlayTimeCaption,      "0303", "Tempo"},
    {PlayPointsCaption,    "0304", "Punti"},
    {PlayCloseCaption,     "0203", "Chiudi"},
    {PlayRestartToolTip,   "0036", "Ricomincia da capo"},
    {PlayEasy,             "0310", "Facile"},
    {PlayMedium,           "0311", "Medio"},
    {PlayHard,             "0312", "Difficile"},
    {PlayCustom,           "0313", "personalizzato"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kControls, PlayControlTextCount));

// The controls' texts and the messages, each through textOf(row).
template <typename TextOf>
void fillTexts(PlayTexts& t, const TextOf& textOf)
{
    const auto text = [&](int id) { return textOf(kControls[id]); };
    t.lblAllenamento = text(PlayTrainingHeading);
    t.lblGioco = text(PlayGameHeading);
    t.lblVelocita = text(PlaySpeedCaption);
    t.lblTimeLbl = text(PlayTimeCaption);
    t.lblPunti = text(PlayPointsCaption);
    t.cmdExit = text(PlayCloseCaption);
    t.cmdNuovoToolTip = text(PlayRestartToolTip);
    t.Difficulty = {text(PlayEasy), text(PlayMedium), text(PlayHard)};
    t.Custom = text(PlayCustom);
    t.PlayMessages = RowTexts(kMessages, textOf);
}

}  // namespace

PlayMessageTable DefaultPlayMessages()
{
    return ItalianTexts(kMessages);
}

PlayTexts::PlayTexts()
{
    fillTexts(*this, BuiltInText);
}

PlayTexts LoadPlayTexts(const std::function<QString(const QString& key)>& lookup)
{
    PlayTexts t;
    // Without a lookup the constructor's Italian texts stand. With one every field is overwritten,
    // so a missing key ends up empty, not Italian.
    if (!lookup)
        return t;
    fillTexts(t, LookedUpBy(lookup));
    t.lblVelocita += QStringLiteral(" <min - max>");
    return t;
}

std::array<QString, 4> TrainingSetsFor(int keyboardLayoutIndex)
{
    // Only this letter differs between the layouts; with it the sets have 10, 12, 14 and 15
    // distinct letters.
    const QString home = keyboardLayoutIndex == 0 ? QStringLiteral("\u00F6") : QStringLiteral("\u00E9");
    return {QStringLiteral("asdfghjkl") + home, QStringLiteral("asdfjkl") + home + QStringLiteral("ruei"),
            QStringLiteral("asdfjkl") + home + QStringLiteral("tzwoqp"),
            QStringLiteral("asdfjkl") + home + QStringLiteral("vmbncxy")};
}

bool CustomBoxAccepts(const QString& text, QChar ch)
{
    return ch != QLatin1Char(' ') && !text.contains(ch);
}

QString NormalizeCustomSet(const QString& text)
{
    QString kept;
    for (QChar c : text) {
        // The search is in kept, not in text, so the first occurrence stays: "abca d" gives
        // "abcd".
        if (c == QLatin1Char(' ') || c.category() == QChar::Other_Control || kept.contains(c))
            continue;
        kept += c;
    }
    return kept.size() < 4 ? QString() : kept;
}

QString FormatGrouped(int value, const QString& groupSeparator)
{
    if (value == 0)
        return {};
    // Widened first, because the absolute value of the smallest int does not fit an int.
    const QString digits = QString::number(std::llabs(static_cast<long long>(value)));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5. The test on i keeps it off the front of 123.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += groupSeparator;
        out += digits[i];
    }
    return value < 0 ? QStringLiteral("-") + out : out;
}

QString FormatMinutes(int hsTimeValue, const QString& decimalSeparator)
{
    // Tenths of a minute: 150 s = 25 tenths.
    const int tenths = hsTimeValue * 25;
    // A zero whole part is left out, as "#" asks. Value 1 gives 25 tenths, "2,5 min"; value 4
    // gives 100 tenths, "10,0 min".
    const QString whole = tenths / 10 == 0 ? QString() : QString::number(tenths / 10);
    return whole + decimalSeparator + QString::number(tenths % 10) + QStringLiteral(" min");
}

QString FormatPercent(int value)
{
    return QString::number(value) + QStringLiteral(" %");
}

}  // namespace play
