#include "app/gui/tutorhelp.h"

#include "app/modclavo.h"
#include "common/gui/helpwindow.h"
#include "common/programinfo.h"

void ShowHelp(QWidget* owner, int topic)
{
    ShowHelpFile(owner, HelpSource{modClavo.AppFolder, modClavo.HelpMissingText, ProductName}, topic);
}
