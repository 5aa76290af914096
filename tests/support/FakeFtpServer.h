/*
 * Plays both ends of a passive-mode upload with two listeners: the control one feeds
 * readCommands(), which answers line by line, and the data one gathers bytes until the sender
 * disconnects. A store needs both the name from STOR and a closed data connection, and these can
 * arrive in either order. Both paths therefore call finishStore(), which acts once the second half
 * is in. One control client and one receive buffer are shared by all handlers, so uploads must run
 * one after another. Nothing is locked, so results should be read on the thread that runs the
 * handlers.
 */
#pragma once

// A tiny FTP server on 127.0.0.1 at a port chosen at run time, for the frame software upload: it greets, takes one
// user and password, answers the commands a client needs to store a file in passive mode, keeps every command line it
// received and the bytes of each stored file. It runs on the test's event loop; the client may run on another thread.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class FakeFtpServer : public QObject {
public:
    // Each mode but Normal alters one step: a 530 to PASS, a 553 to STOR, a 550 to CWD, or for
    // Silent no greeting. A silent server still answers commands it receives.
    enum class Mode { Normal, RefuseLogin, RefuseStore, Silent, RefuseCwd };

    explicit FakeFtpServer(Mode mode = Mode::Normal) : m_mode(mode) {
        // Port 0 makes the system pick a free port, so port() and url() are usable once the
        // constructor returns.
        m_control.listen(QHostAddress::LocalHost, 0);
        m_data.listen(QHostAddress::LocalHost, 0);
        connect(&m_control, &QTcpServer::newConnection, this, [this] { acceptControl(); });
        connect(&m_data, &QTcpServer::newConnection, this, [this] { acceptData(); });
    }

    quint16 port() const { return m_control.serverPort(); }
    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(port()); }
    // Every command line received, without its line end ("PASS" lines included).
    QStringList commands() const { return m_commands; }
    // The names stored, with their bytes.
    QMap<QString, QByteArray> stored() const { return m_stored; }
    // The last USER and PASS arguments, kept even when the login was refused.
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    // The user and password the server accepts.
    void setAccount(const QString& user, const QString& password) {
        m_acceptUser = user;
        m_acceptPassword = password;
    }

private:
    void reply(const QByteArray& line) {
        // The QPointer turns null when the socket is destroyed, and the reply is then dropped.
        if (m_client)
            m_client->write(line + "\r\n");
    }

    void acceptControl() {
        QTcpSocket* socket = m_control.nextPendingConnection();
        if (socket == nullptr)
            return;
        // A later control connection takes over: replies and command reading follow m_client
        // alone.
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this] { readCommands(); });
        if (m_mode != Mode::Silent)
            reply("220 fake frame ready");
    }

    void acceptData() {
        QTcpSocket* socket = m_data.nextPendingConnection();
        if (socket == nullptr)
            return;
        m_dataSocket = socket;
        // Starts each data connection empty, so bytes of an earlier transfer can't leak into this
        // file.
        m_received.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_received += socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Picks up bytes still buffered at the close, which is what marks the end of the file.
            m_received += socket->readAll();
            m_dataClosed = true;
            finishStore();
        });
    }

    void finishStore() {
        if (!m_dataClosed || m_storing.isEmpty())
            return;
        // Storing the same name again replaces the earlier bytes.
        m_stored[m_storing] = m_received;
        m_storing.clear();
        m_dataClosed = false;
        reply("226 transfer complete");
    }

    void readCommands() {
        // One readyRead may carry several commands or half of one; a partial line stays buffered
        // until its end arrives.
        while (m_client && m_client->canReadLine()) {
            const QString line = QString::fromLatin1(m_client->readLine()).trimmed();
            m_commands.append(line);
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            // Takes everything after the first space, so "stor my file.bin" gives the verb STOR
            // and the argument "my file.bin".
            const QString argument = line.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("USER")) {
                m_user = argument;
                reply("331 password please");
            } else if (verb == QLatin1String("PASS")) {
                m_password = argument;
                const bool accepted =
                    m_mode != Mode::RefuseLogin && m_user == m_acceptUser && m_password == m_acceptPassword;
                reply(accepted ? "230 logged in" : "530 login incorrect");
            } else if (verb == QLatin1String("PWD")) {
                reply("257 \"/\" is the current directory");
            } else if (verb == QLatin1String("CWD")) {
                reply(m_mode == Mode::RefuseCwd ? "550 no such directory" : "250 directory changed");
            } else if (verb == QLatin1String("TYPE")) {
                reply("200 type set");
            } else if (verb == QLatin1String("EPSV")) {
                reply(QStringLiteral("229 entering extended passive mode (|||%1|)").arg(m_data.serverPort()).toLatin1());
            } else if (verb == QLatin1String("PASV")) {
                const quint16 p = m_data.serverPort();
                // The port travels as high and low byte: 50000 is sent as 195,80, since 195 * 256
                // + 80 = 50000.
                reply(QStringLiteral("227 entering passive mode (127,0,0,1,%1,%2)").arg(p / 256).arg(p % 256).toLatin1());
            } else if (verb == QLatin1String("STOR")) {
                if (m_mode == Mode::RefuseStore) {
                    reply("553 not allowed");
                } else {
                    m_storing = argument;
                    reply("150 ready for data");
                    // A short upload may already have closed its data connection; without this
                    // call its 226 would never be sent.
                    finishStore();
                }
            } else if (verb == QLatin1String("QUIT")) {
                reply("221 bye");
            } else {
                reply("502 not implemented");
            }
        }
    }

    Mode m_mode;
    QTcpServer m_control;
    QTcpServer m_data;
    QPointer<QTcpSocket> m_client;
    QPointer<QTcpSocket> m_dataSocket;
    QStringList m_commands;
    QMap<QString, QByteArray> m_stored;
    QString m_user, m_password;
    QString m_acceptUser = QStringLiteral("controller"), m_acceptPassword = QStringLiteral("quorl");
    QString m_storing;
    QByteArray m_received;
    bool m_dataClosed = false;
};
