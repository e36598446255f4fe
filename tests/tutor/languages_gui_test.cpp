// The shipped language files against the tutor's windows: every key a window reads through
// GetLangText is in every file, well formed, and no file holds a tutor key that no window reads;
// in every language each window shows its captions whole at 800 x 600.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/dialoglook.h"
#include "app/gui/frmabout.h"
#include "app/gui/frminfopro.h"
#include "app/gui/frminput.h"
#include "common/cp1252.h"
#include "common/gui/fonts.h"
#include "common/gui/frmlanguage.h"
#include "common/interfacelanguages.h"
#include "common/langtext.h"
#include "game/gui/frmplay.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keyboardprintout.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/scoring.h"
#include "lessons/sentencesources.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/frmreportfreetxt.h"
#include "results/resultssummary.h"
#include "support/langfiles.h"
#include "support/markuptexts.h"
#include "support/testutil.h"
#include "support/textfit.h"

namespace {

// A program folder holding the shipped language files, with `language` chosen in the settings.
struct ProgramFolder {
    testutil::TempFolder dir;
    explicit ProgramFolder(const QString& language)
    {
        QDir().mkpath(dir.path(QStringLiteral("Lang")));
        QDir().mkpath(dir.path(QStringLiteral("Esercizi")));
        for (const QString& name : langfiles::shippedLanguages())
            QFile::copy(langfiles::shippedFolder() + name + QStringLiteral(".lng"),
                        dir.path(QStringLiteral("Lang/") + name + QStringLiteral(".lng")));
        testutil::writeFile(dir.path(QStringLiteral("Tastivia.ini")),
                            "[Language]\r\nCurrentLanguage=" + language.toLatin1() + "\r\n");
    }
};

class TutorLanguages : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The load stops after the user-name dialog: the texts are in place by then.
        onDialog = [](int) { SetProgramClosing(true); };
    }

    // The main window loaded in `language` ("Italian": the built-in texts).
    static std::unique_ptr<frmClavo> mainWindow(const ProgramFolder& program)
    {
        modClavo.reset();
        modClavo.AppFolder = program.dir.path();
        SetProgramClosing(false);
        auto w = std::make_unique<frmClavo>();
        w->Form_Load();
        SetProgramClosing(false);
        return w;
    }

    // The results window after the third level, in the language the main window left in modClavo;
    // the first level at the fastest speed a sentence can have.
    static std::unique_ptr<frmClassifica> resultsWindow()
    {
        modClavo.LevelRatio = 0.4f;
        modClavo.CurrentLevel = 3;
        modClavo.ResultsReason = 2;
        for (int i = 1; i <= 15; ++i)
            modClavo.SentenceSpeeds[std::size_t(i)] = i <= 5 ? float(FastestPerMinute) / 60 : 2.0f + float(i) / 10;
        auto w = std::make_unique<frmClassifica>();
        w->show();
        return w;
    }

    // The tutor's language chooser over the program folder of modClavo.
    static std::unique_ptr<frmLanguage> languageChooser()
    {
        return std::make_unique<frmLanguage>(ChooserVariant::Tutor, modClavo.AppFolder, modClavo.LanguageName,
                                             modClavo.UseLanguageFile, TutorChooserHooks());
    }

    // The report of a finished text file, with figures as wide as they get.
    static std::unique_ptr<frmReportFreeTXT> textReportWindow()
    {
        modClavo.TextFileExercise = true;
        modClavo.FreeTextElapsed = 7265.0 / 86400.0;
        modClavo.TotalKeystrokes = 25999;
        modClavo.TotalErrors = 12345;
        modClavo.FreeTextWords = 4321;
        auto w = std::make_unique<frmReportFreeTXT>();
        w->show();
        return w;
    }
};

