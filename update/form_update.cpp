/*
 * Shows the progress of an update in a small window and carries the user's wish to stop back to
 * the run. The run calls the setters and progress methods; in the other direction giveUp() sets
 * FCancel and aborts the model, and DownloadProgress() hands the flag back at its next report.
 * Closing is refused until ViewClose() has set m_runEnded, so the close button merely asks the run
 * to stop.
 */
#include "update/form_update.h"

#include "middleware/system/file_transfer_client.h"
#include "middleware/vcl/dialogs.h"

#include <QScreen>
#include <QTime>

// Q_INIT_RESOURCE must stand outside any namespace.
static QString picturePath(const QString &name)
{
    // Needed where the pictures are linked from a static library; repeating the call does no harm.
    Q_INIT_RESOURCE(update_pictures);
    return ":/update/" + name + ".png";
}

namespace quvex {

namespace {

constexpr int Whole = 100;
constexpr int WindowWidth = 520;
constexpr int FirstColumnWidth = 220;

} // namespace

QString FormatByteSize(qint64 bytes, int decimals)
{
    constexpr qint64 step = 1024;
    if (bytes < step)
        return QString::number(bytes) + " B";
    // 1536 bytes are below 1024 * 1024 and give 1.5 KB. The largest product, at PB, is 2^60 and
    // still fits.
    qint64 divisor = step;
    for (const char *unit : {" KB", " MB", " GB", " TB", " PB"}) {
        if (bytes < divisor * step)
            return QString::number(double(bytes) / double(divisor), 'f', decimals) + unit;
        divisor *= step;
    }
    return {};
}

QString FormatElapsed(qint64 milliseconds, bool withMilliseconds)
{
    constexpr qint64 day = 86'400'000;
    // Only what whole days leave over: 90,000,000 ms leave 3,600,000, so the text is 1:01:00:00.
    const QString time = QTime::fromMSecsSinceStartOfDay(int(milliseconds % day))
                             .toString(withMilliseconds ? u"hh:mm:ss.zzz" : u"hh:mm:ss");
    return milliseconds < day ? time : QString("%1:%2").arg(milliseconds / day).arg(time);
}

bool ErrorConfirmDialog(const QString &text)
{
    return MessageDialog(text, {}, MsgDlgType::Error, MsgDlgButton::Yes | MsgDlgButton::No) == ModalResult::Yes;
}

TFormUpdate::TFormUpdate() : Form(nullptr, "FormUpdate", "升级")
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setContent(Column{Row{Column{imgUpdate, Stretch{}}, Space{4},
                          Grow{Column{Row{lblStatus, Stretch{}, lblVersion}, ProgressBar,
                                      Row{Sized{FirstColumnWidth, lblFileSize}, lblSpeed},
                                      Row{Sized{FirstColumnWidth, lblTimePassed}, lblTimeLeft}}}},
                      Row{Stretch{}, ButtonCancel}});
    ProgressBar->setTextVisible(false);
    ButtonCancel->setEnabled(false);
    SetPngRes("download");
    setWindowIcon(imgUpdate->pixmap());
    setFixedSize(WindowWidth, sizeHint().height());
}

void TFormUpdate::SetPngRes(const QString &value)
{
    imgUpdate->load(picturePath(value));
}

void TFormUpdate::SetUpdateState(TUpdateState value)
{
    ButtonCancel->setEnabled(value == TUpdateState::Downloading);
    // Puts the bar back to 0 of 100. DownloadProgress() sets only the value, in hundredths, and
    // unpacking may have left another maximum.
    if (value == TUpdateState::Waiting)
        UnpackingProgress(0, Whole);
}

void TFormUpdate::ShowMessage(const QString &info)
{
    InfoDialog(info);
}

void TFormUpdate::ShowRefusal(const QString &info)
{
    ErrorDialog(info);
}

void TFormUpdate::UnpackingProgress(int progress, int length)
{
    ProgressBar->setMaximum(length);
    ProgressBar->setValue(progress);
}

void TFormUpdate::DownloadProgress(const quvex::DownloadProgress &progress, bool &cancel)
{
    const qint64 have = progress.StartPosition + progress.ReadCount;
    // After a resume ContentLength covers only the rest, so the whole size is EndPosition.
    const qint64 size = progress.StartPosition > 0 ? progress.EndPosition : progress.ContentLength;
    // Rounds up, so 1 of 1000 bytes already shows 1; an unknown size shows 0 instead of dividing
    // by it.
    ProgressBar->setValue(size > 0 ? int((have * Whole + size - 1) / size) : 0);
    lblFileSize->setText(QString("文件大小：%1/%2").arg(FormatByteSize(have, 1), FormatByteSize(size, 1)));
    lblSpeed->setText(QString("下载速度：%1/s").arg(FormatByteSize(progress.Speed, 1)));
    lblTimePassed->setText("已用时间：" + FormatElapsed(progress.TimePassed, false));
    lblTimeLeft->setText("剩余时间：" + FormatElapsed(progress.TimeLeft, false));
    cancel = FCancel;
}

void TFormUpdate::ViewClose()
{
    // Must come before close(), which FormCloseQuery() would otherwise refuse.
    m_runEnded = true;
    close();
}

void TFormUpdate::ViewShow()
{
    move(screen()->availableGeometry().center() - rect().center());
    show();
}

bool TFormUpdate::FormCloseQuery()
{
    if (!m_runEnded)
        giveUp();
    return m_runEnded;
}

void TFormUpdate::ButtonCancelClick()
{
    if (ConfirmDialog("当前升级尚未完成，您确定要放弃升级吗？"))
        giveUp();
}

void TFormUpdate::giveUp()
{
    // Nothing resets the flag, so later reports cancel as well, even if no model was set to abort.
    FCancel = true;
    if (FModel)
        FModel->Abort();
}

} // namespace quvex
