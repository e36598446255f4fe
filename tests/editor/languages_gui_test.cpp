// The shipped language files against the editor's windows: every key they read through
// GetLangText is in every file, well formed, and no file holds an editor key that no window
// reads; in every language the windows show their captions whole at 800 x 600.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>

#include "common/cp1252.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/messagebox.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/qttranslation.h"
#include "editor/genericbas.h"
#include "editor/gui/frmabout.h"
#include "editor/gui/frmcreafrasi.h"
#include "editorfixture.h"
#include "support/langfiles.h"
#include "support/markuptexts.h"
#include "support/seamguard.h"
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
};

class EditorLanguages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGenericBas();
        MessageBoxStandIn() = [](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Ok; };
    }
    void TearDown() override { ResetGenericBas(); }
};

// The editor's language chooser over its own language.
std::unique_ptr<frmLanguage> languageChooser()
{
    return std::make_unique<frmLanguage>(ChooserVariant::Editor, GetAppFolder(), GenericBas().LanguageName,
                                         GenericBas().UseLanguageFile);
}

TEST_F(EditorLanguages, EveryFileHoldsExactlyTheKeysTheWindowsRead)
{
    const QSet<QString> read = langfiles::keysReadWhile([] {
        EditorHome home(QStringLiteral("French"));
        frmCreaFrasi main;
        ASSERT_TRUE(GenericBas().UseLanguageFile);
        frmAbout about(&main);
        auto chooser = languageChooser();
        chooser->cmdInfoAuthor_Click();
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(read.contains(QStringLiteral("2001")));
    ASSERT_TRUE(read.contains(QStringLiteral("2125")));
    ASSERT_TRUE(read.contains(QStringLiteral("2139")));
    ASSERT_TRUE(read.contains(QStringLiteral("InfoAuthor")));

    const QStringList languages = langfiles::shippedLanguages();
    ASSERT_FALSE(languages.isEmpty());
    EditorHome home(QStringLiteral("German"));
    langfiles::expectFilesMatchKeysRead(read, home.dir.path(), true);
}

// Picks entry in the real chooser that the language button opens, and answers its question Yes.
void chooseLanguage(frmCreaFrasi& main, const QString& entry, QStringList* offered = nullptr)
{
    QTimer::singleShot(0, [entry, offered] {
        auto* chooser = qobject_cast<frmLanguage*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        QComboBox* box = chooser->cboFileLanguage;
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        if (offered)
            *offered = entries;
        const int index = int(entries.indexOf(entry));
        if (index >= 0) {
            box->setCurrentIndex(index);
            emit box->activated(index);
        }
        QTest::mouseClick(chooser->cmdChiudi, Qt::LeftButton);
    });
    QTest::mouseClick(main.cmdLanguage, Qt::LeftButton);
}

// Italian ships as a file of its own, so it is offered again once another language is in use.
TEST_F(EditorLanguages, ToEnglishAndBackToItalianThroughTheChooser)
{
    MessageBoxStandIn() = [](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Yes; };
    EditorHome home(QStringLiteral("Italian"));
    frmCreaFrasi main;
    main.show();
    ASSERT_TRUE(GenericBas().UseLanguageFile);
    EXPECT_EQ(main.Frame1->title(), "Salva frase");
    EXPECT_EQ(InstalledQtTranslation(), "it");

    chooseLanguage(main, QStringLiteral("English"));
    ASSERT_EQ(GenericBas().LanguageName, "English");
    EXPECT_EQ(main.Frame1->title(), "Save sentence");
    EXPECT_EQ(InstalledQtTranslation(), "en");

    QStringList offered;
    chooseLanguage(main, QStringLiteral("Italian"), &offered);
    EXPECT_TRUE(offered.contains("Italian")) << offered.join(", ").toStdString();
    ASSERT_EQ(GenericBas().LanguageName, "Italian");
    EXPECT_TRUE(GenericBas().UseLanguageFile);
    EXPECT_EQ(main.Frame1->title(), "Salva frase");
    EXPECT_EQ(main.cmdLanguage->toolTip(), "Scelta lingua");
    EXPECT_EQ(InstalledQtTranslation(), "it");
    EXPECT_EQ(testutil::readFile(home.dir.path("Tastivia.ini")), "[EditorLanguage]\r\nCurrentLanguage=Italian\r\n");
    LoadQtTranslation(QString(), true);
}

TEST_F(EditorLanguages, WindowsShowTheirTextsWholeAt800x600)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    const QStringList languages = langfiles::chooserLanguages();
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        EditorHome home(language);
        ResetGenericBas();
        frmCreaFrasi main;
        EXPECT_EQ(GenericBas().UseLanguageFile, language != kDefaultLanguageEntry);
        main.show();
        EXPECT_FALSE(main.windowTitle().isEmpty());
        textfit::expectWhole(&main, "editor", textfit::crowdedTexts(&main));
        textfit::saveShot(main, language + QStringLiteral("-editor"));

        frmAbout about(&main);
        about.show();
        EXPECT_FALSE(about.windowTitle().isEmpty());
        textfit::expectWhole(&about, "editor information", textfit::coveredTexts(&about));
        textfit::saveShot(about, language + QStringLiteral("-editor-about"));

        auto chooser = languageChooser();
        chooser->show();
        EXPECT_FALSE(chooser->windowTitle().isEmpty());
        textfit::expectWhole(chooser.get(), "editor language chooser");
        textfit::saveShot(*chooser, language + QStringLiteral("-editor-chooser"));
    }
}

