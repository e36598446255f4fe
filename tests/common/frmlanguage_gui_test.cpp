// The language chooser of both programs, driven with real key and mouse events.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/gui/frmlanguage.h"
#include "common/gui/messagebox.h"
#include "support/testutil.h"

namespace {

struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder.path("Lang"));
        // The three files are uneven on purpose of the checks below: German has the texts of both
        // variants and an author without mail, English has author and mail but no labels or
        // question, and French has just a title.
        testutil::writeFile(folder.path("Lang/German.lng"),
                            "[Strings]\r\n0200=Sprachwahl\r\n0201=Sprache wirklich wechseln?\r\n0203=&Schliessen\r\n"
                            "0206=Aktuelle Sprache:\r\n0207=Autor:\r\n2132=Editor-Sprachwahl\r\n2133=Wechseln?\r\n"
                            "InfoAuthor=Hans Muster\r\nMailAuthor=\r\n");
        testutil::writeFile(folder.path("Lang/English.lng"),
                            "[Strings]\r\n0200=Language\r\nInfoAuthor=Ann\r\n"
                            "MailAuthor=ann@example.invalid\r\n");
        testutil::writeFile(folder.path("Lang/French.lng"), "[Strings]\r\n0200=Langue\r\n");
        // The function holds a pointer to this fixture, so it is valid only while the test runs.
        // The next SetUp puts a new one in its place.
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            shown.push_back({icon, title, text});
            return answer;
        };
    }

    // The entries in list order, so that a comparison checks sorting and the place of the default
    // entry as well.
    QStringList items(const frmLanguage& w) const
    {
        QStringList l;
        for (int i = 0; i < w.cboFileLanguage->count(); ++i)
            l << w.cboFileLanguage->itemText(i);
        return l;
    }

    testutil::TempFolder folder;
    // Must outlive the chooser, which writes the accepted choice back here when it closes.
    QString language;
    bool useFile = false;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::vector<Shown> shown;
};

TEST_F(ChooserTest, TutorWithoutAFileForTheLanguageAsksNothingWhenUntouched)
{
    // There is no Italian.lng, so the chooser adds "Italian [Default]" after the sorted file names
    // and selects it.
    language = "Italian";
    frmLanguage w(ChooserVariant::Tutor, folder.path(), language, useFile);
    w.show();
    EXPECT_EQ(w.size(), QSize(291, 191));
    EXPECT_EQ(w.windowTitle(), "Scelta lingua");
    EXPECT_EQ(items(w), (QStringList{"English", "French", "German", "Italian [Default]"}));
    EXPECT_EQ(w.cboFileLanguage->currentText(), "Italian [Default]");
    QTest::mouseClick(w.cmdChiudi, Qt::LeftButton);
    // The selection is still the language in use, so closing has nothing to confirm.
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(language, "Italian");
}

TEST_F(ChooserTest, TutorChoiceAskedAndAppliedOnYesOnly)
{
    // Both answers start from the same state, so the difference at the end comes from the answer
    // alone.
    for (const auto a : {QMessageBox::No, QMessageBox::Yes}) {
        shown.clear();
        answer = a;
        language = "German";
        useFile = true;
        frmLanguage w(ChooserVariant::Tutor, folder.path(), language, useFile);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Sprachwahl");  // texts of the language in use
        EXPECT_EQ(w.cmdChiudi->text(), "&Schliessen");
        ASSERT_EQ(w.cboFileLanguage->currentText(), "German");
        w.cboFileLanguage->setFocus();
        QTest::keyClick(w.cboFileLanguage, Qt::Key_Home);  // the first entry: English
        // The key press already changes SelectedLanguage; the variable language waits for the
        // answer at closing.
        EXPECT_EQ(w.SelectedLanguage, "English");
        QTest::mouseClick(w.cmdChiudi, Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, QMessageBox::Question);
        EXPECT_EQ(shown[0].title, "Tastivia");
        // The question is text 0201 of German.lng, the language still in use, followed by the new
        // name in parentheses.
        EXPECT_EQ(shown[0].text, "Sprache wirklich wechseln? ( English )");
        // A No does not keep the window open. It closes either way, and the answer decides only
        // whether the choice is stored.
        EXPECT_FALSE(w.isVisible());
        if (a == QMessageBox::Yes) {
            EXPECT_EQ(language, "English");
            EXPECT_TRUE(useFile);
        } else {
            EXPECT_EQ(language, "German");
        }
    }
}