// Texts drawn on the results page that come closer than a gap to the next text of their line or
// run into the judgement picture at the right of the rows.
QStringList overlappingTexts(const frmClassifica& w)
{
    constexpr double pxPerMm = 96.0 / 25.4;
    constexpr double gapMm = 1.5;
    QMap<double, QList<frmClassifica::DrawnText>> lines;
    for (const auto& d : w.DrawnTexts())
        lines[d.position.y()] << d;
    QStringList faults;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const auto& a, const auto& b) { return a.position.x() < b.position.x(); });
        for (qsizetype i = 0; i < line.size(); ++i) {
            const double right = line[i].position.x() +
                                 QFontMetricsF(ArialFont(10, line[i].bold)).horizontalAdvance(line[i].text) / pxPerMm;
            const double limit = i + 1 < line.size() ? line[i + 1].position.x() : w.imgRisultato[0]->x() / pxPerMm;
            if (right + gapMm > limit)
                faults << QStringLiteral("%1 ends at %2 mm, past %3 mm").arg(line[i].text).arg(right).arg(limit);
        }
    }
    return faults;
}

// Lines of the text-file report that run off its page (the title is larger than the figures).
QStringList textReportOverflow(const frmReportFreeTXT& w)
{
    QStringList faults;
    const auto& drawn = w.DrawnTexts();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const QFontMetrics fm(i < 2 ? ArialFont(14, true) : ArialFont(12));
        const int right = drawn[i].position.x() + fm.horizontalAdvance(drawn[i].text);
        if (right > frmReportFreeTXT::PageWidth - 10)
            faults << QStringLiteral("%1 ends at %2 px").arg(drawn[i].text).arg(right);
    }
    return faults;
}