// Every language: the editor's message boxes break their lines where the texts do (the two
// questions of a sentence too wide and every message on its own), at 800 x 600.
TEST_F(EditorLanguages, MessageBoxesBreakLinesOnlyWhereTheTextDoes)
{
    const QStringList languages = langfiles::chooserLanguages();
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        EditorHome home(language);
        ResetGenericBas();
        frmCreaFrasi main;
        const QStringList& t = main.Testi;
        ASSERT_GT(t.size(), 17);
        QStringList texts = {t[0] + QLatin1Char('\n') + t[15] + QLatin1Char('\n') + t[16],
                             t[0] + QLatin1Char('\n') + t[17]};
        texts += t;
        for (const QString& text : texts)
            for (const QString& fault : textfit::brokenMessageLines(text))
                ADD_FAILURE() << fault.toStdString();
    }
}

// A language whose every text is markup: each window shows the texts as they stand, and no text
// makes the editor read a file.
TEST_F(EditorLanguages, TextsOfMarkupShowAsTheyStand)
{
    testutil::TempFolder outside;
    markuptexts::OpenRecorder picture(outside.path("picture.png"));
    ASSERT_TRUE(picture.watching());
    EditorHome home(QStringLiteral("Markup"));
    markuptexts::writeLanguage(home.dir.path(), QStringLiteral("Markup"), picture.path());
    QStringList messages;
    MessageBoxStandIn() = [&messages](QMessageBox::Icon, const QString&, const QString& text) {
        messages << text;
        return QMessageBox::Ok;
    };

    frmCreaFrasi main;
    ASSERT_TRUE(GenericBas().UseLanguageFile);
    main.show();
    markuptexts::expectPlain(&main, "editor");
    {
        frmAbout about(&main);
        about.show();
        markuptexts::expectPlain(&about, "editor information");
    }
    auto chooser = languageChooser();
    chooser->show();
    markuptexts::expectPlain(chooser.get(), "editor language chooser");
    chooser->cmdInfoAuthor_Click();
    markuptexts::expectPlainModal([&] { chooser->cmdInfoAuthor_Click(); }, "editor message box");
    // The open and save dialogs: the toolkit's window, with titles from the language.
    OpenSave::DialogHook() = [](QFileDialog& d) { d.setOption(QFileDialog::DontUseNativeDialog); };
    for (QPushButton* command : {main.cmdOpen, main.cmdNew})
        markuptexts::expectPlainModal([command] { command->click(); }, "editor file dialog");
    EXPECT_TRUE(messages.join(QLatin1Char('\n'))
                    .contains(QString::fromLatin1(markuptexts::valueFor(QStringLiteral("InfoAuthor"), picture.path()))))
        << messages.join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    EXPECT_EQ(picture.opens(), 0);
}

