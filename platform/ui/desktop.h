#pragma once

#include "platform/ui/messages.h"

namespace quvex {

struct FileRequest
{
    enum class Kind { Open, Save };

    Kind kind;
    QString filter;
    QString suggestedName;
    QString caption;
};

/// Everything that waits for the user or leaves the program passes through here, so that a test can stand in for
/// the user. Windows do not call it: they use messages.h, dialogs.h and `Form::showModal`.
class Desktop
{
public:
    virtual ~Desktop() = default;

    static Desktop &current();
    /// Installs a stand-in and returns the one before it; null is the real desktop.
    static Desktop *replace(Desktop *desktop);

    virtual Answer showMessage(const Message &message);
    virtual void showLongText(const QString &text, const QString &caption);
    virtual QString chooseFile(const FileRequest &request);
    virtual bool open(const QString &pathOrUrl);
    /// Shows a modal window and returns when it is hidden again.
    virtual void runModal(QWidget &window);
};

} // namespace quvex
