#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/gui/frminfopro.h"
#include "app/infoprotexts.h"
#include "common/gui/links.h"
#include "common/programinfo.h"
#include "support/testutil.h"

namespace {

class FrmInfoProTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LinkOpenerStandIn() = [this](const QUrl& url) {
            opened << url;
            // Reports success, so the links behave as if the program had been started. The failing
            // case is set up separately in the last test.
            return true;
        };
    }
    QList<QUrl> opened;
};

TEST_F(FrmInfoProTest, ShowsTheVersionAndTheNoteWithOneAmpersand)
{
    frmInfoPro w;
    EXPECT_EQ(w.size(), QSize(frmInfoPro::ClientWidth, frmInfoPro::ClientHeight));
    EXPECT_EQ(w.lblInfoPro->text(), QStringLiteral("Grazie per aver scaricato Tastivia ") + TutorVersion());
    // Both ends are anchored: 1.2.3 matches, while 1.2 or 1.2.3b does not.
    EXPECT_TRUE(TutorVersion().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
    // The whole text is compared, including line breaks and the final blank, so a doubled
    // ampersand would fail here.
    EXPECT_EQ(w.lblMess4->text(),
              QStringLiteral("Attenzione: questa finestra non sar\u00e0 pi\u00f9 visualizzata al prossimo avvio.\r\n"
                             "Per visualizzare ancora queste informazioni aprire la finestra delle 'Informazioni'\r\n"
                             "(menu '?') e fare click su: TastiviaPRO & Manuale di dattilografia "));
    EXPECT_EQ(w.lblMess4->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_EQ(w.lblEmail->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FrmInfoProTest, NoTextIsCutOff)
{
    frmInfoPro w;
    w.show();
    // Geometry is read only after the window is on screen, when its layout has been applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_TRUE(w.rect().contains(l->geometry()));
        if (l->wordWrap()) {
            // heightForWidth gives the height the wrapped text needs at the present width. If that
            // exceeds the label's height, the last lines are cut off.
            EXPECT_LE(l->heightForWidth(l->width()), l->height());
            // Wrapping happens only at blanks: no word is wider than the label.
            const QFontMetrics fm(l->font());
            for (const QString& word : l->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                EXPECT_LE(fm.horizontalAdvance(word), l->width()) << word.toStdString();
        } else {
            // Without wrapping the text stays as wide as it is, so the preferred width has to fit.
            EXPECT_LE(l->sizeHint().width(), l->width());
        }
    }
    // Nothing overlaps the close button.
    for (QLabel* l : w.findChildren<QLabel*>())
        EXPECT_FALSE(l->geometry().intersects(w.cmdChiudi->geometry())) << l->text().toStdString();
}

TEST_F(FrmInfoProTest, LinksOpenTheirTargetsAndTheWindowStaysOpen)
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    frmInfoPro w(&owner);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::HangLimitMs));
    // Centred on its owner.
    EXPECT_NEAR(w.geometry().center().x(), owner.geometry().center().x(), 2);
    EXPECT_NEAR(w.geometry().center().y(), owner.geometry().center().y(), 2);
    const QList<QLabel*> links{w.lblEmail, w.lblHomePage1, w.lblHomePage2, w.lblHomePage3};
    // The clicks land three pixels from the left edge, so the start of each label must react, not
    // just its middle. Their order fixes the order of the addresses checked below.
    for (QLabel* l : links)
        QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(3, l->height() / 2));
    ASSERT_EQ(opened.size(), 4);
    // Compared in encoded form, to show that the blanks in the subject go out as %20.
    EXPECT_EQ(opened[0].toEncoded(), QByteArray("mailto:") + ProductMail.toLatin1() +
                                         "?Subject=Informazioni%20TastiviaPRO%20e%20manuale%20dattilografia");
    EXPECT_EQ(opened[1], QUrl(ManualUrl));
    EXPECT_EQ(opened[2], QUrl(ExtendedEditionUrl));
    EXPECT_EQ(opened[3], QUrl(WebSiteUrl));
    EXPECT_TRUE(w.isVisible());
    // A link that cannot open leaves the window as it is.
    LinkOpenerStandIn() = [](const QUrl&) { return false; };
    QTest::mouseClick(w.lblHomePage3, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    EXPECT_TRUE(w.isVisible());
    // Modal under any owner; the close button ends it.
    QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.cmdChiudi, Qt::LeftButton); });
    // The window is hidden so that exec opens it afresh as a modal dialog. The click queued above
    // can fire only in the event loop that exec starts, and without it exec would never return.
    w.hide();
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(w.parentWidget(), &owner);
}

}  // namespace
