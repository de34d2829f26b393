/*
 * Fetches one web address on this thread and keeps the body only if the whole transfer succeeds.
 * run empties content_, builds a request that bypasses the cache, then drives a local event loop:
 * readyRead appends data, finished ends the loop, and a 50 ms timer aborts the reply once
 * stopRequested_ is set. Success needs no stop, no overflow, no network error and a 2xx status;
 * otherwise content_ is emptied, so callers see the full body or nothing.
 */
#include "search/ui/DownloadFileThread.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "search/widgets/ByteText.h"
#include "search/ui/UpdateRules.h"

TDownloadFileThread::TDownloadFileThread(QString address, QString programVersion, int transferTimeoutMs,
                                         QObject* parent)
    : QThread(parent),
      address_(std::move(address)),
      programVersion_(std::move(programVersion)),
      transferTimeoutMs_(transferTimeoutMs) {}

void TDownloadFileThread::run() {
  content_.clear();
  if (!IsWebAddress(EngineString(address_))) return;

  QNetworkRequest request{QUrl(address_)};
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QString::fromStdString(UpdateUserAgent(EngineString(programVersion_))));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  // A download that hangs is abandoned.
  request.setTransferTimeout(transferTimeoutMs_);

  QNetworkAccessManager manager;
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  // Reading one byte past the limit is how overflow is seen: exactly kMaxContent bytes fits, one
  // more sets tooLarge.
  reply->setReadBufferSize(kMaxContent + 1);
  bool tooLarge = false;
  const auto take = [&] {
    if (!reply->isOpen()) return;
    // Asks only for the room left up to kMaxContent+1, so content_ never grows past that.
    content_ += reply->read(kMaxContent + 1 - content_.size());
    if (content_.size() > kMaxContent) {
      tooLarge = true;
      reply->abort();
    }
  };
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer stopWatch;
  QObject::connect(&stopWatch, &QTimer::timeout, &loop, [&] {
    if (stopRequested_) reply->abort();
  });
  stopWatch.start(50);
  if (!reply->isFinished()) loop.exec();
  // Collects bytes still buffered once the loop ends; skipped after an abort for size.
  if (!tooLarge) take();

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // status / 100 == 2 accepts 200 to 299; a missing status converts to 0 and fails.
  succeeded_ = !stopRequested_ && !tooLarge && reply->error() == QNetworkReply::NoError && status / 100 == 2;
  if (!succeeded_) content_.clear();
}
