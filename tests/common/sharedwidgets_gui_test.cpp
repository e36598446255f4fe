#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/fading.h"
#include "common/gui/fonts.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "common/programinfo.h"
#include "support/markuptexts.h"

namespace {

TEST(Fonts, DesignPointsArePixelsAt96Dpi)
{
    // Pixels are points times 96 / 72, rounded to the nearest whole: 9 points give 12, and 8
    // points give 10.67, so 11.
    const std::pair<double, int> cases[] = {{7.5, 10}, {8, 11}, {9, 12}, {9.75, 13}, {12, 16}, {18, 24}, {36, 48}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(PointsToPixels(points), pixels) << points;
        EXPECT_EQ(ArialFont(points).pixelSize(), pixels) << points;
    }
    const QFont f = ArialFont(9, true);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.families().value(0), "Liberation Sans");
    EXPECT_EQ(DesignFont(CourierFamilies(), 18).families().value(0), "Liberation Mono");
    EXPECT_EQ(DesignFont(VerdanaFamilies(), 11.25).families().value(0), "DejaVu Sans");
}

TEST(Colours, RedInTheLowestByte)
{
    // Read from the low end, 0x2080FF is red 0xFF, green 0x80 and blue 0x20, the reverse of the
    // order in Qt's own QRgb.
    EXPECT_EQ(ColourToQColor(0x2080FF), QColor(0xFF, 0x80, 0x20));
    EXPECT_EQ(ColourToQColor(0x0000C0), QColor(0xC0, 0, 0));
    EXPECT_EQ(ColourToQColor(0xFFFFFF), QColor(Qt::white));
    EXPECT_EQ(ColourToQColor(0xFF000000u), QColor(Qt::black));  // the top byte is ignored
    EXPECT_EQ(HandCursor().shape(), Qt::PointingHandCursor);
}

TEST(MessageBoxes, TheStandInAnswersInsteadOfABox)
{
    QString seen;
    MessageBoxStandIn() = [&](QMessageBox::Icon icon, const QString& title, const QString& text) {
        seen = QString::number(int(icon)) + '|' + title + '|' + text;
        return QMessageBox::No;
    };
    EXPECT_EQ(ShowMessage(nullptr, QMessageBox::Question, "Tastivia", "Salvare?", QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(seen, QString::number(int(QMessageBox::Question)) + "|Tastivia|Salvare?");
}

TEST(MessageBoxes, ShowTheirTextAsItStands)
{
    const QString text = QStringLiteral("<b>x</b><img src=\"x.png\">&lt;");
    QString shown;
    // Starts as AutoText, so the check for PlainText also fails if the timer's code never reached
    // the box.
    Qt::TextFormat format = Qt::AutoText;
    MessageBoxStandIn() = nullptr;  // the real box, answered below
    // Must be queued before ShowMessage, which does not return until the box is closed; the timer
    // fires once the box runs its event loop and is the active modal window.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    ShowMessage(nullptr, QMessageBox::Information, "Tastivia", text);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}

// Accents over capitals on the first line are not cut by the top of the text: the first line's
// glyphs lie inside the label, in the fonts of both screen sizes and in every language.
TEST(MessageBoxes, AccentsOverCapitalsOnTheFirstLineShowWhole)
{
    MessageBoxStandIn() = nullptr;  // the real box, measured and answered below
    const QFont saved = QApplication::font();
    const QStringList texts = {QString::fromUtf8("Möchtest du die Übungen von vorn beginnen?"),
                               QString::fromUtf8("Écris ton nom. À bientôt !"), QString::fromUtf8("Ñandú\nÜber"),
                               QString::fromUtf8("Ärger? Öl! Ça va, Ô Île")};
    for (int pixels : {12, 16}) {
        QFont f = saved;
        f.setPixelSize(pixels);
        QApplication::setFont(f);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(pixels) + " px");
            // Starting values that fail both checks below if the box could not be measured.
            int glyphTop = -1000;
            bool fullHeight = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                // The glyphs' top is measured from the baseline and is negative above it. With
                // contents starting at 0, an ascent of 15 and a glyph top of -16, the sum is -1:
                // one pixel of the accent would be cut.
                const QFontMetrics fm(label->font());
                // The first line's baseline lies one ascent below the top of the label's text.
                glyphTop = label->contentsRect().top() + fm.ascent() + fm.boundingRect(text.section('\n', 0, 0)).top();
                fullHeight = label->height() >= label->heightForWidth(label->width());
                box->accept();
            });
            ShowMessage(nullptr, QMessageBox::Question, "Tastivia", text, QMessageBox::Yes | QMessageBox::No);
            EXPECT_GE(glyphTop, 0);
            EXPECT_TRUE(fullHeight);
        }
    }
    // The font belongs to the whole application, so later tests would otherwise run with the 16 px
    // one.
    QApplication::setFont(saved);
}

