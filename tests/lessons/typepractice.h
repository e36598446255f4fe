#pragma once
// Types the practice text into the main window's typing box as a keyboard would: line feeds are
// skipped, carriage returns are Enter, every other character is one key pressed and released.

#include <QTest>

#include "app/modclavo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/typingbox.h"

// beforeKey() runs before each key (a test clock moves on there).
template <typename BeforeKey>
void TypePracticeText(frmClavo& w, BeforeKey beforeKey)
{
    const QString text = modClavo.PracticeText;
    for (const QChar c : text) {
        if (c == QChar(10))
            continue;
        beforeKey();
        if (c == QChar(13)) {
            QTest::keyClick(w.txtInput, Qt::Key_Return);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w.txtInput, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w.txtInput, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
