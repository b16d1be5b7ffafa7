#pragma once

#include <QString>

namespace quvex {

struct DownloadProgress;

enum class TUpdateState { Waiting, Downloading, Unpacking, Done };

/// All that the window may ask of the run.
class IUpdateModel
{
public:
    virtual void Abort() = 0;

protected:
    ~IUpdateModel() = default;
};

/// All that the run tells or asks the user. It is called on the user-interface thread only.
class IUpdateView
{
public:
    virtual void SetVersion(const QString &value) = 0;
    virtual void SetDescription(const QString &value) = 0;
    virtual void SetStatus(const QString &value) = 0;
    /// Shows the picture that the program holds under this name.
    virtual void SetPngRes(const QString &value) = 0;
    /// Null when the run has ended.
    virtual void SetModel(IUpdateModel *model) = 0;
    virtual void SetUpdateState(TUpdateState value) = 0;
    virtual void ShowMessage(const QString &info) = 0;
    /// True when the user wants to try again.
    virtual bool ShowErrorMessage(const QString &info) = 0;
    /// Why an update was not installed, where trying again would change nothing.
    virtual void ShowRefusal(const QString &info) = 0;
    virtual void UnpackingProgress(int progress, int length) = 0;
    virtual void DownloadProgress(const quvex::DownloadProgress &progress, bool &cancel) = 0;
    virtual void ViewClose() = 0;
    virtual void ViewShow() = 0;

protected:
    ~IUpdateView() = default;
};

} // namespace quvex
