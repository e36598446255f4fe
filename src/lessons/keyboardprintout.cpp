/*
 * Puts together the texts of a keyboard printout from a table of messages and the keyboard layout
 * index, without keeping any state.
 */
#include "lessons/keyboardprintout.h"

#include "common/programinfo.h"

namespace printout {

QString LayoutCode(int keyboardLayoutIndex)
{
    return keyboardLayoutIndex != 0 ? QStringLiteral(" (100C FR)   ") : QStringLiteral(" (0807 D)   ");
}

QString Question(const std::array<QString, MessageCount>& messages)
{
    // A language file's text comes trimmed: the blank before the product name is ours then.
    QString first = messages[MessagePrintQuestion];
    // An empty message gets no blank, so the text then starts with the product name.
    if (!first.isEmpty() && !first.endsWith(QLatin1Char(' ')))
        first += QLatin1Char(' ');
    return first + ProductName + QLatin1Char('?') + QLatin1Char('\n') + messages[MessagePrintNote];
}

QString CaptionText(const std::array<QString, MessageCount>& messages, int keyboardLayoutIndex)
{
    return messages[MessageSwissKeyboard] + QLatin1Char(' ') + LayoutCode(keyboardLayoutIndex);
}

QString CreditLine(const QString& creditText)
{
    // Ten blanks indent the credit.
    return QString(10, QLatin1Char(' ')) + ProductCredit(creditText);
}

}  // namespace printout
