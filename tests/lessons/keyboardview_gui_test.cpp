/*
 * Checks the painted keyboard by rendering it into images and comparing single pixels with colours
 * worked out from the model. A test changes the model or sends a double-click, grabs the view
 * again and samples points derived from keyRect, so key geometry and painting are tested together.
 * The global modClavo holds the key table and settings shared by model, view and window, so it is
 * reset before use. The last fixture opens the real main window, types part of a sentence and
 * checks that the judge, the highlighted keys and the marker agree.
 */
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "app/modclavo.h"
#include "app/sound.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/practicerun.h"
#include "support/soundrecorder.h"
#include "support/swisskeys.h"
#include "support/testutil.h"

namespace {

using namespace keyboard;

// Turns a model colour into an opaque QColor, because pixelColor returns a QColor and the
// comparison needs the same type on both sides.
QColor qc(Colour c)
{
    return QColor(Red(c), Green(c), Blue(c));
}
// Expected colour under a highlight frame: each channel is subtracted from 255, so 200, 100, 0
// becomes 55, 155, 255.
QColor inverted(Colour c)
{
    return QColor(255 - Red(c), 255 - Green(c), 255 - Blue(c));
}

// Each test gets a new fixture object and with it a new view and model, so pressed keys and the
// chosen look do not carry over. modClavo is global and has to be reset by hand.
class KeyboardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Goes first, so that no setting from an earlier test, such as SoundOn, is still in force
        // when the key table is built.
        modClavo.reset();
        BuildKeyTable(SwissGerman);
        view.model().LoadEnterFrames();
        view.model().ResetKeyboard();
        view.model().FingerMapOn = true;
        view.model().ColorTasti();
        view.show();
        // A fatal failure here keeps the test body from running, so no pixels are compared when
        // the window never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, testutil::HangLimitMs));
    }

    QImage shot()
    {
        // The tests change the model directly, so the view is refreshed before it is grabbed.
        view.refresh();
        return view.grab().toImage();
    }
    // A pixel of the key's face away from its legend and its finger picture.
    static QPoint face(const KeyboardModel& m, int key)
    {
        // QRect::right() is the last column inside the rectangle, so the point is inside the key.
        // With x 100 and width 30, right() is 129 and the sampled column is 126.
        const QRect r = m.keyRect(key);
        return QPoint(r.right() - 3, r.y() + 3);
    }
    // A pixel of the innermost ring on the key's top edge.
    static QPoint topRing(const KeyboardModel& m, int key)
    {
        // The rings are drawn outside keyRect: ring 0 is at y - 1, ring 1 at y - 2 and so on
        // outwards.
        const QRect r = m.keyRect(key);
        return QPoint(r.center().x(), r.y() - 1);
    }

    KeyboardView view;
};

// A capital A needs the A key and the right Shift, the one for the other hand. Both must change in
// the picture while the other sampled keys keep their colours.
TEST_F(KeyboardViewTest, NextKeyAndItsShiftDrawnPressedAndInverted)
{
    KeyboardModel& m = view.model();
    const QImage before = shot();
    // The colours are read before a key is pressed, so the later checks compare with the released
    // state.
    const Colour a = m.keyColour(KeyA), shift = m.keyColour(KeyRightShift), s = m.keyColour(KeyS);
    EXPECT_EQ(before.pixelColor(face(m, KeyA)), qc(a));
    EXPECT_EQ(before.pixelColor(topRing(m, KeyA)), qc(KeyRingColours(a, 0, false).light));
    EXPECT_EQ(before.pixelColor(face(m, KeyRightShift)), qc(shift));

    m.ShowNextKey(QStringLiteral("A"), 1);
    const QImage after = shot();
    // Key A and the right Shift: sunken (dark top ring) and shown inverted by their frames.
    EXPECT_EQ(after.pixelColor(face(m, KeyA)), inverted(a));
    // This check and the next read the same pixel. Together they demand that the inverted light
    // colour of ring 0 equals its plain dark colour, which makes a highlighted key look sunken.
    EXPECT_EQ(after.pixelColor(topRing(m, KeyA)), qc(KeyRingColours(a, 0, true).light));
    EXPECT_EQ(after.pixelColor(topRing(m, KeyA)), qc(KeyRingColours(a, 0, false).dark));
    EXPECT_EQ(after.pixelColor(face(m, KeyRightShift)), inverted(shift));
    // Samples ring 1, two pixels above the key and near its left end, so the outer rings are
    // covered as well as the innermost one.
    EXPECT_EQ(after.pixelColor(QPoint(m.keyRect(KeyRightShift).x() + 2, m.keyRect(KeyRightShift).y() - 2)),
              qc(KeyRingColours(shift, 1, true).light));
    // Neighbours and the left Shift stay as they were.
    EXPECT_EQ(after.pixelColor(face(m, KeyS)), qc(s));
    EXPECT_EQ(after.pixelColor(face(m, KeyLeftShift)), before.pixelColor(face(m, KeyLeftShift)));

    // The next character releases everything: the picture is the released one again.
    m.ShowNextKey(QStringLiteral("q"), 2);
    m.ShowNextKey(QString(QChar(0x00C4)), 3);  // Ä cannot be typed: nothing stays pressed
    // Removes what is left of the highlight, so the whole picture can be compared with the first
    // one. A leftover frame or ring anywhere on the panel would fail the comparison.
    m.HideKeyHighlights();
    EXPECT_EQ(shot(), before);
}

