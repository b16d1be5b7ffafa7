#pragma once

#include "platform/ui/form.h"
#include "update/update_view.h"

#include <QProgressBar>

namespace quvex {

/// "1023 B", "1.5 KB"; empty from 1 EiB.
QString FormatByteSize(qint64 bytes, int decimals);
/// "01:02:03", and with whole days "1:01:00:00".
QString FormatElapsed(qint64 milliseconds, bool withMilliseconds);
/// An error with 是 and 否; true on 是.
bool ErrorConfirmDialog(const QString &text);

/// Shows how an update goes. The user may give it up, but only the run closes the window.
class TFormUpdate final : public Form, public IUpdateView
{
public:
    TFormUpdate();

    void SetVersion(const QString &value) override { lblVersion->setText(value); }
    /// The user has read it in the client's question; the window has no place for it.
    void SetDescription(const QString &) override {}
    void SetStatus(const QString &value) override { lblStatus->setText(value); }
    void SetPngRes(const QString &value) override;
    void SetModel(IUpdateModel *model) override { FModel = model; }
    void SetUpdateState(TUpdateState value) override;
    void ShowMessage(const QString &info) override;
    bool ShowErrorMessage(const QString &info) override { return ErrorConfirmDialog(info); }
    void ShowRefusal(const QString &info) override;
    void UnpackingProgress(int progress, int length) override;
    void DownloadProgress(const quvex::DownloadProgress &progress, bool &cancel) override;
    void ViewClose() override;
    void ViewShow() override;

private:
    bool FormCloseQuery() override;
    void ButtonCancelClick();
    void giveUp();

    IUpdateModel *FModel = nullptr;
    bool FCancel = false;
    bool m_runEnded = false;

    Picture *imgUpdate = picture("imgUpdate")->fixedSize(70, 70);
    Label *lblStatus = label("lblStatus")->bold();
    Label *lblVersion = label("lblVersion");
    Label *lblFileSize = label("lblFileSize");
    Label *lblSpeed = label("lblSpeed");
    Label *lblTimePassed = label("lblTimePassed");
    Label *lblTimeLeft = label("lblTimeLeft");
    QProgressBar *ProgressBar = add(new QProgressBar, "ProgressBar");
    Button *ButtonCancel = button("ButtonCancel", "取消(&C)", [this] { ButtonCancelClick(); });
};

} // namespace quvex
