#pragma once

#include "middleware/system/update_info.h"
#include "update/form_update.h"

#include <QThread>

namespace quvex {

/// The record that the client passes as the program's argument. Throws Error for any other text.
TUpdateInfo readHandOver(const QString &argument);

/// Runs one update off the user-interface thread, and shows it in a window. While one runs, another does nothing.
class TUpdateThread final : public QThread
{
public:
    TUpdateThread(const TUpdateInfo &info, const QString &programFile) : FUpdateInfo(info), m_programFile(programFile)
    {
    }

    /// Returns when the run has ended. Events are handled meanwhile, and a request to quit waits for it.
    void Update();
    TFormUpdate &view() { return FView; }

private:
    void run() override;

    const TUpdateInfo FUpdateInfo;
    const QString m_programFile;
    TFormUpdate FView;
};

} // namespace quvex
