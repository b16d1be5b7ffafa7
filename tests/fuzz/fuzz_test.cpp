#include "tests/fuzz/readers.h"

#include <gmock/gmock.h>

#include <random>

namespace quvex::fuzz {

void PrintTo(const Reader &reader, std::ostream *out)
{
    *out << reader.name;
}

namespace {

/// What a fuzzer does in its first minutes: flipped bits, boundary numbers, cut, doubled and spliced pieces.
QByteArray mutated(const QList<QByteArray> &seeds, std::mt19937 &random)
{
    QByteArray bytes = seeds[random() % seeds.size()];
    const auto place = [&] { return bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size()); };
    static const quint32 boundaries[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
    for (int changes = 1 + random() % 4; changes > 0; --changes) {
        const qsizetype at = place();
        const qsizetype length = std::min<qsizetype>(bytes.size() - at, 1 + random() % 64);
        switch (random() % 7) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = char(bytes[at] ^ (1 << random() % 8));
            break;
        case 1: {
            const quint32 number = boundaries[random() % std::size(boundaries)];
            bytes.replace(at, std::min<qsizetype>(length, 1 << random() % 3),
                          QByteArray(reinterpret_cast<const char *>(&number), 1 << random() % 3));
            break;
        }
        case 2:
            bytes.remove(at, length);
            break;
        case 3:
            bytes.insert(at, bytes.mid(place(), length));
            break;
        case 4:
            bytes.truncate(at);
            break;
        case 5:
            for (qsizetype i = at; i < at + length; ++i)
                bytes[i] = char(random());
            break;
        default:
            bytes = bytes.left(at) + seeds[random() % seeds.size()].mid(place());
            break;
        }
    }
    return bytes;
}

class Fuzz : public testing::TestWithParam<Reader>
{
};

/// QUVEX_FUZZ_SEED and QUVEX_FUZZ_ROUNDS make it a longer search, best under the sanitizers; the fuzzers of
/// docs/testing.md search for hours.
TEST_P(Fuzz, MutatedInputIsReadOrRefused)
{
    const Reader &reader = GetParam();
    const QList<QByteArray> seeds = reader.seeds();
    ASSERT_FALSE(seeds.isEmpty());
    EXPECT_TRUE(std::ranges::any_of(seeds, reader.read)) << "The reader takes none of its own seeds";

    std::mt19937 random(qEnvironmentVariableIntValue("QUVEX_FUZZ_SEED"));
    const int rounds = std::max(qEnvironmentVariableIntValue("QUVEX_FUZZ_ROUNDS"), 1500);
    for (int round = 0; round < rounds; ++round) {
        const QByteArray input = mutated(seeds, random);
        // Anything but an Error fails the test; a crash or a sanitizer's report ends it.
        EXPECT_NO_THROW(reader.read(input)) << "round " << round << ": " << input.left(200).toHex().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, Fuzz, testing::ValuesIn(readers()),
                         [](const testing::TestParamInfo<Reader> &info) { return std::string(info.param.name); });

} // namespace
} // namespace quvex::fuzz
