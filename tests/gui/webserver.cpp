/*
 * Serves canned HTML to the tests' browser from a free port on the loopback. Each new connection
 * gathers its request in a property on its own socket until the headers end, then gets one reply
 * and is closed. It all runs from Qt signals, so nothing is answered unless the event loop turns.
 */
#include "gui/webserver.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace velnor::guitest {

WebServer::WebServer(QByteArray page) : m_page(std::move(page)) {
    if (!m_server.listen(QHostAddress::LocalHost)) {
        ADD_FAILURE() << "no loopback server";
    }
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { serve(); });
}

QString WebServer::url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(QLatin1String(path));
}

QByteArray WebServer::pageFor(const QByteArray& request) const {
    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
    QByteArray path = words.value(1).mid(1);
    // For "GET /page.htm?2 HTTP/1.1" the second word without its slash is "page.htm?2", cut here
    // to "page.htm"; a path with no page set falls back to m_page.
    path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
    return m_pages.value(path, m_page);
}

void WebServer::serve() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (request.contains("\r\n\r\n")) {
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" +
                              pageFor(request));
                socket->disconnectFromHost();
            }
        });
    }
}

} // namespace velnor::guitest
