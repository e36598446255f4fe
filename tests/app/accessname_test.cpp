/*
 * Tests how a typed user name is cleaned, limited and upper-cased, and how the name, its remember
 * flag and the keyboard layout travel to and from Tastivia.ini. The settings tests share the
 * global modClavo: the fixture resets it around each test and points its AppFolder at a temporary
 * folder, so loads and saves stay there.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "app/accessname.h"
#include "app/modclavo.h"
#include "common/cp1252.h"
#include "support/profilewatch.h"
#include "support/testutil.h"

namespace {

TEST(UserName, BoxTextCleanedAndUpperCased)
{
    // The box text keeps its outer blanks, and only the final name is trimmed. Characters outside
    // Windows-1252 are dropped. Capitals must exist there too: ÿ becomes Ÿ, but µ stays because
    // its capital is a Greek letter outside that set.
    const struct {
        const char16_t* typed;
        const char16_t* box;   // what the box keeps
        const char16_t* name;  // what the dialog leaves in UserName
    } cases[] = {
        {u"  anna maria  ", u"  anna maria  ", u"ANNA MARIA"},
        {u"straße", u"straße", u"STRAßE"},
        {u"µ", u"µ", u"µ"},
        {u"ÿves", u"ÿves", u"ŸVES"},
        {u"élodie", u"élodie", u"ÉLODIE"},
        {u"an\tna", u"anna", u"ANNA"},
        {u"anna\r\nrossi", u"annarossi", u"ANNAROSSI"},
        {u"ĳsbrand ł", u"sbrand ", u"SBRAND"},
        {u"\U0001F600x", u"x", u"X"},
        {u"", u"", u""},
        {u"   ", u"   ", u""},
    };
    for (const auto& c : cases) {
        const QString box = CleanNameText(QString::fromUtf16(c.typed));
        EXPECT_EQ(box, QString::fromUtf16(c.box)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(UserNameFromBox(box), QString::fromUtf16(c.name)) << box.toStdString();
    }
}

TEST(UserName, BoxKeepsThirtyCharactersAndEveryOneSurvivesTheSettingsFile)
{
    const QString long31 = QString(31, QLatin1Char('a'));
    EXPECT_EQ(CleanNameText(long31).size(), MaxUserNameLength);
    // Characters dropped before the limit do not count.
    EXPECT_EQ(CleanNameText(QStringLiteral("\t\t") + QString(30, QLatin1Char('b'))), QString(30, QLatin1Char('b')));

    // Encodes and decodes every allowed character from 0x20 up, since the settings file stores one
    // byte per character; codes that NameCharAllowed rejects are passed over.
    for (int code = 0x20; code <= 0xFF; ++code) {
        const QChar c = cp1252::charOf(static_cast<unsigned char>(code));
        if (NameCharAllowed(c)) {
            EXPECT_EQ(cp1252::decode(cp1252::encode(QString(c))), QString(c)) << code;
        }
    }
}

// A blank is refused only as the first character; once the box holds text, it is accepted.
TEST(UserName, BlankRefusedOnlyIntoTheEmptyBox)
{
    EXPECT_TRUE(NameKeyRefused(QString(), QStringLiteral(" ")));
    EXPECT_FALSE(NameKeyRefused(QStringLiteral("a"), QStringLiteral(" ")));
    EXPECT_FALSE(NameKeyRefused(QString(), QStringLiteral("a")));
}

class AccessSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since it would otherwise discard the folder just set.
        modClavo.reset();
        modClavo.AppFolder = folder.path();
    }
    void TearDown() override { modClavo.reset(); }
    QString ini() const { return folder.path(QStringLiteral("Tastivia.ini")); }
    void writeIni(const QByteArray& text) { testutil::writeFile(ini(), text); }

    testutil::TempFolder folder;
};

TEST_F(AccessSettingsTest, MissingFileGivesTheDefaults)
{
    // Starts from the layout that is not the default, so the check below proves that loading sets
    // it even without a file.
    modClavo.KeyboardLayoutIndex = SwissFrench;
    const AccessSettings s = LoadAccessSettings();
    EXPECT_TRUE(s.Name.isEmpty());
    EXPECT_FALSE(s.Remember);
    EXPECT_EQ(modClavo.KeyboardLayoutIndex, SwissGerman);
    EXPECT_FALSE(QFile::exists(ini()));
}

// An empty or "0" Remember leaves the box unchecked, while "1" and even "yes" check it. For the
// layout only "1", with or without blanks around it, selects SwissFrench; "01" does not.
TEST_F(AccessSettingsTest, RememberAndLayoutValues)
{
    const struct {
        const char* remember;
        bool checked;
        const char* layout;
        int index;
    } cases[] = {
        {"", false, "1", SwissFrench},  {"0", false, "0", SwissGerman},  {"1", true, "2", SwissGerman},
        {"yes", true, "", SwissGerman}, {"1", true, " 1 ", SwissFrench}, {"1", true, "01", SwissGerman},
    };
    for (const auto& c : cases) {
        writeIni(QByteArray("[AccessName]\r\nName=ANNA\r\nRemember=") + c.remember +
                 "\r\n[Options]\r\nKeyboardLayout=" + c.layout + "\r\n");
        const AccessSettings s = LoadAccessSettings();
        EXPECT_EQ(s.Name, QStringLiteral("ANNA"));
        EXPECT_EQ(s.Remember, c.checked) << c.remember;
        EXPECT_EQ(modClavo.KeyboardLayoutIndex, c.index) << c.layout;
    }
}

// The comment line and the Song key must survive both saves.
TEST_F(AccessSettingsTest, WritesTheThreeKeysAndForgetsAnUncheckedName)
{
    writeIni("; kept\r\n[AccessName]\r\nName=OLD\r\nRemember=1\r\n[Options]\r\nKeyboardLayout=2\r\nSong=1\r\n");
    // Loading turns the unknown layout 2 into SwissGerman, which is why the first save writes 0.
    LoadAccessSettings();
    modClavo.UserName = QStringLiteral("STRAßE");
    testutil::ProfileWatch watch;
    ASSERT_TRUE(SaveAccessSettings(true));
    EXPECT_EQ(watch.writes, 1);  // the three keys in one write
    // ß is the single byte DF in the file. The literal is split after it because the following E
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(testutil::readFile(ini()), QByteArray("; kept\r\n[AccessName]\r\nName=STRA\xDF"
                                                    "E\r\nRemember=1\r\n[Options]\r\nKeyboardLayout=0\r\nSong=1\r\n"));
    EXPECT_EQ(LoadAccessSettings().Name, modClavo.UserName);

    // UserName is still set here, yet saving with the box unchecked must empty the stored name.
    modClavo.KeyboardLayoutIndex = SwissFrench;
    ASSERT_TRUE(SaveAccessSettings(false));
    EXPECT_EQ(
        testutil::readFile(ini()),
        QByteArray("; kept\r\n[AccessName]\r\nName=\r\nRemember=0\r\n[Options]\r\nKeyboardLayout=1\r\nSong=1\r\n"));
}

TEST_F(AccessSettingsTest, FailedWriteIsReported)
{
    // This subfolder is never created, so the file cannot be written.
    modClavo.AppFolder = folder.path(QStringLiteral("missing/"));
    EXPECT_FALSE(SaveAccessSettings(true));
}

}  // namespace
