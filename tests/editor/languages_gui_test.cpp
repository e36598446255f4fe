// The shipped language files against the editor's windows: every key they read through
// GetLangText is in every file, well formed, and no file holds an editor key that no window
// reads; in every language the windows show their captions whole at 800 x 600.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "common/cp1252.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/messagebox.h"
#include "common/langtext.h"
#include "editor/genericbas.h"
#include "editor/gui/frmabout.h"
#include "editor/gui/frmcreafrasi.h"
#include "support/langfiles.h"
#include "support/testutil.h"
#include "support/textfit.h"

namespace {

// A program folder with the shipped language files and `language` as the editor's language.
struct EditorHome {
    testutil::TempFolder dir;
    explicit EditorHome(const QString& language)
    {
        QDir().mkpath(dir.path(QStringLiteral("Lang")));
        for (const QString& name : langfiles::shippedLanguages())
            QFile::copy(langfiles::shippedFolder() + name + QStringLiteral(".lng"),
                        dir.path(QStringLiteral("Lang/") + name + QStringLiteral(".lng")));
        testutil::writeFile(dir.path(QStringLiteral("Tastivia.ini")),
                            "[EditorLanguage]\r\nCurrentLanguage=" + language.toLatin1() + "\r\n");
        qputenv("TASTIVIA_HOME", dir.path().toLocal8Bit());
    }
    ~EditorHome() { qunsetenv("TASTIVIA_HOME"); }
};

class EditorLanguages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGenericBas();
        MessageBoxStandIn() = [](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Ok; };
    }
    void TearDown() override
    {
        SetLangTextObserver({});
        MessageBoxStandIn() = nullptr;
        ResetGenericBas();
    }
};

// The editor's language chooser over its own language.
std::unique_ptr<frmLanguage> languageChooser()
{
    return std::make_unique<frmLanguage>(ChooserVariant::Editor, GetAppFolder(), GenericBas().LanguageName,
                                         GenericBas().UseLanguageFile);
}

void saveShot(QWidget& w, const QString& name)
{
    const QByteArray dir = qgetenv("TASTIVIA_LANGUAGE_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

TEST_F(EditorLanguages, EveryFileHoldsExactlyTheKeysTheWindowsRead)
{
    QSet<QString> read;
    SetLangTextObserver([&read](const QString& key) { read.insert(key); });
    {
        EditorHome home(QStringLiteral("French"));
        frmCreaFrasi main;
        ASSERT_TRUE(GenericBas().UseLanguageFile);
        frmAbout about(&main);
        auto chooser = languageChooser();
        chooser->cmdInfoAuthor_Click();
    }
    SetLangTextObserver({});
    ASSERT_TRUE(read.contains(QStringLiteral("2001")));
    ASSERT_TRUE(read.contains(QStringLiteral("2125")));
    ASSERT_TRUE(read.contains(QStringLiteral("2139")));
    ASSERT_TRUE(read.contains(QStringLiteral("InfoAuthor")));

    const QStringList languages = langfiles::shippedLanguages();
    ASSERT_FALSE(languages.isEmpty());
    EditorHome home(QStringLiteral("German"));
    langfiles::expectFilesMatchKeysRead(read, home.dir.path(), true);
}

TEST_F(EditorLanguages, WindowsShowTheirTextsWholeAt800x600)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    QStringList languages = langfiles::shippedLanguages();
    languages.prepend(QStringLiteral("Italian"));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        EditorHome home(language);
        ResetGenericBas();
        frmCreaFrasi main;
        EXPECT_EQ(GenericBas().UseLanguageFile, language != QLatin1String("Italian"));
        main.show();
        EXPECT_FALSE(main.windowTitle().isEmpty());
        for (const QString& f : textfit::cutTexts(&main) + textfit::crowdedTexts(&main))
            ADD_FAILURE() << "editor: " << f.toStdString();
        saveShot(main, language + QStringLiteral("-editor"));

        frmAbout about(&main);
        about.show();
        EXPECT_FALSE(about.windowTitle().isEmpty());
        for (const QString& f : textfit::cutTexts(&about) + textfit::coveredTexts(&about))
            ADD_FAILURE() << "editor information: " << f.toStdString();
        saveShot(about, language + QStringLiteral("-editor-about"));

        auto chooser = languageChooser();
        chooser->show();
        EXPECT_FALSE(chooser->windowTitle().isEmpty());
        for (const QString& f : textfit::cutTexts(chooser.get()))
            ADD_FAILURE() << "editor language chooser: " << f.toStdString();
        saveShot(*chooser, language + QStringLiteral("-editor-chooser"));
    }
}

}  // namespace
