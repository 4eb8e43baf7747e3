/*
 * Shows a frameless, always-on-top splash window for two seconds, centred on the primary screen,
 * with a JPEG picture from the program folder. It closes itself through a single-shot timer, or on
 * a click on the window or on the picture. Because WA_DeleteOnClose deletes it on closing, the
 * destructor clears the global FormSplashBitmap pointer when that pointer still refers to this
 * window.
 */
#include "app/mainwindow/FormSplashBitmap.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/ProgramWindows.h"
#include "platform/paths/StoredPath.h"

namespace {
constexpr int kSplashWidth = 560;
constexpr int kSplashHeight = 400;
constexpr int kSplashMilliseconds = 2000;
constexpr char kSplashPicture[] = "imgs\\sys\\zovidovi.jpg";
}  // namespace

// A splash window of the main window that stays above it and above the
// catalogue the start opens next, for its two seconds: the user sees it.
TFormSplashBitmap::TFormSplashBitmap(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormSplashBitmap");
  // Every way of closing ends in deletion and so in the destructor.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashWidth, kSplashHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  // Clicks on the picture are caught here so that they close the window as well.
  image1_->installEventFilter(this);

  timer1_ = new QTimer(this);
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, [this] {
    timer1_->stop();
    close();
  });
  timer1_->start(kSplashMilliseconds);
  // The size is already fixed, so the centre used for placing is (280, 200).
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  LoadPicture();
}

TFormSplashBitmap::~TFormSplashBitmap() {
  if (FormSplashBitmap == this) FormSplashBitmap = nullptr;
}

// A picture that cannot be read is reported and leaves the window empty.
void TFormSplashBitmap::LoadPicture() {
  const std::optional<std::filesystem::path> file = ConfinedStoredPath(ProgramFolder(), kSplashPicture);
  // Without a confined path the relative name is used as it stands.
  const QString name = file ? QString::fromStdString(file->string()) : QString::fromLatin1(kSplashPicture);
  // The format is forced to JPEG rather than guessed from the file's content.
  QImageReader reader(name, "jpeg");
  const QImage picture = reader.read();
  if (picture.isNull()) {
    ShowErrorBox(QStringLiteral("Cannot open file \"%1\". %2").arg(name, reader.errorString()));
    return;
  }
  image1_->setPixmap(QPixmap::fromImage(picture));
  // The label takes the picture's size, not the window's.
  image1_->resize(picture.size());
}

void TFormSplashBitmap::mousePressEvent(QMouseEvent* event) {
  close();
  event->accept();
}

bool TFormSplashBitmap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image1_ && event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