// A failed read names its cause in the language in use: no file open, or the open file gone since.
using EditorReadFailure = editortest::EditorFixture;

TEST_F(EditorReadFailure, CauseInTheLanguageInUse)
{
    const struct {
        const char* language;  // "" for the built-in texts
        const char* noFile;
        const char* gone;  // a blank and the path follow
    } cases[] = {
        {"", "Nessun file aperto.", "File non trovato:"},
        {"German", "Keine Datei geöffnet.", "Datei nicht gefunden:"},
        {"English", "No file is open.", "File not found:"},
        {"Spanish", "No hay ningún archivo abierto.", "Archivo no encontrado:"},
        {"French", "Aucun fichier n'est ouvert.", "Fichier introuvable\u00a0:"},
    };
    const auto speak = [this](const char* language) {
        if (*language) {
            useLanguage(QString::fromLatin1(language));
        } else {
            GenericBas().UseLanguageFile = false;
            w->LoadDefaultTexts();
        }
    };
    // The last line of the last message.
    const auto cause = [this] {
        return messages.empty() ? QString() : messages.back().text.section(QLatin1Char('\n'), -1);
    };

    w->EnableEditing(true);  // the read command with no file open
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        click(w->cmdLeggi);
        EXPECT_EQ(cause().toStdString(), c.noFile);
    }
    int files = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        const QString path = home.path(QStringLiteral("Frasi%1.qzk").arg(++files));
        newFile(path);
        ASSERT_TRUE(QFile::remove(path));
        click(w->cmdLeggi);
        EXPECT_EQ(cause().toStdString(), std::string(c.gone) + ' ' + path.toStdString());
    }
}

// A file that is there but cannot be read names the real cause after its path: its permissions and
// a size past the reader's limit in the language in use, a folder in its place in the shared texts,
// any other cause in the system's words.
TEST_F(EditorReadFailure, UnreadableFileNamesItsCause)
{
    const struct {
        const char* language;  // "" for the built-in texts
        const char* refused;
        const char* tooLarge;
        const char* notAFile;
    } cases[] = {
        {"", "permesso di lettura negato", "file troppo grande", "non è un file regolare"},
        {"German", "Lesen nicht erlaubt", "Datei zu gross", "ist keine gewöhnliche Datei"},
        {"English", "permission to read denied", "file too large", "is not a regular file"},
        {"Spanish", "permiso de lectura denegado", "archivo demasiado grande", "no es un archivo normal"},
        {"French", "lecture non autorisée", "fichier trop volumineux", "n'est pas un fichier ordinaire"},
    };
    const auto cause = [this] {
        return messages.empty() ? std::string() : messages.back().text.section(QLatin1Char('\n'), -1).toStdString();
    };
    const auto read = [this] {
        messages.clear();
        click(w->cmdLeggi);
        return messages.size() == 1 && messages[0].icon == QMessageBox::Critical;
    };
    int files = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        if (*c.language) {
            useLanguage(QString::fromLatin1(c.language));
        } else {
            GenericBas().UseLanguageFile = false;
            w->LoadDefaultTexts();
        }
        const QString path = home.path(QStringLiteral("Frasi%1.qzk").arg(++files));
        const std::string at = path.toStdString() + ": ";
        newFile(path);
        ASSERT_TRUE(QFile::setPermissions(path, {}));
        {
            const testutil::PermissionsApply asAUser;
            ASSERT_TRUE(read());
        }
        EXPECT_EQ(cause(), at + c.refused);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(QFile::resize(path, profile::kFileLimit + 1));  // sparse: no room taken
        ASSERT_TRUE(read());
        EXPECT_EQ(cause(), at + c.tooLarge);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
        ASSERT_TRUE(read());
        EXPECT_EQ(cause(), at + c.notAFile);
        // A link that leads back to itself.
        ASSERT_TRUE(QDir().rmdir(path));
        ASSERT_TRUE(QFile::link(path, path));
        ASSERT_TRUE(read());
        EXPECT_EQ(cause(), at + qt_error_string(ELOOP).toStdString());
    }
}

}  // namespace