// On the Swiss German layout @ is AltGr with 2, so two keys go down. With highlighting off the
// face keeps its own colour and only the dark top ring shows the press.
TEST_F(KeyboardViewTest, HighlightOffShowsKeysPressedWithoutFrames)
{
    KeyboardModel& m = view.model();
    m.HighlightKeys = false;
    m.ShowNextKey(QStringLiteral("@"), 1);
    const QImage img = shot();
    const Colour two = m.keyColour(Key2), altGr = m.keyColour(KeyAltGr);
    EXPECT_EQ(img.pixelColor(face(m, Key2)), qc(two));
    EXPECT_EQ(img.pixelColor(topRing(m, Key2)), qc(KeyRingColours(two, 0, false).dark));
    EXPECT_EQ(img.pixelColor(topRing(m, KeyAltGr)), qc(KeyRingColours(altGr, 0, false).dark));
}

// Enter consists of two key parts. The upper one is compared with the inverted colour of the lower
// one, so both must share one colour and be highlighted together.
TEST_F(KeyboardViewTest, EnterFramesCoverBothParts)
{
    KeyboardModel& m = view.model();
    m.ShowNextKey(QStringLiteral("\r"), 1);
    const QImage img = shot();
    const Colour enter = m.keyColour(KeyEnterLower);
    EXPECT_EQ(img.pixelColor(face(m, KeyEnterUpper)), inverted(enter));
    const QRect lower = m.keyRect(KeyEnterLower);
    EXPECT_EQ(img.pixelColor(QPoint(lower.center().x(), lower.bottom() - 2)), inverted(enter));
}

TEST_F(KeyboardViewTest, FlatLookOutlinesRedWhenPressed)
{
    KeyboardModel& m = view.model();
    m.SimpleKeyboard = true;
    m.HighlightKeys = false;
    m.ResetKeyboard();
    m.ShowNextKey(QStringLiteral("f"), 1);
    const QImage img = shot();
    const QRect f = m.keyRect(KeyF), g = m.keyRect(KeyG);
    // The outline is KeyBevel() + 1 pixels thick, hence the inclusive bound. With a bevel of 2,
    // rows y - 1 to y - 3 are coloured and y - 4, checked after the loop, is white again.
    for (int i = 0; i <= m.KeyBevel(); ++i) {
        EXPECT_EQ(img.pixelColor(QPoint(f.center().x(), f.y() - 1 - i)), QColor(Qt::red)) << i;
        EXPECT_EQ(img.pixelColor(QPoint(g.center().x(), g.y() - 1 - i)), QColor(Qt::black)) << i;
    }
    EXPECT_EQ(img.pixelColor(QPoint(f.center().x(), f.y() - 2 - m.KeyBevel())), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(face(m, KeyF)), qc(m.keyColour(KeyF)));  // the key keeps its finger colour
}

// Double-clicking B switches the split on and off again. Each switch plays its sound once, which
// the recording player notes in place of real output.
TEST_F(KeyboardViewTest, DoubleClickOnKeyBSplitsTheBottomRow)
{
    testutil::RecordingPlayer player;
    soundDispatcher().setPlayer(&player);
    modClavo.SoundOn = true;
    KeyboardModel& m = view.model();
    const QImage before = shot();
    const QPoint keyB = m.keyRect(KeyB).center();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, keyB);
    EXPECT_TRUE(m.ErgonomicSplit);
    QImage img = shot();
    // With the split on, Y must take the little finger's colour, so the finger map has been
    // recoloured and not just the flag changed.
    EXPECT_EQ(img.pixelColor(face(m, KeyY)), qc(FingerColour(Finger::Little)));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, keyB);
    EXPECT_FALSE(m.ErgonomicSplit);
    EXPECT_EQ(player.played, (QList<int>{SoundFingerSplit, SoundFingerSplit}));
    // Not typing: both Enter parts invite the user to press Enter.
    EXPECT_TRUE(m.isPressed(KeyEnterLower));
    EXPECT_TRUE(m.isPressed(KeyEnterUpper));
    // The clicks leave both Enter parts pressed, whereas the first picture had no key down. They
    // are released before the pictures are compared.
    m.ResetKeyboard();
    EXPECT_EQ(shot(), before);

    // With the finger map off the double-click does nothing: the split stays off and the count of
    // played sounds remains 2.
    m.FingerMapOn = false;
    QTest::mouseDClick(&view, Qt::LeftButton, {}, keyB);
    EXPECT_FALSE(m.ErgonomicSplit);
    EXPECT_EQ(player.played.size(), 2);
}

