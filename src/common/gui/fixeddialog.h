#pragma once
// The frame of a fixed dialog: a title bar with only the close button (no minimise or maximise
// button, which would leave a modal dialog's owner blocked with nothing on screen). The window
// fixes its size itself (setFixedSize).

#include <Qt>

enum class FixedFrame {
    Dialog,      // a dialog frame
    ToolWindow,  // a tool-window frame, kept out of the taskbar
};

// The window flags of such a frame.
Qt::WindowFlags FixedDialogFlags(FixedFrame frame);