TEST(PlainTexts, ToolTipsShowTheirTextAsItStands)
{
    QWidget w;
    w.resize(100, 60);
    w.show();
    for (const QString& tip :
         {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"x.png\">x"), QStringLiteral("&lt;"),
          QStringLiteral("<p>a  b</p>\nc"), QStringLiteral("a < b"), QStringLiteral("Chiude la finestra")}) {
        w.setToolTip(tip);
        EXPECT_EQ(markuptexts::shownToolTip(&w), tip) << tip.toStdString();
    }
    // An item's tool tip, shown by its view; no tip between items.
    QListWidget list;
    list.resize(200, 200);
    const QString tip = QStringLiteral("<img src=\"x.png\">x");
    list.addItem(QStringLiteral("uno"));
    list.item(0)->setData(Qt::ToolTipRole, tip);
    list.show();
    const QRect item = list.visualItemRect(list.item(0));
    EXPECT_EQ(markuptexts::shownToolTip(list.viewport(), item.center()), tip);
    // A point 20 pixels below the only item lies in the empty part of the list, where the item's
    // tip must not appear.
    EXPECT_EQ(markuptexts::shownToolTip(list.viewport(), QPoint(item.center().x(), item.bottom() + 20)), "");
}

TEST(Links, MailSubjectIsPercentEncodedWhole)
{
    // Left as they are, the second subject's & would start a new query item and its # would end
    // the query; the accented letter covers text outside ASCII.
    for (const QString& subject :
         {QStringLiteral("Tastivia (CH) - Versione 1.0.0"), QStringLiteral("Domande & risposte #2? s\u00ec=no")}) {
        const QUrl url = MailLink("autore@tastivia.example.org", subject);
        ASSERT_TRUE(url.isValid()) << subject.toStdString();
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_EQ(url.path(), "autore@tastivia.example.org");
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
        EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), subject);
        EXPECT_FALSE(url.toEncoded().contains(' '));
    }
    EXPECT_EQ(MailLink("autore@tastivia.example.org", "Tastivia (CH) - Versione 1.0.0").toEncoded(),
              "mailto:autore@tastivia.example.org?Subject=Tastivia%20%28CH%29%20-%20Versione%201.0.0");
}

TEST(Links, TheStandInGetsTheLink)
{
    QList<QUrl> opened;
    // The false given here comes back as OpenLink's own result, which shows that the answer is
    // passed on.
    LinkOpenerStandIn() = [&](const QUrl& url) {
        opened.append(url);
        return false;
    };
    EXPECT_FALSE(OpenLink(QUrl(WebSiteUrl)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(WebSiteUrl));
}

TEST(Fading, PercentToAlphaRoundsHalfToEven)
{
    // The alpha is the percentage of 255, and ties go to the even number: 50 gives 127.5 and so
    // 128, 10 gives 25.5 and so 26, but 30 gives 76.5 and so 76, where rounding halves up would
    // give 77.
    const std::pair<int, int> cases[] = {{0, 0}, {50, 128}, {10, 26}, {30, 76}, {100, 255}};
    for (const auto& [percent, alpha] : cases)
        EXPECT_EQ(AlphaOfPercent(percent), alpha) << percent;
}

TEST(Fading, StepsDownToTheLastAlphaOnlyWithLayeredWindows)
{
    QWidget w;
    w.resize(100, 80);
    w.show();
    EXPECT_TRUE(FadeWindow(&w, false, 250, 50, 5, 0));
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);

    QList<double> seen;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { seen.append(w.windowOpacity()); });
    // A zero timer fires only while events are handled, so the list stays empty if the fade never
    // lets them run. The first value must be close to the starting alpha, 160 / 255 or about 0.63.
    probe.start(0);
    EXPECT_TRUE(FadeWindow(&w, true, 160, 0, 5, 0));
    probe.stop();
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 0.0);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_NEAR(seen.first(), 160.0 / 255.0, 0.01);  // events ran while the window was fading

    SetWindowOpacityPercent(&w, 50);
    EXPECT_NEAR(w.windowOpacity(), 128.0 / 255.0, 0.005);
}

TEST(Fading, AWindowClosedDuringTheFadeEndsIt)
{
    QPointer<QWidget> w = new QWidget;
    w->show();
    // Runs while the fade handles events, so the window is gone before the fade is done; the fade
    // must notice this, leave the window alone and return false.
    QTimer::singleShot(0, [&] { delete w.data(); });
    EXPECT_FALSE(FadeWindow(w, true, 250, 50, 5, 0));
    EXPECT_TRUE(w.isNull());
}

TEST(ProgramInfo, Versions)
{
    // Only the form of this version is checked, so a new number needs no change here; the editor's
    // version below is fixed and has to be changed along with the code.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(TutorVersion()).hasMatch())
        << TutorVersion().toStdString();
    EXPECT_EQ(EditorVersion(), "3.0.0");
}

}  // namespace
