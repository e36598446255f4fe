#pragma once
// The tutor's main window over a temporary program folder: the program-wide state starts afresh,
// the program's end, its dialogs and its message boxes are answered by the test and recorded, and
// every seam is put back afterwards.

#include <QDir>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "app/modclavo.h"
#include "common/gui/messagebox.h"
#include "common/waits.h"
#include "lessons/gui/frmclavo.h"
#include "support/testutil.h"
#include "support/tutorseams.h"

namespace tutortest {

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshState();
        qputenv("TASTIVIA_HOME", folder.path().toUtf8());
        frmClavo::EndProgram() = [this] { ++ends; };
        frmClavo::DialogStandIn() = [this](int kind, QWidget*) {
            dialogs << kind;
            if (onDialog)
                onDialog(kind);
        };
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
            if (onMessage)
                onMessage();
            return answers.isEmpty() ? answer : answers.takeFirst();
        };
    }
    void TearDown() override
    {
        SetProgramClosing(false);
        modClavo.reset();
    }

    // The program-wide state as at the start, for a test that loads the window more than once.
    void freshState()
    {
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        SetProgramClosing(false);
    }
    // The texts of the message boxes shown so far.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : messages)
            texts << m.text;
        return texts;
    }
    // A folder of the program folder, made.
    QString makeFolder(const QString& name) const
    {
        QDir().mkpath(folder.path(name));
        return folder.path(name);
    }

    testutil::TempFolder folder;
    // Calls of the program's end.
    int ends = 0;
    // The dialogs asked for, by kind; onDialog then answers them.
    QList<int> dialogs;
    std::function<void(int kind)> onDialog;
    // The message boxes shown; each is answered with the first of `answers`, else `answer`.
    std::vector<Message> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QList<QMessageBox::StandardButton> answers;
    std::function<void()> onMessage;
};

}  // namespace tutortest
