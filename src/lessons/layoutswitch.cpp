/*
 * Changes the active keyboard layout and verifies the result by asking the backend for the active
 * layout before and after loading. Selecting, applying and restoring all go through
 * ActivateKeyboardLayout. The layout to restore is kept in modClavo.PreviousKeyboardLayout, so a
 * call with remember set has to come before the first switch for the exit to return to the user's
 * own layout.
 */
#include "lessons/layoutswitch.h"

#include <QFile>

#include "app/modclavo.h"
#include "common/help.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowtexts.h"
#include "platform/swisskeyboard.h"

QString InProgramLayoutBackend::activeLayoutName()
{
    // While the translator is off, its stored layout is ignored and the system identifier is
    // reported.
    if (!keyboard_.active())
        return QString::fromLatin1(SystemLayoutId);
    return QString::fromLatin1(keyboard_.layout() == SwissFrench ? SwissFrenchLayoutId : SwissGermanLayoutId);
}

void InProgramLayoutBackend::loadLayout(const QString& id)
{
    if (id == QLatin1String(SwissGermanLayoutId)) {
        keyboard_.setLayout(SwissGerman);
        keyboard_.setActive(true);
    } else if (id == QLatin1String(SwissFrenchLayoutId)) {
        keyboard_.setLayout(SwissFrench);
        keyboard_.setActive(true);
    } else if (id == QLatin1String(SystemLayoutId)) {
        keyboard_.setActive(false);
    }
}

bool KeyboardLayoutSwitch::ActivateKeyboardLayout(const QString& id, bool remember)
{
    const QString current = backend_.activeLayoutName();
    // Remember what was active even when no switch is needed, so the exit can restore it.
    if (remember)
        modClavo.PreviousKeyboardLayout = current;
    if (current == id)
        return true;
    backend_.loadLayout(id);
    // loadLayout returns no result, so an unknown identifier shows up here as an unchanged active
    // layout.
    if (backend_.activeLayoutName() == id)
        return true;
    // Undo: back to the layout of this call's start.
    backend_.loadLayout(current);
    return false;
}

QString KeyboardLayoutSwitch::warningText() const
{
    auto msg = [this](int i) { return hooks_.message ? hooks_.message(i) : QString(); };
    return msg(MessageLayoutWrong) + u' ' + msg(MessageSwiss) + QStringLiteral("\r\n") + msg(MessageLayoutConsequence) +
           QStringLiteral("\r\n") + msg(MessageCheckLanguage);
}

void KeyboardLayoutSwitch::SelectSwissLayout(bool remember)
{
    const char* id = modClavo.KeyboardLayoutIndex == SwissFrench ? SwissFrenchLayoutId : SwissGermanLayoutId;
    if (ActivateKeyboardLayout(QString::fromLatin1(id), remember))
        return;
    if (hooks_.showError)
        hooks_.showError(hooks_.warningTitle ? hooks_.warningTitle() : QString(), warningText());
    // Runs after showError has returned, and is skipped when the help file does not exist.
    if (hooks_.showHelp && QFile::exists(modClavo.AppFolder + QLatin1String(HelpFileName)))
        hooks_.showHelp(1001);
}

void KeyboardLayoutSwitch::ApplyKeyboardLayout(int layout)
{
    if (layout != SwissFrench)
        layout = SwissGerman;
    // Set first, because SelectSwissLayout below picks its identifier from this index.
    modClavo.KeyboardLayoutIndex = layout;
    BuildKeyTable(layout);
    if (hooks_.redrawKeyboard)
        hooks_.redrawKeyboard();
    // Passing false keeps the remembered layout; true would replace it with the Swiss layout being
    // left.
    SelectSwissLayout(false);
}

void KeyboardLayoutSwitch::RestorePreviousLayout()
{
    if (!modClavo.PreviousKeyboardLayout.isEmpty())
        ActivateKeyboardLayout(modClavo.PreviousKeyboardLayout, false);
}
