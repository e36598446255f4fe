/*
 * Drives the editor window to save sentences to a file, then reads them back by two independent
 * ways: the window's own reader controls and ReadSentence, which needs only the file name.
 * Agreement of both with the typed text shows that quoting, separators, trimming and width limits
 * survive the round trip. The fixture resets the shared modClavo around each test, because the
 * state there outlives a window.
 */
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>

#include "app/modclavo.h"
#include "common/sentencefile.h"
#include "editorfixture.h"
#include "lessons/keytable.h"
#include "lessons/readsentence.h"
#include "lessons/sentencesources.h"

using namespace editortest;

namespace {

struct RoundTrip : EditorFixture {
    void SetUp() override
    {
        EditorFixture::SetUp();
        modClavo.reset();
        BuildKeyTable(SwissGerman);
    }
    void TearDown() override
    {
        modClavo.reset();
        EditorFixture::TearDown();
    }
};

TEST_F(RoundTrip, TypedSentencesReadBackIdenticallyInBothPrograms)
{
    const QString bar = QString::fromUtf8("¦");
    const QFontMetrics fm(w->txtInput[0]->font());
    const TextWidth width = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    // The two asserts prove this is the longest line that fits: its width plus 10 is at most 585,
    // and one more w goes over.
    const QString atLimit = FitToBox(QString(200, 'w'), width);
    ASSERT_EQ(fm.horizontalAdvance(atLimit) + 10 <= 585, true);
    ASSERT_GT(fm.horizontalAdvance(atLimit + "w") + 10, 585);

    struct Case {
        const char* what;
        QString line1, line2;
    };
    // In the last case 126 + 126 characters and the \r\n between the lines make the 254.
    const Case cases[] = {
        {"accents and euro", QString::fromUtf8("Perché il caffè costa 3 € già?"), ""},
        {"two lines", "Prima riga", "seconda riga"},
        {"line 2 of blanks", "Solo una", "   "},
        {"single quotes at both ends", "'tra apici'", ""},
        {"double quotes at both ends", "\"tra virgolette\"", ""},
        {"quotes across the lines", "\"Inizio", "e fine\""},
        {"equals, semicolon, bracket", "a = b; [c]", "[d] = e;"},
        {"separator in line 2", "riga uno", "due" + bar + bar + "tre"},
        {"a line at the width limit", atLimit, ""},
        {"254 characters", QString(126, 'i'), QString(126, 'l')},
    };

    newFile(home.path("Giro.qzk"));
    const QString file = home.path("Giro.qzk");
    // Everything is saved before anything is read, so sentence n in the file is case n and a bad
    // sentence could also spoil its neighbours.
    for (const Case& c : cases) {
        saveSentence(c.line1, c.line2);
        ASSERT_TRUE(messages.empty()) << c.what << ": " << messages[0].text.toStdString();
    }
    const DisplayWidth tutorDisplay{width, 597 - 10};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        w->cboNumFrasiReader->setCurrentIndex(n - 1);
        click(w->cmdLeggi);
        EXPECT_EQ(w->txtInput[0]->text(), c.line1.trimmed()) << c.what;
        EXPECT_EQ(w->txtInput[1]->text(), c.line2.trimmed()) << c.what;
        const QString expected = c.line2.isEmpty() ? c.line1.trimmed() : c.line1.trimmed() + "\r\n" + c.line2.trimmed();
        EXPECT_EQ(ReadSentence(file, 1, n, tutorDisplay), expected) << c.what;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(RoundTrip, AFileSavedInTheExercisesFolderIsFoundByTheTutor)
{
    QDir(home.path()).mkdir("Esercizi");
    newFile(home.path("Esercizi/Mie frasi"));
    saveSentence("Una frase mia");
    const auto entries = sources::ExerciseEntries(home.path());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].text, "Mie frasi.qzk");
    const auto cmd = sources::OpenCommandLineExercise("/Mie frasi.qzk", home.path());
    EXPECT_EQ(cmd.outcome, sources::CommandLineExercise::SentenceFile);
    EXPECT_EQ(ReadSentence(cmd.ExerciseFile, 1, 1, {}), "Una frase mia");
}

}  // namespace
