#pragma once
// The checks the tutor makes before its main window exists.

#include <QLockFile>
#include <QString>
#include <memory>

// What the screen size allows.
struct ScreenDecision {
    bool runs = false;   // at least 800 x 600
    bool large = false;  // wider than 1000 and taller than 750
};

ScreenDecision CheckScreen(int width, int height);

// The bilingual message shown when the screen is too small (lines separated by '\n').
QString ScreenTooSmallMessage();

// Whether windows can be made translucent (fades, the dialog veil) on this platform plugin;
// on X11 it also takes a running compositing manager (see the platform layer).
bool PlatformSupportsWindowOpacity(const QString& platformName, bool x11Compositor);

// Holds the lock that keeps a second copy of the program from running.
class SingleInstance {
public:
    // Tries to take the lock file `name` in folder; false when another running process holds it.
    bool acquire(const QString& folder, const QString& name);
    void release();
    bool held() const { return lock_ != nullptr; }

private:
    std::unique_ptr<QLockFile> lock_;
};

// The folder for the lock file: the user's private runtime folder.
QString SingleInstanceFolder();
