// The yardstick of the start-up benchmark: an empty Qt window over the whole screen, as large as
// the tutor's main window, closed like any window.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w.setGeometry(s->geometry());
    w.show();
    return app.exec();
}