TEST_F(TutorLanguages, EveryFileHoldsExactlyTheKeysTheWindowsRead)
{
    const QStringList languages = langfiles::shippedLanguages();
    // One file for each interface language, and no other.
    QStringList tableLanguages;
    for (const InterfaceLanguage& language : InterfaceLanguages)
        tableLanguages << QString::fromLatin1(language.name);
    tableLanguages.sort();
    ASSERT_EQ(languages, tableLanguages);

    // The keys the windows ask for while they load with a language file.
    ProgramFolder program(QStringLiteral("German"));
    const QSet<QString> read = langfiles::keysReadWhile([&] {
        auto main = mainWindow(program);
        ASSERT_TRUE(modClavo.UseLanguageFile);
        auto results = resultsWindow();
        auto report = textReportWindow();
        report.reset();
        FrmPlay game(nullptr);
        frmInput user;
        frmAbout about(AboutHooks{});
        auto chooser = languageChooser();
        chooser->cmdInfoAuthor_Click();  // the translator's name and address
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(read.contains(QStringLiteral("0001")));
    ASSERT_TRUE(read.contains(QStringLiteral("0088")));
    ASSERT_TRUE(read.contains(QStringLiteral("0150")));
    ASSERT_TRUE(read.contains(QStringLiteral("0177")));
    ASSERT_TRUE(read.contains(QStringLiteral("0313")));
    ASSERT_TRUE(read.contains(QStringLiteral("1005")));
    ASSERT_TRUE(read.contains(QStringLiteral("0115")));
    ASSERT_TRUE(read.contains(QStringLiteral("0207")));
    ASSERT_TRUE(read.contains(QStringLiteral("MailAuthor")));

    langfiles::expectFilesMatchKeysRead(read, program.dir.path(), false);
}

// Every language, the built-in Italian (the chooser's default entry, which has no file) included:
// no caption empty, none cut, at 800 x 600.
TEST_F(TutorLanguages, WindowsShowTheirTextsWholeAt800x600)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    const QStringList languages = langfiles::chooserLanguages();
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        ProgramFolder program(language);
        auto main = mainWindow(program);
        EXPECT_EQ(modClavo.UseLanguageFile, language != kDefaultLanguageEntry);
        EXPECT_FALSE(main->windowTitle().isEmpty());
        textfit::expectWhole(main.get(), "main window");

        // The two lines of the longest score message fit the message panel.
        const QFontMetrics fm(main->lblMessaggio->font());
        for (int praise = 0; praise < PraiseCount; ++praise) {
            for (const bool best : {true, false}) {
                const QString message = scoring::ScoreMessage(main->texts, 100, 9.99f, best, praise);
                for (const QString& line : message.split(QStringLiteral("\r\n")))
                    EXPECT_LE(fm.horizontalAdvance(line), main->lblMessaggio->width()) << line.toStdString();
            }
        }
        // The welcome's lines fit the sentence display.
        const QFontMetrics sentence(main->lblFraseCorr->font());
        for (const int i : {12, 13}) {
            const QString line = main->texts.MessageTable[i].trimmed();
            EXPECT_LE(sentence.horizontalAdvance(line), main->picDisplay->width() - 10) << line.toStdString();
        }
        textfit::saveShot(*main, language + QStringLiteral("-main"));

        auto results = resultsWindow();
        EXPECT_FALSE(results->windowTitle().isEmpty());
        textfit::expectWhole(results.get(), "results window", overlappingTexts(*results));
        textfit::saveShot(*results, language + QStringLiteral("-results"));
        results.reset();

        auto report = textReportWindow();
        textfit::expectWhole(report.get(), "text-file report", textReportOverflow(*report));
        textfit::saveShot(*report, language + QStringLiteral("-textreport"));
        report.reset();

        {
            frmInput user;
            user.show();  // a dialog frame without a caption
            textfit::expectWhole(&user, "user-name dialog");
            textfit::saveShot(user, language + QStringLiteral("-user"));
        }

        {
            frmAbout about(AboutHooks{});
            about.show();
            EXPECT_FALSE(about.windowTitle().isEmpty());
            textfit::expectWhole(&about, "information window");
            textfit::saveShot(about, language + QStringLiteral("-about"));

            auto chooser = languageChooser();
            chooser->show();
            EXPECT_FALSE(chooser->windowTitle().isEmpty());
            textfit::expectWhole(chooser.get(), "language chooser");
            textfit::saveShot(*chooser, language + QStringLiteral("-chooser"));
        }

        for (const int layout : {SwissGerman, SwissFrench}) {
            modClavo.KeyboardLayoutIndex = layout;
            FrmPlay game(nullptr);
            game.show();  // borderless: no caption to check
            textfit::expectWhole(&game, "game window");
            // The round and end messages fit the message strip.
            const QFontMetrics big(game.lblMessage->font());
            for (int i = 1; i <= 4; ++i) {
                const QString m = game.texts().PlayMessages[std::size_t(i)];
                EXPECT_LE(big.horizontalAdvance(m), game.lblMessage->width()) << m.toStdString();
            }
            if (layout == SwissGerman)
                textfit::saveShot(game, language + QStringLiteral("-game"));
        }
    }
}

// Every language: the message boxes of the tutor break their lines where the texts do (the
// course bookmark question, the keyboard printout question and every message on its own), at
// 800 x 600.
TEST_F(TutorLanguages, MessageBoxesBreakLinesOnlyWhereTheTextDoes)
{
    const QStringList languages = langfiles::chooserLanguages();
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        ProgramFolder program(language);
        auto main = mainWindow(program);
        const auto& messages = main->texts.MessageTable;
        QStringList texts = {sources::BookmarkQuestion(messages), printout::Question(messages)};
        for (const QString& m : messages)
            texts << m;
        const ResultsTexts results = LoadResultsTexts(modClavo.UseLanguageFile, modClavo.LevelName);
        for (const int i : {7, 8, 9, 28})
            texts << results.Testi[std::size_t(i)];
        FrmPlay game(nullptr);
        for (const int i : {0, 5})
            texts << game.texts().PlayMessages[std::size_t(i)];
        for (const QString& text : texts) {
            const QString shot = text == texts.first() ? language + QStringLiteral("-bookmark") : QString();
            for (const QString& fault : textfit::brokenMessageLines(text, shot))
                ADD_FAILURE() << fault.toStdString();
        }
    }
}

