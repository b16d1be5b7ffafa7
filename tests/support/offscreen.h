#pragma once

#include <QString>

namespace quvex::test {

/// The offscreen platform complains of every window that it has no window manager.
inline void skipOffscreenNoise()
{
    static const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR"))
                usual(type, context, text);
        });
}

} // namespace quvex::test
