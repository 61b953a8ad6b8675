// The least that a Qt program with a window costs. With any argument it also ticks at 60 Hz.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(1280, 720);
    window.show();

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    if (argc > 1)
        ticker.start(16);
    return QApplication::exec();
}