TEST_F(ChooserTest, LowerCaseNameSelectsTheEntryButClosingAsks)
{
    // Finding the entry ignores letter case, but the test for a change does not, and this case
    // runs through both.
    language = "german";
    useFile = true;
    frmLanguage w(ChooserVariant::Tutor, folder.path(), language, useFile);
    w.show();
    EXPECT_EQ(w.cboFileLanguage->currentText(), "German");
    w.cboFileLanguage->setFocus();
    // German is the last entry here, so End finds it already selected and SelectedLanguage keeps
    // the spelling it was given.
    QTest::keyClick(w.cboFileLanguage, Qt::Key_End);
    QTest::keyClick(w.cboFileLanguage, Qt::Key_End);  // the same entry chosen again
    EXPECT_EQ(w.SelectedLanguage, "german");          // the last key changed nothing
    // Going to French and back takes the name from the list. "German" now differs from "german",
    // which is enough for the question at closing.
    QTest::keyClick(w.cboFileLanguage, Qt::Key_Up);
    QTest::keyClick(w.cboFileLanguage, Qt::Key_Down);
    EXPECT_EQ(w.SelectedLanguage, "German");
    answer = QMessageBox::Yes;
    QTest::mouseClick(w.cmdChiudi, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(language, "German");
}

TEST_F(ChooserTest, NoLanguageFilesLocksTheList)
{
    QDir(folder.path("Lang")).removeRecursively();
    language = "German";
    frmLanguage w(ChooserVariant::Tutor, folder.path(), language, useFile);
    w.show();
    EXPECT_EQ(items(w), QStringList{"Italian [Default]"});
    // The flag is still set once the window is built, which is how the locked list can be told
    // from outside.
    EXPECT_TRUE(w.FillingList);
    QTest::mouseClick(w.cmdChiudi, Qt::LeftButton);
    // The box shows the default entry although German is in use, yet closing neither asks nor
    // replaces the language, because without files there was no choice.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(language, "German");
}

TEST_F(ChooserTest, TranslatorOfTheLanguageInUse)
{
    // German: the name and no mail line (MailAuthor empty); English: name and mail; no file:
    // the built-in labels.
    const std::vector<std::tuple<QString, bool, QString>> expected{
        {"German", true, "Aktuelle Sprache: German\n\nAutor: Hans Muster"},
        {"English", true, " English\n\n Ann\nann@example.invalid"},
        {"Italian", false, "Lingua attuale: Italiano [Default]\n\nAutore: [Default]"},
    };
    // English.lng has neither 0206 nor 0207, so both labels come out empty and the joining space
    // is left in front: " English" and " Ann". A file in use is not completed from the built-in
    // labels; those appear in the Italian case, where useFile is false.
    for (const auto& [lang, file, text] : expected) {
        shown.clear();
        language = lang;
        useFile = file;
        frmLanguage w(ChooserVariant::Tutor, folder.path(), language, useFile);
        w.show();
        // The credit follows the language in use, not the entry selected.
        w.cboFileLanguage->setFocus();
        QTest::keyClick(w.cboFileLanguage, Qt::Key_End);
        QTest::mouseClick(w.cmdInfoAuthor, Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1u) << lang.toStdString();
        EXPECT_EQ(shown[0].icon, QMessageBox::Information);
        EXPECT_EQ(shown[0].title, "Tastivia");
        EXPECT_EQ(shown[0].text, text) << lang.toStdString();
        // Showing the credit leaves the chooser open.
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(ChooserTest, EditorVariantTypingChangesNothing)
{
    language = "Italian";
    frmLanguage w(ChooserVariant::Editor, folder.path(), language, useFile);
    w.show();
    EXPECT_EQ(w.size(), QSize(248, 141));
    EXPECT_EQ(w.windowTitle(), "Scelta lingua");
    // The editor's window has neither of these widgets and the pointers are null, so code shared
    // by the two variants must check them before use.
    EXPECT_EQ(w.picBar, nullptr);
    EXPECT_EQ(w.imgFrecciaReturn, nullptr);
    EXPECT_EQ(w.cmdChiudi->toolTip(), "Chiude la finestra e salva le modifiche");
    EXPECT_EQ(items(w), (QStringList{"English", "French", "German"}));  // no default entry
    // The text matches no entry of the list; the box can show it because it is editable.
    EXPECT_EQ(w.cboFileLanguage->currentText(), "Italian [Default]");
    ASSERT_TRUE(w.cboFileLanguage->isEditable());

    QLineEdit* edit = w.cboFileLanguage->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "German");
    // Typed text changes what the box shows, but only picking an entry changes SelectedLanguage.
    EXPECT_EQ(w.SelectedLanguage, "Italian");
    QTest::keyClick(edit, Qt::Key_Return);  // Enter is the close button's
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(language, "Italian");
}

// A language's name typed into the editor's box, whole, then the box left by Enter or by a click
// on the close button: no choice, no question, the language stays.
TEST_F(ChooserTest, EditorVariantTypedNameIsNoChoice)
{
    const struct {
        const char* inUse;
        const char* typed;
        bool enter;  // else a click on the close button
    } cases[] = {
        {"Italian", "English", false},
        {"Italian", "German", true},
        {"German", "French", false},
        {"German", "English", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " click"));
        shown.clear();
        language = c.inUse;
        // Italian is the built-in language and has no file here; German is read from one.
        useFile = language != "Italian";
        frmLanguage w(ChooserVariant::Editor, folder.path(), language, useFile);
        w.show();
        w.activateWindow();
        // A widget gets the keyboard focus only in an active window, and without focus the keys
        // below would go astray.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, testutil::HangLimitMs));
        QTest::mouseClick(w.cboFileLanguage->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(w.cboFileLanguage->hasFocus());
        // The keys go where a keyboard's go: to the widget that has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the old text, so typing replaces it and the box holds exactly the
        // typed name.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(w.cboFileLanguage->currentText(), c.typed);
        if (c.enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(w.cmdChiudi, Qt::LeftButton);
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].text.toStdString());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(language.toStdString(), c.inUse);
    }
}

TEST_F(ChooserTest, EditorVariantChoiceFromTheList)
{
    language = "German";
    useFile = true;
    frmLanguage w(ChooserVariant::Editor, folder.path(), language, useFile);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Editor-Sprachwahl");
    w.cboFileLanguage->setFocus();
    // Sent to the box and not to its line edit, the arrow key picks an entry, and that counts as a
    // choice.
    QTest::keyClick(w.cboFileLanguage, Qt::Key_Up);  // French
    EXPECT_EQ(w.SelectedLanguage, "French");
    answer = QMessageBox::Yes;
    QTest::keyClick(&w, Qt::Key_Escape);  // Esc too is the close button's
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Editor Tastivia");
    // The editor takes its title from 2132 and its question from 2133, where the tutor uses 0200
    // and 0201.
    EXPECT_EQ(shown[0].text, "Wechseln? ( French )");
    EXPECT_EQ(language, "French");
    EXPECT_TRUE(useFile);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
