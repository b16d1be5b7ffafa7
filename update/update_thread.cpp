#include "update/update_thread.h"

#include "update/updater.h"

#include <QEventLoop>
#include <QScopeGuard>

namespace quvex {

namespace {

std::atomic<bool> updateRunning = false;

QString Base64Decode(const QString &text)
{
    return *QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
}

} // namespace

TUpdateInfo readHandOver(const QString &argument)
{
    return TUpdateInfo::fromJson(Base64Decode(argument));
}

void TUpdateThread::Update()
{
    // A loop of our own and not the application's, which closing the window or a request to quit would end.
    QEventLoop loop;
    connect(this, &QThread::finished, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    wait();
}

void TUpdateThread::run()
{
    if (updateRunning.exchange(true))
        return;
    const auto ended = qScopeGuard([] { updateRunning = false; });
    TUpdater(&FView, FUpdateInfo, m_programFile).Update();
}

} // namespace quvex
