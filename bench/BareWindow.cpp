// Peer: a bare Qt window. An empty QWidget of the splash's size, nothing set on the
// application: no style, no fonts, no resources.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(492, 283);
    window.show();
    return app.exec();
}
