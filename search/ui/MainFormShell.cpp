// The main window's ties to the desktop: the command line, the tray icon, dragging files out
// and dropping files on the Path and Files boxes.

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSystemTrayIcon>

#include "search/engine/criteria/DroppedNames.h"
#include "search/engine/criteria/StartArgument.h"
#include "search/settings/DataModule.h"
#include "search/widgets/ByteText.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/ui/DragFilesTrg.h"
#include "search/ui/FilesMimeData.h"
#include "search/ui/MainForm.h"

void TMainForm::CreateTrayAndDragAndDrop() {
  // A callable, so that the tray check is made each time it is needed.
  TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  trayIcon_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
  trayIcon_->setObjectName("TrayIcon");
  trayIcon_->setToolTip(QApplication::applicationDisplayName());
  trayIcon_->setContextMenu(pumToolTray_);
  // A single click or a double click on the tray icon brings the window back.
  connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) RestoreFromTray();
  });

  // The QDrag takes ownership of the mime data. exec runs until the drop ends and offers only a
  // copy.
  StartDrag = [this](std::unique_ptr<QMimeData> files) {
    auto* drag = new QDrag(this);
    drag->setMimeData(files.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
  };
  // A drag request without any draggable selection starts no drag.
  connect(this, &TMainForm::DragRequested, this, [this] {
    std::unique_ptr<QMimeData> files = DragMimeData();
    if (files) StartDrag(std::move(files));
  });

  // Each target watches one box's line edit, and its drop handler rewrites that box.
  dragFilesToPath_ = new TDragFilesTrg(this);
  dragFilesToPath_->setObjectName("DragFilesToPath");
  dragFilesToPath_->SetTarget(cbPath_->lineEdit());
  dragFilesToPath_->OnDrop = [this] { DragFilesToPathDrop(); };
  dragFilesToFiles_ = new TDragFilesTrg(this);
  dragFilesToFiles_->setObjectName("DragFilesToFiles");
  dragFilesToFiles_->SetTarget(cbFiles_->lineEdit());
  dragFilesToFiles_->OnDrop = [this] { DragFilesToFilesDrop(); };
}

// Returns true only when the argument asks to start in the tray and a tray exists. A given path
// fills the Path box and sets Files to *.*.
bool TMainForm::ApplyCommandLine(const std::string& argument, const std::string& startFolder) {
  const search::TStartRequest request =
      search::ParseStartArgument(argument, dataMod_.UseToolTray.Value(), startFolder);
  if (request.StartInTray) return TrayAvailable();
  if (!request.Path.empty()) {
    cbPath_->SetText(DisplayString(request.Path));
    cbFiles_->SetText("*.*");
  }
  return false;
}

// TrayAvailable is checked for being set, because this may be asked before
// CreateTrayAndDragAndDrop has run.
bool TMainForm::HidingToTrayOffered() const { return dataMod_.UseToolTray.Value() && TrayAvailable && TrayAvailable(); }

void TMainForm::HideToTray() {
  if (!TrayAvailable()) return;
  // The icon is shown before the window hides, so the window can always be brought back from it.
  trayIcon_->show();
  // The window comes back in its normal state.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  hide();
}

void TMainForm::RestoreFromTray() {
  if (isVisible()) return;
  trayIcon_->hide();
  // showNormal also undoes the minimised state that HideToTray cleared only in its flags.
  showNormal();
  activateWindow();
  cbPath_->setFocus();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The hide is queued so that it runs after the minimise event has been handled.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && HidingToTrayOffered()) {
    // Hidden once the minimise has been handled.
    QMetaObject::invokeMethod(this, &TMainForm::HideToTray, Qt::QueuedConnection);
  }
}

std::unique_ptr<QMimeData> TMainForm::DragMimeData() const {
  const std::vector<std::string> paths = SelectedFileNames();
  // An empty first name is treated as having nothing to drag.
  if (paths.empty() || paths.front().empty()) return nullptr;
  return FilesMimeData(paths);
}

void TMainForm::DragFilesToPathDrop() {
  // A drop that yields no text leaves the box unchanged.
  const std::string text = search::PathBoxFromDrop(dragFilesToPath_->DroppedFiles());
  if (!text.empty()) cbPath_->SetText(DisplayString(text));
}

void TMainForm::DragFilesToFilesDrop() {
  const std::string text = search::FilesBoxFromDrop(dragFilesToFiles_->DroppedFiles());
  if (!text.empty()) cbFiles_->SetText(DisplayString(text));
}
