#include "common/gui/fixeddialog.h"

Qt::WindowFlags FixedDialogFlags(FixedFrame frame)
{
    // The customize hint makes the listed buttons the only ones.
    return (frame == FixedFrame::ToolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}