TEST_F(KeyboardViewTest, DoubleClickOnMenuKeySwitchesTheLook)
{
    KeyboardModel& m = view.model();
    // The view asks these two callbacks for the state of the exercise. With typing active and k
    // expected, the K key must be shown pressed again after the look has changed.
    view.typingActive = [] { return true; };
    view.expectedChar = [] { return QStringLiteral("k"); };
    QTest::mouseDClick(&view, Qt::LeftButton, {}, m.keyRect(KeyMenu).center());
    EXPECT_TRUE(m.SimpleKeyboard);
    QImage img = shot();
    // A fixed probe on the panel that tells the two looks apart: white in the simple look, black
    // in the normal one.
    EXPECT_EQ(img.pixelColor(595, 212), QColor(Qt::white));
    EXPECT_TRUE(m.isPressed(KeyK));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, m.keyRect(KeyMenu).center());
    EXPECT_FALSE(m.SimpleKeyboard);
    EXPECT_EQ(shot().pixelColor(595, 212), QColor(Qt::black));
    // While a practice runs the menu key is disabled.
    view.setKeyEnabled(KeyMenu, false);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, m.keyRect(KeyMenu).center());
    EXPECT_FALSE(m.SimpleKeyboard);
}

// Finger pictures and strip are never both visible here. A double-click on a picture swaps in the
// strip, and one on the strip brings the pictures back, giving exactly the first image again.
TEST_F(KeyboardViewTest, FingerPicturesAndStripReplaceEachOther)
{
    KeyMapStrip strip;
    view.setKeyMapStrip(&strip);
    EXPECT_FALSE(strip.isVisible());
    KeyboardModel& m = view.model();
    ASSERT_TRUE(m.fingerImagesVisible());
    const QImage withPictures = shot();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, m.fingerImageRect(0).center() + QPoint(6, 6));
    EXPECT_FALSE(m.fingerImagesVisible());
    EXPECT_TRUE(strip.isVisible());
    EXPECT_NE(shot(), withPictures);
    QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_TRUE(m.fingerImagesVisible());
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(shot(), withPictures);
}

TEST(KeyMapStrip, PlacedBelowTheNotebookCentredOnTheScreen)
{
    KeyMapStrip strip;
    // The strip is centred in a width of 800: (800 - 622) / 2 = 89. The notebook occupies rows 100
    // to 569, and the strip starts 5 rows below its end, at 575.
    strip.place(QRect(12, 100, 776, 470), 800);
    EXPECT_EQ(strip.geometry(), QRect(89, 575, 622, 47));
}

TEST(PaintKeyboard, LargeScreenPanelIsFullyDrawn)
{
    modClavo.reset();
    KeyboardModel m;
    m.setLargeScreen(true);
    m.ColorTasti();
    QImage img(PanelRect(true).size(), QImage::Format_RGB32);
    // Magenta is expected nowhere in the checks, so a corner or space bar left unpainted would
    // fail them.
    img.fill(Qt::magenta);
    QPainter p(&img);
    PaintKeyboard(p, m);
    // Painting has to be finished before the image is read.
    p.end();
    EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), QColor(Qt::black));
    const QRect sp = m.keyRect(KeySpace);
    EXPECT_EQ(img.pixelColor(sp.center()), qc(FingerColour(Finger::Thumb)));
}

// The keyboard of the real main window while a sentence is typed into it.
class MainWindowKeyboard : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A fixed seed makes the random choices repeat, so each run starts from the same random
        // sequence.
        practiceRandom().Seed(7);
    }
};

