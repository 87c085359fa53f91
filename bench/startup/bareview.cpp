// The yardstick for Velnor's start-up: the least a Qt WebEngine program does to show
// one local page on a screen-sized window.
#include <QApplication>
#include <QScreen>
#include <QUrl>
#include <QWebEngineView>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        fprintf(stderr, "usage: velnor-bareview FILE-URL\n");
        return 2;
    }
    if (geteuid() == 0) {
        // Chromium refuses its sandbox as root; Velnor decides the same way.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(QGuiApplication::primaryScreen()->geometry());
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
