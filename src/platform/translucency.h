#pragma once
// Whether windows can be made translucent on a platform plugin.

#include <QString>

// Translucent windows (fades, the dialog veil) on this platform plugin; on X11 it also takes a
// running compositing manager (see platform/gui/keystate.h).
bool PlatformSupportsWindowOpacity(const QString& platformName, bool x11Compositor);