TEST_F(MainWindowKeyboard, TypingShowsTheNextKeyItsShiftAndTheMarker)
{
    frmClavo w;
    w.Form_Load();
    KeyboardView& view = *w.keyboardView;
    const KeyboardModel& m = view.model();
    // The Enter key invites the user to press it.
    EXPECT_TRUE(m.isPressed(KeyEnterLower));
    EXPECT_TRUE(m.isPressed(KeyEnterUpper));
    // Return starts the practice. The text is read from modClavo only afterwards.
    QTest::keyClick(w.picNotebook, Qt::Key_Return);
    const QString text = modClavo.PracticeText;
    ASSERT_GE(text.size(), 3);

    // Types characters until the next one needs a Shift key (at most the whole first line).
    int typed = 0;
    auto entryOf = [](QChar c) { return FindKeyEntry(c); };
    // Stops before the last character, so text[typed] is still valid after the loop, and at the
    // CR, so the marker is measured on the first line only.
    while (typed < text.size() - 1 && text[typed] != QLatin1Char('\r')) {
        const int e = entryOf(text[typed]);
        ASSERT_GE(e, 0) << "untypeable character in a built-in sentence";
        // Modifier 1 stands for the left Shift and 2 for the right one. At least one character is
        // typed first, because text[typed - 1] is read further down.
        if (typed > 0 && (modClavo.Modifier[size_t(e)] == 1 || modClavo.Modifier[size_t(e)] == 2))
            break;
        testutil::TypeSwissText(w.txtInput, QString(text[typed]), modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
        ++typed;
    }
    ASSERT_GE(typed, 1);
    // CharPosition counts from 1, so after 4 typed characters it is 5, the position of the
    // character at index 4.
    ASSERT_EQ(w.judge.CharPosition, typed + 1);
    const QChar next = text[typed];
    const int e = entryOf(next);
    const int key = modClavo.KeyIndex[size_t(e)];
    const int mod = modClavo.Modifier[size_t(e)];
    view.refresh();
    const QImage img = view.grab().toImage();

    const Colour keyColour = m.keyColour(key);
    const QRect k = m.keyRect(key);
    // The highlighted key: sunken, and shown inverted by its frame.
    EXPECT_EQ(img.pixelColor(QPoint(k.right() - 3, k.y() + 3)), inverted(keyColour));
    EXPECT_EQ(img.pixelColor(QPoint(k.center().x(), k.y() - 1)), qc(KeyRingColours(keyColour, 0, true).light));
    const int shiftKey = mod == 1 ? KeyLeftShift : mod == 2 ? KeyRightShift : -1;
    // Both Shift keys are examined: the needed one must be highlighted and the other unchanged.
    // When no Shift is needed, shiftKey is -1 and both must be plain.
    for (int shift : {KeyLeftShift, KeyRightShift}) {
        SCOPED_TRACE(shift);
        const QRect s = m.keyRect(shift);
        const QColor face = img.pixelColor(QPoint(s.right() - 3, s.y() + 3));
        const QColor ring = img.pixelColor(QPoint(s.x() + 2, s.y() - 1));
        const Colour c = m.keyColour(shift);
        if (shift == shiftKey) {
            EXPECT_EQ(face, inverted(c));
            EXPECT_EQ(ring, qc(KeyRingColours(c, 0, true).light));
        } else {
            EXPECT_EQ(face, qc(c));
            EXPECT_EQ(ring, qc(KeyRingColours(c, 0, false).light));
        }
    }
    // The previous character's key is released (unless it is the same key).
    const int prevKey = modClavo.KeyIndex[size_t(entryOf(text[typed - 1]))];
    if (prevKey != key && prevKey != shiftKey) {
        EXPECT_FALSE(m.isPressed(prevKey));
    }

    // The marker spans the typed part of the line.
    const QFontMetrics fm(w.lblFraseCorr->font());
    // The width is measured with the label's own font, so the marker ends exactly where the next
    // character begins.
    EXPECT_EQ(w.shpIndex->width(), fm.horizontalAdvance(text.left(typed)));

    // A wrong key marks the key that was hit; the right key hides the mark again.
    const QChar wrong = next == QLatin1Char('q') || next == QLatin1Char('Q') ? QLatin1Char('w') : QLatin1Char('q');
    testutil::TypeSwissText(w.txtInput, QString(wrong), modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    EXPECT_TRUE(m.keyErrorVisible());
    EXPECT_EQ(m.keyErrorKey(), wrong == QLatin1Char('q') ? KeyQ : KeyW);
    testutil::TypeSwissText(w.txtInput, QString(next), modClavo.KeyboardLayoutIndex, testutil::Keymap::US);
    EXPECT_FALSE(m.keyErrorVisible());
    w.close();
}

}  // namespace
