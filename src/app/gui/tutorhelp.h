#pragma once
// The tutor's help window, opened at a topic.

class QWidget;

// The tutor's help: the help file of modClavo.AppFolder at topic (0 or less: the start topic),
// or a message with modClavo.HelpMissingText when it is missing.
void ShowHelp(QWidget* owner, int topic);
