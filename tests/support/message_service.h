/*
 * Answers HTTP requests on loopback with a status and body that the test sets beforehand, and
 * keeps the last request for it to read. It works through signals, so the thread's event loop must
 * run, and since one buffer serves all connections, requests have to come one at a time.
 */
#pragma once

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace quvex::test {

/// Stands in for the organisation's message service on the loopback interface.
class MessageService : public QTcpServer
{
public:
    MessageService()
    {
        // Without a port the system picks a free one, which url() then reports.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = nextPendingConnection();
            request.clear();
            connect(socket, &QTcpSocket::readyRead, [this, socket] {
                request += socket->readAll();
                if (isComplete()) {
                    socket->write("HTTP/1.0 " + status + "\r\nContent-Length: " + QByteArray::number(answer.size())
                                  + "\r\n\r\n" + answer);
                    socket->disconnectFromHost();
                }
            });
        });
    }

    QString url() const { return QString("http://127.0.0.1:%1").arg(serverPort()); }
    /// Of the form that was posted last.
    QString field(const QString &name) const { return QUrlQuery(body()).queryItemValue(name, QUrl::FullyDecoded); }

    QByteArray status = "200 OK";
    QByteArray answer = R"({"code": 200, "msg": "ok"})";
    QByteArray request;

private:
    QString body() const { return request.mid(request.indexOf("\r\n\r\n") + 4); }

    bool isComplete() const
    {
        const QRegularExpression length("content-length: (\\d+)", QRegularExpression::CaseInsensitiveOption);
        // Without a Content-Length the capture is empty and counts as 0, so the request is
        // complete once its headers end.
        return request.contains("\r\n\r\n") && body().size() >= length.match(request).captured(1).toInt();
    }
};

} // namespace quvex::test
