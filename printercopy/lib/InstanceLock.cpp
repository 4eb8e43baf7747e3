/*
 * Keeps the program to a single running instance per name and user. The first start takes an
 * exclusive lock on a file in a folder private to the user and listens on a local socket beside
 * it; both paths come from BasePath, so every start with the same name finds them. A later start
 * that fails to lock calls BringInstanceForward, which connects to the socket, sends a window
 * title and closes. The holder collects the bytes until the peer disconnects, then raises the
 * visible dialog of that title, or the modal message box in front of it.
 */
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <cstring>

namespace {

// A folder only this user can reach: the session's runtime folder, else one
// of our own in the temporary folder.
QString RuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
  // The effective user ID in the folder name keeps users apart in the shared temporary folder.
  const QString folder = QDir::tempPath() + QStringLiteral("/qtxcopy-%1").arg(geteuid());
  const QByteArray path = QFile::encodeName(folder);
  // The result is ignored: an existing folder is accepted when it passes the checks below.
  mkdir(path.constData(), 0700);
  struct stat info {};
  // lstat does not follow a symbolic link; the folder must be a real folder of this user with no
  // group or other permission bits, else the empty answer makes locking fail.
  if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & 077) != 0) {
    return QString();
  }
  return folder;
}

bool IsMessageBox(const QWidget* widget) { return qobject_cast<const QMessageBox*>(widget) != nullptr; }

}  // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() { Release(); }

QString InstanceLock::BasePath(const QString& name) {
  const QString folder = RuntimeFolder();
  if (folder.isEmpty()) return QString();
  const QByteArray full = QStringLiteral("Zorva %1 Copy Tool").arg(name).toUtf8();
  // The hash, 40 hexadecimal digits, keeps the socket path short and free of the name's own
  // characters.
  return folder + u'/' + QString::fromLatin1(QCryptographicHash::hash(full, QCryptographicHash::Sha1).toHex());
}

bool InstanceLock::Acquire(const QString& name) {
  // A second Acquire first drops the lock and socket it already holds.
  Release();
  const QString base = BasePath(name);
  if (base.isEmpty()) return false;
  const QByteArray path = QFile::encodeName(base + QStringLiteral(".lock"));
  // O_NOFOLLOW refuses a lock file that is a symbolic link; O_CLOEXEC keeps started programs from
  // inheriting the lock.
  const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // Non-blocking: a lock held by another process gives false at once. The lock ends when the
  // descriptor is closed, including when the process ends.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  // A failing listen still leaves the lock held and Acquire true; later starts then find no socket
  // to send their title to.
  Listen(base);
  return true;
}

void InstanceLock::Listen(const QString& base) {
  server_ = std::make_unique<QLocalServer>();
  const QString socketPath = base + QStringLiteral(".sock");
  // We hold the lock, so a socket left there belongs to an ended holder.
  QLocalServer::removeServer(socketPath);
  if (!server_->listen(socketPath)) return;
  QLocalServer* server = server_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [server] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      // The title may arrive in several reads and is complete only when the peer disconnects, so
      // both handlers share one buffer.
      auto title = std::make_shared<QByteArray>();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, title] { *title += socket->readAll(); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, title] {
        *title += socket->readAll();
        // deleteLater, since the socket is still inside its own signal.
        socket->deleteLater();
        const QString wanted = QString::fromUtf8(*title);
        // One line on standard error, so that a user starting the program
        // from a terminal sees where the second start went.
        if (BringWindowForward(wanted)) {
          qInfo("Another start of the program brought the window \"%s\" forward", qUtf8Printable(wanted));
        } else {
          qInfo("Another start of the program found no window \"%s\" to bring forward", qUtf8Printable(wanted));
        }
      });
    }
  });
}

void InstanceLock::Release() {
  if (server_) {
    server_->close();
    server_.reset();
  }
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

bool CreateInstanceMutex(const QString& name, InstanceLock* handle) { return handle->Acquire(name); }

void ReleaseInstanceMutex(InstanceLock* handle) { handle->Release(); }

void BringInstanceForward(const QString& name, const QString& title) {
  // Plain socket calls: a second start sends its request and ends without
  // starting the user interface.
  const QString base = InstanceLock::BasePath(name);
  if (base.isEmpty()) return;
  const QByteArray path = QFile::encodeName(base + QStringLiteral(".sock"));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero that the zeroed address already holds.
  if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path)) return;
  memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // When nobody listens, the connection fails and nothing is sent.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    const QByteArray bytes = title.toUtf8();
    qsizetype sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL turns a peer that closed early into an error instead of a SIGPIPE.
      const ssize_t n = send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += n;
    }
  }
  // Closing the socket marks the end of the title for the listener.
  close(fd);
}

bool BringWindowForward(const QString& title) {
  QWidget* found = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Only visible top-level dialogs with exactly this title count; a message box is a dialog too,
    // so it can match.
    if (!widget->isVisible() || widget->windowTitle() != title || !qobject_cast<QDialog*>(widget)) continue;
    // The dialog wins over a box of the same caption.
    if (!found || (IsMessageBox(found) && !IsMessageBox(widget))) found = widget;
  }
  if (!found) return false;
  if (found->isMinimized()) found->showNormal();
  QWidget* box = QApplication::activeModalWidget();
  // A visible modal message box other than the found window is raised instead, since it blocks the
  // dialog behind it.
  QWidget* target = box && box != found && IsMessageBox(box) && box->isVisible() ? box : found;
  target->raise();
  target->activateWindow();
  return true;
}
