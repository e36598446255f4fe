/*
 * Tests how the tutor switches the system to a Swiss keyboard layout and gives the user's own
 * layout back at exit. SelectSwissLayout(true) notes the active layout in modClavo before
 * switching, ApplyKeyboardLayout changes between the two Swiss layouts and rebuilds the key table,
 * and RestorePreviousLayout returns to the noted one. Success is judged by reading the active
 * identifier back from the backend after a load. The tests use a fake backend that records each
 * load, and at the end the keyboard built into the program; hooks collect the warnings, help
 * requests and redraws.
 */
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "lessons/keytable.h"
#include "lessons/layoutswitch.h"
#include "lessons/mainwindowtexts.h"
#include "platform/swisskeyboard.h"
#include "support/testutil.h"

namespace {

const QString Italian = QStringLiteral("00000410");
const QString German = QString::fromLatin1(SwissGermanLayoutId);
const QString French = QString::fromLatin1(SwissFrenchLayoutId);

// A system with some layouts installed; loading another one changes nothing.
struct FakeBackend : KeyboardLayoutBackend {
    QString active;
    QSet<QString> installed{Italian, German, French};
    bool reportsLowerCase = false;
    QStringList loads;

    // Lower case matters just for identifiers with hexadecimal letters; the Italian one is all
    // digits and stays the same.
    QString activeLayoutName() override { return reportsLowerCase ? active.toLower() : active; }
    // The request is recorded even when the layout is not installed, so tests can see failed
    // attempts. Like a system that refuses silently, it reports no error, and the caller has to
    // compare names to notice.
    void loadLayout(const QString& id) override
    {
        loads << id;
        if (installed.contains(id))
            active = id;
    }
};

class LayoutSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before AppFolder is set, as it would otherwise wipe the path. The folder
        // starts empty, so no help file is found unless a test writes one.
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        // The built-in texts, as the main window shows them without a language file.
        texts.LoadDefaultTexts(0);
        hooks.message = [this](int i) { return texts.MessageTable[i]; };
        hooks.warningTitle = [] { return QStringLiteral("Attenzione!"); };
        // Title and text are joined with a bar so that one comparison covers both.
        hooks.showError = [this](const QString& title, const QString& text) { errors << title + u'|' + text; };
        hooks.showHelp = [this](int context) { helpContexts << context; };
        hooks.redrawKeyboard = [this] { ++redraws; };
    }

    testutil::TempFolder folder;
    MainWindowTexts texts;
    FakeBackend backend;
    LayoutSwitchHooks hooks;
    QStringList errors;
    QList<int> helpContexts;
    int redraws = 0;
};

TEST_F(LayoutSwitch, SwissGermanAlreadyActiveIsRememberedAndComesBackAtExit)
{
    backend.active = German;
    KeyboardLayoutSwitch sw(backend, hooks);
    sw.SelectSwissLayout(true);
    // The wanted layout is already active, so nothing is loaded, yet it must still be noted for
    // the later return from French.
    EXPECT_TRUE(backend.loads.isEmpty());
    EXPECT_EQ(modClavo.PreviousKeyboardLayout, German);
    sw.ApplyKeyboardLayout(SwissFrench);
    EXPECT_EQ(backend.active, French);
    sw.RestorePreviousLayout();
    EXPECT_EQ(backend.active, German);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LayoutSwitch, UsersLayoutRestoredAfterEitherSwissLayout)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        // Repeats the set-up so that the second pass starts with index 0 and nothing remembered.
        // It does not clear the backend's load list or the counters of the fixture.
        SetUp();
        backend.active = Italian;
        backend.loads.clear();
        KeyboardLayoutSwitch sw(backend, hooks);
        sw.SelectSwissLayout(true);  // at load the index is still 0
        EXPECT_EQ(backend.active, German);
        EXPECT_EQ(modClavo.PreviousKeyboardLayout, Italian);
        if (layout == SwissFrench) {
            modClavo.KeyboardLayoutIndex = SwissFrench;  // chosen in the user dialog
            sw.ApplyKeyboardLayout(SwissFrench);
            EXPECT_EQ(backend.active, French);
            // Moving from German to French must not replace the remembered Italian with German, or
            // the user's layout would be lost at exit.
            EXPECT_EQ(modClavo.PreviousKeyboardLayout, Italian);
            EXPECT_EQ(redraws, 1);
            EXPECT_EQ(modClavo.CharCode[92], 233);  // French key table: é plain on key 19
        }
        sw.RestorePreviousLayout();
        EXPECT_EQ(backend.active, Italian) << layout;
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(LayoutSwitch, FailedSwitchWarnsAndGoesBackToTheLayoutBeforeThatCall)
{
    backend.active = Italian;
    backend.installed.remove(French);
    KeyboardLayoutSwitch sw(backend, hooks);
    sw.SelectSwissLayout(true);
    sw.ApplyKeyboardLayout(SwissFrench);

    // German from the first selection, the failed attempt at French, then German again as the
    // layout active before that attempt.
    EXPECT_EQ(backend.loads, (QStringList{German, French, German}));
    EXPECT_EQ(backend.active, German);
    // The choice stays French in spite of the failure, so the later SelectSwissLayout(false) tries
    // French again.
    EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissFrench);
    EXPECT_EQ(modClavo.CharCode[91], 246);  // the French table is shown all the same
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Attenzione!|La tastiera in uso non è impostata per la lingua svizzero\r\n"
                                        "Il programma, quindi, potrebbe non funzionare correttamente.\r\n"
                                        "Controllate le impostazioni della lingua nella guida in linea"));
    EXPECT_TRUE(helpContexts.isEmpty());  // no help file in the program folder

    // The user's layout is still remembered for the exit.
    EXPECT_EQ(modClavo.PreviousKeyboardLayout, Italian);
    sw.RestorePreviousLayout();
    EXPECT_EQ(backend.active, Italian);

    testutil::writeFile(folder.path(QStringLiteral("Tastivia.html")), "<html></html>");
    // A second failure, now with a help file present, so the warning is followed by help context
    // 1001. Italian was active before this call and is therefore what it goes back to.
    sw.SelectSwissLayout(false);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(helpContexts, QList<int>{1001});
    EXPECT_EQ(backend.active, Italian);
}

