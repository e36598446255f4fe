#include "app/gui/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE has to be used outside any namespace.
static void registerAll()
{
    Q_INIT_RESOURCE(about);
    Q_INIT_RESOURCE(game);
    Q_INIT_RESOURCE(keyboard);
    Q_INIT_RESOURCE(mainwindow);
    Q_INIT_RESOURCE(results);
    Q_INIT_RESOURCE(sounds);
}

void InitResources()
{
    static const bool done = (registerAll(), true);
    (void)done;
}
