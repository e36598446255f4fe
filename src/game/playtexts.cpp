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

}  // namespace

PlayMessageTable DefaultPlayMessages()
{
    return ItalianTexts(kMessages);
}

PlayTexts LoadPlayTexts(const std::function<QString(const QString& key)>& lookup)
{
    PlayTexts t;
    if (!lookup)
        return t;
    t.lblAllenamento = lookup(QStringLiteral("0300"));
    t.lblGioco = lookup(QStringLiteral("0301"));
    t.lblVelocita = lookup(QStringLiteral("0302")) + QStringLiteral(" <min - max>");
    t.lblTimeLbl = lookup(QStringLiteral("0303"));
    t.lblPunti = lookup(QStringLiteral("0304"));
    t.cmdExit = lookup(QStringLiteral("0203"));
    t.cmdNuovoToolTip = lookup(QStringLiteral("0036"));
    t.Difficulty = {lookup(QStringLiteral("0310")), lookup(QStringLiteral("0311")), lookup(QStringLiteral("0312"))};
    t.Custom = lookup(QStringLiteral("0313"));
    t.PlayMessages = LookedUpTexts(kMessages, lookup);
    return t;
}

std::array<QString, 4> TrainingSetsFor(int keyboardLayoutIndex)
{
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
    const QString digits = QString::number(std::llabs(static_cast<long long>(value)));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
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
    const QString whole = tenths / 10 == 0 ? QString() : QString::number(tenths / 10);
    return whole + decimalSeparator + QString::number(tenths % 10) + QStringLiteral(" min");
}

QString FormatPercent(int value)
{
    return QString::number(value) + QStringLiteral(" %");
}

}  // namespace play
