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

// A key of the US keymap: its X key code and whether Shift types the character; code 0 for a
// character no key types.
struct UsKey {
    quint32 code = 0;
    bool shift = false;
};

inline UsKey usKeyOf(QChar c)
{
    struct Row {
        quint32 first;
        const char* plain;
        const char* shifted;
    };
    static const Row rows[] = {{10, "1234567890-=", "!@#$%^&*()_+"},
                               {24, "qwertyuiop[]", "QWERTYUIOP{}"},
                               {38, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
                               {51, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
                               {65, " ", " "}};
    if (c.unicode() >= 128)
        return {};
    const char a = char(c.unicode());
    for (const Row& r : rows) {
        for (quint32 i = 0; r.plain[i]; ++i) {
            if (r.plain[i] == a)
                return {r.first + i, false};
            if (r.shifted[i] == a)
                return {r.first + i, true};
        }
    }
    return {};
}

inline constexpr quint32 kShiftScan = 50;

// Types text into w as the keys of a US keymap, Shift pressed around shifted characters; a
// character no key types goes by its text alone.
inline void typeText(QWidget* w, const QString& text)
{
    const auto send = [w](QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 scan, const QString& t) {
        QKeyEvent e(type, key, mods, scan, 0, mods.testFlag(Qt::ShiftModifier) ? 1 : 0, t);
        QApplication::sendEvent(w, &e);
    };
    for (const QChar c : text) {
        const UsKey k = usKeyOf(c);
        const Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
        const int key = k.code == 0 ? int(Qt::Key_unknown) : int(c.toUpper().unicode());
        if (k.shift)
            send(QEvent::KeyPress, Qt::Key_Shift, mods, kShiftScan, {});
        send(QEvent::KeyPress, key, mods, k.code, QString(c));
        send(QEvent::KeyRelease, key, mods, k.code, QString(c));
        if (k.shift)
            send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, kShiftScan, {});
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
