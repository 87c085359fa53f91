#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

namespace velnor::guitest {

// A web server on the loopback, standing in for the Internet: it answers every path with its one
// page ("WEB" by default), or with the page set for that path.
class WebServer final {
public:
    explicit WebServer(QByteArray page = "<!DOCTYPE html><html><head><title>WEB</title></head><body>web</body></html>");
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // The page for one path (without the query: "page.htm" answers "page.htm?2" too).
    void setPage(const QByteArray& path, QByteArray page) { m_pages.insert(path, std::move(page)); }
    QString url(const char* path = "web") const;

private:
    void serve();
    QByteArray pageFor(const QByteArray& request) const;

    QByteArray m_page;
    QHash<QByteArray, QByteArray> m_pages;
    QTcpServer m_server;
};

} // namespace velnor::guitest
