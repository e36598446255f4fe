#pragma once
// A real editor main window over a temporary program folder, with message boxes and file
// dialogs answered by the test.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "common/fileutil.h"
#include "common/gui/messagebox.h"
#include "editor/genericbas.h"
#include "editor/gui/frmcreafrasi.h"
#include "editor/gui/opensave.h"
#include "editor/readonly.h"
#include "support/editorseams.h"
#include "support/langfiles.h"
#include "support/testutil.h"

namespace editortest {

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// X key codes of the keys a test types; other characters go by their text alone.
inline quint32 scanCodeOf(QChar c)
{
    static const QString rows[] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                   QStringLiteral("zxcvbnm")};
    static const quint32 first[] = {24, 38, 52};
    const QChar lower = c.toLower();
    for (int r = 0; r < 3; ++r) {
        const qsizetype i = rows[r].indexOf(lower);
        if (i >= 0)
            return first[r] + quint32(i);
    }
    if (c == QChar(' '))
        return 65;
    if (c >= QChar('1') && c <= QChar('9'))
        return 10 + quint32(c.digitValue() - 1);
    if (c == QChar('0'))
        return 19;
    return 0;
}

// Types text into w as key presses and releases, Shift held for capitals.
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode()
                        : c == QChar(' ')                         ? int(Qt::Key_Space)
                                                                  : int(Qt::Key_unknown);
        const quint32 scan = scanCodeOf(c);
        QKeyEvent press(QEvent::KeyPress, key, mods, scan, 0, mods == Qt::ShiftModifier ? 1 : 0, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, scan, 0, mods == Qt::ShiftModifier ? 1 : 0, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

inline void pressKey(QWidget* w, Qt::Key key, quint32 scan)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scan, 0, 0);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scan, 0, 0);
    QApplication::sendEvent(w, &release);
}

inline constexpr quint32 kReturnScan = 36;
inline constexpr quint32 kF1Scan = 67;

struct EditorFixture : ::testing::Test {
    testutil::TempFolder home;
    std::vector<Message> messages;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::unique_ptr<frmCreaFrasi> w;
    // The name typed into the next file dialog; nullopt cancels it.
    std::optional<QString> dialogAnswer;
    QString dialogTitle;
    QStringList dialogFilters;
    // Whether the dialog stayed open after its button was clicked (then it is cancelled).
    bool dialogRefused = false;

    void SetUp() override
    {
        qputenv("TASTIVIA_HOME", home.path().toUtf8());
        ResetGenericBas();
        SetInstallerLanguageOverride(QString());
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
            return answer;
        };
        OpenSave::DialogHook() = [this](QFileDialog& d) {
            d.setOption(QFileDialog::DontUseNativeDialog);
            dialogTitle = d.windowTitle();
            dialogFilters = d.nameFilters();
            QTimer::singleShot(0, &d, [this, &d] { answerDialog(d); });
        };
        w = std::make_unique<frmCreaFrasi>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), testutil::HangLimitMs));
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), testutil::HangLimitMs));
    }

    void TearDown() override
    {
        w.reset();
        ResetGenericBas();
    }

    // Types the answer into the dialog's name box and clicks its button, as a user would.
    void answerDialog(QFileDialog& d)
    {
        if (!dialogAnswer) {
            d.reject();
            return;
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, testutil::HangLimitMs));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        typeText(name, *dialogAnswer);
        auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QPushButton* accept = buttons->button(d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                        : QDialogButtonBox::Open);
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
        dialogRefused = d.isVisible();
        if (dialogRefused)
            d.reject();  // refused by the dialog itself
    }

    void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

    // The window's texts from a shipped language file, as after choosing that language.
    void useLanguage(const QString& language)
    {
        QDir().mkpath(home.path(QStringLiteral("Lang")));
        QFile::copy(langfiles::shippedFolder() + language + QStringLiteral(".lng"),
                    home.path(QStringLiteral("Lang/") + language + QStringLiteral(".lng")));
        GenericBas().LanguageName = language;
        GenericBas().UseLanguageFile = true;
        w->LoadLanguageTexts();
    }

    // Opens a list's drop-down with the mouse and clicks the entry of a row.
    void chooseEntry(QComboBox* list, int row)
    {
        click(list);
        // A release within the double-click time after the click that opened the list belongs to
        // that click: the list's own timer of that time has fired once a longer one, started
        // after it, has.
        QTimer afterDoubleClickTime;
        afterDoubleClickTime.setSingleShot(true);
        afterDoubleClickTime.setTimerType(Qt::PreciseTimer);
        afterDoubleClickTime.start(QApplication::doubleClickInterval() * 11 / 10);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, testutil::HangLimitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !afterDoubleClickTime.isActive(); }, testutil::HangLimitMs));
        const QRect item = view->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, testutil::HangLimitMs));
    }

    // Creates a file through New and the real dialog.
    void newFile(const QString& path)
    {
        dialogAnswer = path;
        click(w->cmdNew);
        reactivate();
    }
    void openFile(const QString& path)
    {
        dialogAnswer = path;
        click(w->cmdOpen);
        reactivate();
    }
    // The window is active again once a dialog has closed.
    void reactivate()
    {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), testutil::HangLimitMs));
    }

    // Types the two lines and clicks Salva.
    void saveSentence(const QString& line1, const QString& line2 = {})
    {
        w->txtInput[0]->setFocus();
        typeText(w->txtInput[0], line1);
        if (!line2.isEmpty())
            typeText(w->txtInput[1], line2);
        click(w->cmdSalva);
    }

    QStringList counts() const
    {
        return {w->lblFileLevel[0]->text(), w->lblFileLevel[1]->text(), w->lblFileLevel[2]->text()};
    }
    std::pair<int, int> savePosition() const { return {w->SaveLevel(), w->SaveNumber()}; }
    std::pair<int, int> readPosition() const { return {w->ReadLevel(), w->ReadNumber()}; }
};

}  // namespace editortest
