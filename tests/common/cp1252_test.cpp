/*
 * Checks the Windows-1252 conversion both ways: whole strings through encode and decode, single
 * characters through codeOf and charOf, with -1 for a character that has no byte.
 */
#include <gtest/gtest.h>

#include "common/cp1252.h"

namespace {

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
}

TEST(Cp1252, Table)
{
    struct Case {
        char16_t unicode;
        int code;
    };
    // Byte 0x81 has no printable character and maps to U+0081, but U+0080 gives -1 because byte
    // 0x80 belongs to the euro sign.
    for (const Case c : {Case{u'A', 0x41}, Case{u'\u00e9', 0xE9}, Case{u'\u00a6', 0xA6}, Case{u'\u20ac', 0x80},
                         Case{u'\u201a', 0x82}, Case{u'\u0152', 0x8C}, Case{u'\u017d', 0x8E}, Case{u'\u2018', 0x91},
                         Case{u'\u2122', 0x99}, Case{u'\u0178', 0x9F}, Case{u'\u00ff', 0xFF}, Case{u'\u0081', 0x81},
                         Case{u'\u0080', -1}, Case{u'\u0142', -1}, Case{u'\u4e2d', -1}}) {
        EXPECT_EQ(cp1252::codeOf(QChar(c.unicode)), c.code) << int(c.unicode);
        if (c.code >= 0) {
            EXPECT_EQ(cp1252::charOf(static_cast<unsigned char>(c.code)), QChar(c.unicode)) << c.code;
        }
    }
}

TEST(Cp1252, UnencodableCharactersBecomeOneQuestionMarkEach)
{
    // U+1F600 takes two QChars in a QString, yet must give a single question mark.
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("a\u0142b\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("\u00e9\u20ac\u00a6")), QByteArray("\xe9\x80\xa6"));
}

}  // namespace
