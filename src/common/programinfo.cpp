#include "common/programinfo.h"

QString TutorVersion()
{
    return QStringLiteral(TASTIVIA_VERSION);
}

QString EditorVersion()
{
    return QStringLiteral(FRASILAB_VERSION);
}
