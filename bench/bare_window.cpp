// The yardsticks of the start-up benchmark: an empty Qt window over the whole screen, as large as
// the tutor's main window, closed like any window. With --text it shows one line of text, so that
// the first use of the font system is counted too.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w.setGeometry(s->geometry());
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Tastivia"), &w))->move(20, 20);
    w.show();
    return app.exec();
}
