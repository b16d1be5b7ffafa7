/*
 * Picks one reader by a name fixed at build time, then either writes its seeds and exits or hands
 * it each input of libFuzzer. Initialization has to come first, because the input function uses
 * the reader without checking it.
 */
#include "tests/fuzz/readers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

// One reader for libFuzzer; QUVEX_FUZZ_READER names it. `--write-seeds=DIR` writes the reader's seeds into DIR, to
// start a corpus from.

namespace {

const quvex::fuzz::Reader *reader = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // QCoreApplication keeps a reference to the count, so both are static; a count of 1 shows Qt
    // the program name and none of the fuzzer's options.
    static int count = 1;
    static QCoreApplication application(count, *argv);
    reader = quvex::fuzz::readerNamed(QUVEX_FUZZ_READER);
    if (!reader) {
        std::fprintf(stderr, "No reader named %s\n", QUVEX_FUZZ_READER);
        std::exit(2);
    }
    for (int i = 1; i < *argc; ++i) {
        const QByteArray argument = (*argv)[i];
        if (!argument.startsWith("--write-seeds="))
            continue;
        // 14 is the length of "--write-seeds=".
        const QString folder = QString::fromLocal8Bit(argument.mid(14));
        QDir().mkpath(folder);
        int number = 0;
        for (const QByteArray &seed : reader->seeds()) {
            QFile file(QString("%1/seed-%2").arg(folder).arg(++number));
            if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size())
                std::exit(2);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A refusal is as good as a success, so the result is dropped; an exception that escapes ends
    // the run.
    reader->read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