// A language whose every text is markup: each window shows the texts as they stand, and no text
// makes the tutor read a file (a picture of /dev/zero would never end).
TEST_F(TutorLanguages, TextsOfMarkupShowAsTheyStand)
{
    testutil::TempFolder outside;
    markuptexts::OpenRecorder picture(outside.path("picture.png"));
    ASSERT_TRUE(picture.watching());
    ProgramFolder program(QStringLiteral("Markup"));
    markuptexts::writeLanguage(program.dir.path(), QStringLiteral("Markup"), picture.path());

    auto main = mainWindow(program);
    ASSERT_TRUE(modClavo.UseLanguageFile);
    main->show();
    markuptexts::expectPlain(main.get(), "main window");
    {
        // The on-screen keyboard shows its own tips: the mouse rests on every key and finger picture.
        KeyboardView* keyboard = main->keyboardView;
        if (!keyboard->model().FingerMapOn)
            main->lblMenu_Click(MenuIconFingerMap);
        ASSERT_TRUE(keyboard->model().fingerImagesVisible());
        int languageTips = 0;
        const auto rest = [&](const QPoint& at, const QString& tip, const std::string& what) {
            bool picture = false;
            const QString shown = markuptexts::shownToolTip(keyboard, at, &picture);
            EXPECT_FALSE(picture) << what;
            if (!tip.isEmpty()) {
                languageTips += tip.contains(QLatin1String("<img src="));
                EXPECT_EQ(shown, tip) << what;
            }
        };
        for (int j = 0; j < keyboard::FingerImageCount; ++j)
            rest(keyboard->model().fingerImageRect(j).center(), keyboard->fingerImageToolTip(),
                 "finger picture " + std::to_string(j));
        for (int key = 0; key < KeyCount; ++key) {
            const QRect r = keyboard->model().keyRect(key);
            // Beside the finger picture that may lie on the key.
            rest(QPoint(r.right() - 2, r.top() + 2), keyboard->keyToolTip(key), "key " + std::to_string(key));
        }
        // The finger pictures, the menu key and the split of the bottom row.
        EXPECT_EQ(languageTips, keyboard::FingerImageCount + 2);
    }
    markuptexts::expectPlain(resultsWindow().get(), "results window");
    {
        // Its texts are drawn, never read as markup.
        auto report = textReportWindow();
        EXPECT_TRUE(markuptexts::check(report.get()).faults.isEmpty());
        const auto& drawn = report->DrawnTexts();
        EXPECT_TRUE(std::any_of(drawn.cbegin(), drawn.cend(),
                                [](const auto& d) { return d.text.contains(QLatin1String("</b><img src=")); }));
    }
    {
        frmInput user;
        user.show();
        markuptexts::expectPlain(&user, "user-name dialog");
    }
    {
        frmAbout about(AboutHooks{});
        about.show();
        markuptexts::expectPlain(&about, "information window");
    }
    {
        auto chooser = languageChooser();
        chooser->show();
        markuptexts::expectPlain(chooser.get(), "language chooser");
        chooser->cmdInfoAuthor_Click();
        markuptexts::expectPlainModal([&] { chooser->cmdInfoAuthor_Click(); }, "message box");
    }
    {
        FrmPlay game(nullptr);
        game.show();
        markuptexts::expectPlain(&game, "game window");
    }
    {
        frmInfoPro info;
        info.show();
        EXPECT_TRUE(markuptexts::check(&info).faults.isEmpty());
    }
    // The translator's name reached its message as it stands.
    EXPECT_TRUE(messageTexts()
                    .join(QLatin1Char('\n'))
                    .contains(QString::fromLatin1(markuptexts::valueFor(QStringLiteral("InfoAuthor"), picture.path()))))
        << messageTexts().join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    EXPECT_EQ(picture.opens(), 0);
}

}  // namespace
