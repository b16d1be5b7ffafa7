#pragma once

#include <QByteArray>
#include <QList>

// The readers of what comes from outside: the network, a customer's file, the server's file area. Each takes any bytes
// and either reads them or refuses them with an Error; anything else (a crash, another exception, a sanitizer's
// report) is a fault. The suite's fuzz test and the long-running fuzzers (docs/testing.md) share them.

namespace quvex::fuzz {

struct Reader
{
    const char *name;
    /// Whether it took the input; false when it refused it.
    bool (*read)(QByteArrayView input);
    /// Well-formed inputs to start mutating from.
    QList<QByteArray> (*seeds)();
};

const QList<Reader> &readers();
/// Nullptr for an unknown name.
const Reader *readerNamed(QByteArrayView name);

} // namespace quvex::fuzz