TEST_F(LayoutSwitch, IdentifiersCompareExactly)
{
    backend.active = Italian;
    backend.reportsLowerCase = true;  // "0000100c" is not "0000100C"
    KeyboardLayoutSwitch sw(backend, hooks);
    EXPECT_FALSE(sw.ActivateKeyboardLayout(French, false));
    // French was in fact loaded, but its name came back as 0000100c, which counts as a failure, so
    // the previous layout is loaded again.
    EXPECT_EQ(backend.loads, (QStringList{French, Italian.toLower()}));

    backend.reportsLowerCase = false;
    backend.active = French;
    backend.loads.clear();
    // The opposite case: the request itself is in lower case, the fake has no such layout, and
    // French stays active.
    EXPECT_FALSE(sw.ActivateKeyboardLayout(QStringLiteral("0000100c"), false));
    EXPECT_EQ(backend.loads.first(), QStringLiteral("0000100c"));
    EXPECT_EQ(backend.active, French);
}

TEST_F(LayoutSwitch, NothingToRestoreWhenNothingWasRemembered)
{
    backend.active = Italian;
    KeyboardLayoutSwitch sw(backend, hooks);
    // With false the active layout is not noted, so the restore below has no target and leaves
    // German in place.
    sw.SelectSwissLayout(false);
    EXPECT_TRUE(modClavo.PreviousKeyboardLayout.isEmpty());
    sw.RestorePreviousLayout();
    EXPECT_EQ(backend.active, German);
}

TEST_F(LayoutSwitch, InProgramKeyboardFollowsTheSwitch)
{
    SwissKeyboard kb;
    InProgramLayoutBackend real(kb);
    KeyboardLayoutSwitch sw(real, hooks);
    sw.SelectSwissLayout(true);
    // The built-in keyboard starts out as Swiss German, so that is the layout remembered.
    EXPECT_EQ(modClavo.PreviousKeyboardLayout, German);
    sw.ApplyKeyboardLayout(SwissFrench);
    EXPECT_EQ(kb.layout(), SwissFrench);
    EXPECT_EQ(kb.press(KeyOUmlaut), QStringLiteral("é"));
    EXPECT_TRUE(errors.isEmpty());

    real.loadLayout(Italian);  // not one the in-program keyboard has
    EXPECT_EQ(real.activeLayoutName(), French);
    // The system identifier switches the built-in keyboard off rather than choosing a layout for
    // it; restoring German switches it on again.
    real.loadLayout(QString::fromLatin1(SystemLayoutId));
    EXPECT_FALSE(kb.active());
    EXPECT_EQ(real.activeLayoutName(), QString::fromLatin1(SystemLayoutId));
    sw.RestorePreviousLayout();
    EXPECT_TRUE(kb.active());
    EXPECT_EQ(kb.layout(), SwissGerman);
}

}  // namespace
