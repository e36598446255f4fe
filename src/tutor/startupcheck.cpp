/*
 * Decides from the screen size whether the program may start and whether the screen counts as
 * large.
 */
#include "tutor/startupcheck.h"

// 1000 x 750 runs but is not large. An invalid QSize gives -1 x -1 and is refused.
ScreenDecision CheckScreen(int width, int height)
{
    ScreenDecision d;
    d.runs = width >= 800 && height >= 600;
    d.large = d.runs && width > 1000 && height > 750;
    return d;
}

QString ScreenTooSmallMessage()
{
    return QStringLiteral(
        "La risoluzione minima per l'utilizzo di questo programma \u00e8:\n"
        "800 x 600 pixel.\n"
        "Modificare la risoluzione video e, quindi, riprovare.\n"
        "\n"
        "Best visual results if used with 800x600 pixel monitor.\n"
        "Modify your video settings and try again.");
}
