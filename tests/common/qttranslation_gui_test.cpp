// Qt's own texts in the interface language: the buttons of real message boxes, at start and after
// a change made in the language chooser. Qt's translations are a required package
// (qt6-translations-l10n): a missing file fails here rather than passing in English.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/gui/frmlanguage.h"
#include "common/gui/messagebox.h"
#include "common/interfacelanguages.h"
#include "common/qttranslation.h"
#include "support/guiutil.h"
#include "support/testutil.h"

namespace {

// The button texts of a real question box with Yes, No and Cancel, accelerators dropped, in the
// order Yes, No, Cancel.
QStringList questionButtons()
{
    QStringList texts;
    guiutil::whenShown<QMessageBox>([&texts](QMessageBox* box) {
        for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << box->button(b)->text().remove(QLatin1Char('&'));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Tastivia"), QStringLiteral("?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return texts;
}

class QtTranslation : public ::testing::Test {
protected:
    void SetUp() override { MessageBoxStandIn() = nullptr; }
    void TearDown() override { LoadQtTranslation(QString(), true); }  // back to Qt's English for the next test
};

TEST(QtTranslationCode, FollowsTheInterfaceLanguage)
{
    const struct {
        const char* language;
        bool useFile;
        const char* code;
    } cases[] = {
        {"Italian [Default]", false, "it"},
        {"German", false, "it"},  // no file: the built-in Italian
        {"Italian", true, "it"},
        {"German", true, "de"},
        {"english", true, "en"},
        {"SPANISH", true, "es"},
        {"French", true, "fr"},
        {"Klingon", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtTranslationCode(QString::fromLatin1(c.language), c.useFile), QString::fromLatin1(c.code))
            << c.language << " " << c.useFile;
}

TEST_F(QtTranslation, MessageBoxButtonsInItalianAndGerman)
{
    for (const InterfaceLanguage& language : InterfaceLanguages) {
        const QString file = QtTranslationsFolder() + QStringLiteral("/qtbase_") + QLatin1String(language.code) + ".qm";
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " missing: is qt6-translations-l10n installed?";
    }
    ASSERT_TRUE(LoadQtTranslation(QStringLiteral("Italian [Default]"), false));
    EXPECT_EQ(InstalledQtTranslation(), "it");
    EXPECT_EQ(questionButtons(), (QStringList{QString::fromUtf8("Sì"), "No", "Annulla"}));

    ASSERT_TRUE(LoadQtTranslation(QStringLiteral("German"), true));
    EXPECT_EQ(InstalledQtTranslation(), "de");
    EXPECT_EQ(questionButtons(), (QStringList{"Ja", "Nein", "Abbrechen"}));

    // Another file's language, or no translation files: Qt's English, and the box still works.
    EXPECT_FALSE(LoadQtTranslation(QStringLiteral("Klingon"), true));
    EXPECT_EQ(questionButtons(), (QStringList{"Yes", "No", "Cancel"}));
    testutil::TempFolder empty;
    EXPECT_FALSE(LoadQtTranslation(QStringLiteral("German"), true, empty.path()));
    EXPECT_EQ(InstalledQtTranslation(), "");
    EXPECT_EQ(questionButtons(), (QStringList{"Yes", "No", "Cancel"}));
}

TEST_F(QtTranslation, ChooserChangeBringsTheNewLanguagesButtons)
{
    testutil::TempFolder folder;
    QDir().mkpath(folder.path("Lang"));
    testutil::writeFile(folder.path("Lang/German.lng"), "[Strings]\r\n0201=Wechseln?\r\n");
    testutil::writeFile(folder.path("Lang/Italian.lng"), "[Strings]\r\n0201=Cambiare?\r\n");
    QString language = QStringLiteral("Italian");
    bool useFile = true;
    ASSERT_TRUE(LoadQtTranslation(language, useFile));

    // The chooser's own question is asked in the language in use; its Yes changes the language.
    QStringList asked;
    guiutil::whenShown<frmLanguage>([&asked](frmLanguage* w) {
        w->cboFileLanguage->setFocus();
        QTest::keyClick(w->cboFileLanguage, Qt::Key_Home);  // German
        guiutil::whenShown<QMessageBox>([&asked](QMessageBox* box) {
            asked << box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(w->cmdChiudi, Qt::LeftButton);
    });
    frmLanguage::Choose(ChooserVariant::Tutor, folder.path(), language, useFile);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("Sì")});
    ASSERT_EQ(language, "German");
    EXPECT_EQ(InstalledQtTranslation(), "de");
    EXPECT_EQ(questionButtons(), (QStringList{"Ja", "Nein", "Abbrechen"}));
}

}  // namespace
