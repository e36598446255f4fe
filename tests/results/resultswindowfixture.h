#pragma once
// The results window and the text-file report over a temporary program folder: the results of
// three levels of a beginner (the first level shown), the report folder, sounds, message boxes and
// links recorded, and no printer unless the test gives one.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "results/reportfiles.h"
#include "support/resultsseams.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

namespace resultstest {

struct Box {
    QMessageBox::Icon icon;
    QString text;
};

class ResultsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.LevelRatio = 0.4f;
        modClavo.LevelName = QStringLiteral("Principiante");
        modClavo.LevelCategory = LevelBeginner;
        modClavo.ResultsReason = 1;
        modClavo.CurrentLevel = 1;
        modClavo.AppFolder = folder.path();
        // Level 1: 150, 120, 0, 180, 60 per minute -> 100, 80, 0, 100, 40 points, average 64.
        const float speeds[] = {2.5f, 2.0f, 0.0f, 3.0f, 1.0f, 1.5f, 1.5f, 1.5f,
                                1.5f, 1.5f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f};
        for (int i = 0; i < 15; ++i)
            modClavo.SentenceSpeeds[std::size_t(i + 1)] = speeds[i];
        ResetReportTempDir(temp.path());
        soundDispatcher().setPlayer(&player);
        LinkOpenerStandIn() = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        MessageBoxStandIn() = [this](QMessageBox::Icon icon, const QString&, const QString& text) {
            boxes << Box{icon, text};
            return icon == QMessageBox::Question ? answer : QMessageBox::Ok;
        };
    }
    void TearDown() override { modClavo.reset(); }

    // Runs `act` once the dialog is up in its own modal loop, then returns exec's result.
    template <typename Dialog, typename Act>
    int execWith(Dialog& dlg, Act act)
    {
        QTimer::singleShot(0, &dlg, [&dlg, act] { act(dlg); });
        return dlg.exec();
    }

    QStringList boxTexts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.text;
        return out;
    }

    // The program folder, and the folder the report files go to.
    testutil::TempFolder folder;
    testutil::TempFolder temp;
    testutil::RecordingPlayer player;
    // Links handed to the desktop, and the message boxes shown; a question is answered `answer`.
    QList<QUrl> opened;
    QList<Box> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

}  // namespace resultstest
