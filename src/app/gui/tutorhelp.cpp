/*
 * Gathers the folder and message texts from modClavo and hands them to the shared help window.
 */
#include "app/gui/tutorhelp.h"

#include "app/modclavo.h"
#include "common/gui/helpwindow.h"
#include "common/programinfo.h"

void ShowHelp(QWidget* owner, int topic)
{
    HelpSource source{modClavo.AppFolder, modClavo.HelpMissingText, ProductName};
    source.faultTexts = modClavo.HelpFaults;
    ShowHelpFile(owner, source, topic);
}
