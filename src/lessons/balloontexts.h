#pragma once
// Texts of the balloon tips over the source and level options.

#include <QString>
#include <array>
#include <functional>

struct BalloonTexts {
    QString levelTitle;
    std::array<QString, 2> level;  // optLevel(0), (1)
    QString sourceTitle;
    std::array<QString, 5> source;  // optMenu(0) to (4)
    bool operator==(const BalloonTexts&) const = default;
};

// From the language file through getLangText when useLanguageFile (a missing key stays empty),
// else the Italian defaults. The exercises tip is key 0176 and the text-files tip 0175.
BalloonTexts LoadBalloonTexts(bool useLanguageFile, const std::function<QString(const QString&)>& getLangText);
