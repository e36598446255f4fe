#include "lessons/balloontexts.h"

BalloonTexts LoadBalloonTexts(bool useLanguageFile, const std::function<QString(const QString&)>& getLangText)
{
    if (useLanguageFile && getLangText) {
        BalloonTexts t;
        const auto get = [&getLangText](const char* key) { return getLangText(QString::fromLatin1(key)); };
        t.levelTitle = get("0034");
        t.level = {get("0170"), get("0171")};
        t.sourceTitle = get("0172");
        t.source = {get("0173"), get("0174"), get("0176"), get("0175"), get("0177")};
        return t;
    }
    return BalloonTexts{QStringLiteral("Livello di difficoltà"),
                        {QStringLiteral("Imposta il programma in modalità principiante"),
                         QStringLiteral("Imposta il programma in modalità esperto")},
                        QStringLiteral("Esercitazioni e corsi"),
                        {QStringLiteral("Consente di esercitarsi utilizzando le frasi interne"),
                         QStringLiteral("Consente di esercitarsi utilizzando un corso di dattilografia"),
                         QStringLiteral("Consente di esercitarsi utilizzando degli esercizi personalizzati"),
                         QStringLiteral("Consente di esercitarsi utilizzando dei comuni file di testo"),
                         QStringLiteral("Consente di accedere alla sezione allenamento e gioco")}};
}
