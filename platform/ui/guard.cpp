#include "platform/ui/guard.h"

#include "platform/core/errors.h"
#include "platform/ui/messages.h"

namespace quvex {

bool guarded(const Handler &work)
{
    try {
        if (work)
            work();
        return true;
    } catch (const Abort &) {
        // Whoever aborted has said all there is to say.
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace quvex
