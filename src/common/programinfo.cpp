/*
 * Turns the build's version macros into strings and puts the product name before credit texts.
 */
#include "common/programinfo.h"

QString TutorVersion()
{
    return QStringLiteral(TASTIVIA_VERSION);
}

QString EditorVersion()
{
    return QStringLiteral(FRASILAB_VERSION);
}

QString ProductCredit(const QString& text)
{
    return text.isEmpty() ? ProductName : ProductName + QStringLiteral(" - ") + text;
}
