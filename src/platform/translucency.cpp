/*
 * Compares the Qt plugin name exactly, case included; an unlisted name gives false.
 */
#include "platform/translucency.h"

bool PlatformSupportsWindowOpacity(const QString& platformName, bool x11Compositor)
{
    if (platformName == QLatin1String("xcb"))
        return x11Compositor;
    return platformName == QLatin1String("windows") || platformName == QLatin1String("cocoa");
}
