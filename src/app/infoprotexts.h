#pragma once
// The texts and links of the window on the extended edition and the printed manual (Italian only).

#include <QString>

#include "common/programinfo.h"

namespace infopro {

inline const QString ManualTitle = QStringLiteral("Manuale di dattilografia");
inline const QString Caption = ExtendedProductName + QStringLiteral(" e ") + ManualTitle;

// "Grazie per aver scaricato Tastivia " and the version.
inline QString ThanksText(const QString& version)
{
    return QStringLiteral("Grazie per aver scaricato ") + ProductName + QLatin1Char(' ') + version;
}

inline const QString Mess1 =
    ExtendedProductName + QStringLiteral(
                              " \u00e8 l'edizione pi\u00f9 completa del programma: pi\u00f9 lezioni, esercizi graduati "
                              "e statistiche dettagliate dei progressi.\r\n"
                              "\u00c8 pensata per l'insegnamento nelle scuole e nei corsi di formazione.\r\n"
                              "Viene offerta insieme al \"Manuale di dattilografia\" stampato.");
inline const QString Mess2 =
    QStringLiteral("Per ricevere il manuale stampato scriveteci indicando il vostro nome e indirizzo:");
inline const QString Mess3 =
    QStringLiteral("Altre e pi\u00f9 complete informazioni possono essere visualizzate dai seguenti link:");
// One ampersand: a label shows the text as it stands.
inline const QString Mess4 =
    QStringLiteral(
        "Attenzione: questa finestra non sar\u00e0 pi\u00f9 visualizzata al prossimo avvio.\r\n"
        "Per visualizzare ancora queste informazioni aprire la finestra delle 'Informazioni'\r\n"
        "(menu '?') e fare click su: ") +
    ExtendedProductName + QStringLiteral(" & ") + ManualTitle + QLatin1Char(' ');

inline const QString MailSubject =
    QStringLiteral("Informazioni ") + ExtendedProductName + QStringLiteral(" e manuale dattilografia");

}  // namespace infopro
