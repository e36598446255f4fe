#include "app/gui/tutorhelp.h"

#include "app/modclavo.h"
#include "common/gui/helpwindow.h"

void ShowHelp(QWidget* owner, int topic)
{
    ShowHelpFile(owner, HelpSource{modClavo.AppFolder, modClavo.HelpMissingText, QStringLiteral("Tastivia")}, topic);
}
