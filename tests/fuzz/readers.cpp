/*
 * Feeds bytes from outside to the program's decoders through a pair of functions per format: one
 * reads an input and tells whether it was taken, the other makes or loads seeds for it. An Error
 * counts as a refusal, while other exceptions leave the reader and reach its caller as a failure.
 * Several readers take the same input more than once, under a memory budget, in pieces and
 * plainly, and answer by the plain reading. The test and the fuzzer get at the pairs through
 * readers() and readerNamed().
 */
#include "tests/fuzz/readers.h"

#include "middleware/mqtt/mqtt_parser.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/memory_budget.h"
#include "platform/core/paths.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/parameters.h"
#include "platform/report/template/template.h"
#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "platform/workbook/formats.h"
#include "platform/workbook/sheet.h"
#include "platform/workbook/workbook_writer.h"
#include "update/archive/layout.h"
#include "update/archive/zip_file.h"

#include <QTemporaryDir>

#include <sodium.h>

namespace quvex::fuzz {

namespace {

/// Whether `read` took the input; false when it refused it with an Error.
template <class Read>
bool refusing(Read read)
{
    // Only Error is caught: a std::bad_alloc or std::logic_error passes through and so shows up as
    // a finding.
    try {
        read();
        return true;
    } catch (const Error &) {
        return false;
    }
}

/// Whether `read` took the input when what its values take is counted, as the server counts it, against a budget that
/// refuses the second instalment.
template <class Read>
bool refusingBeyondBudget(Read read)
{
    // Counts down across all calls of the lambda: a first request of 64 KiB leaves 36 KiB, a
    // second one would leave -28 KiB and throws. That is an Error, so refusing() turns it into
    // false.
    qsizetype left = 100 * 1024;
    const MemoryBudget budget([&](qsizetype bytes) {
        if ((left -= bytes) < 0)
            throw Error("busy");
    });
    return refusing(read);
}

// A file that cannot be opened gives an empty array, which then stands among the seeds without any
// complaint here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Frames: the reader sees what the peer's key sealed, so the input is sealed here with the key that opens it.

const rpc::Key FrameKey{1, 2, 3};
constexpr qsizetype MaxMessage = 8 << 20;

// Encrypts with FrameKey and a nonce of zero bytes, the same that openedContent uses. Callers pair
// either function with a new Channel, whose first frame it is. The frame is longer than the
// content by the 16 bytes of the tag: 100 bytes become 116.
QByteArray sealedFrame(QByteArrayView content)
{
    QByteArray frame(content.size() + crypto_aead_chacha20poly1305_IETF_ABYTES, Qt::Uninitialized);
    const std::array<unsigned char, crypto_aead_chacha20poly1305_IETF_NPUBBYTES> nonce{};
    crypto_aead_chacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char *>(frame.data()), nullptr,
                                              reinterpret_cast<const unsigned char *>(content.data()), content.size(),
                                              nullptr, 0, nullptr, nonce.data(), FrameKey.data());
    return frame;
}

// Undoes the sealing of a Channel's first frame, so that seeds are plain content which readFrame
// can seal again after mutation. The frame must be at least as long as the tag, or the size would
// be negative; a frame that fails authentication gives an empty array.
QByteArray openedContent(const QByteArray &frame)
{
    QByteArray content(frame.size() - crypto_aead_chacha20poly1305_IETF_ABYTES, Qt::Uninitialized);
    const std::array<unsigned char, crypto_aead_chacha20poly1305_IETF_NPUBBYTES> nonce{};
    const int failed = crypto_aead_chacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char *>(content.data()), nullptr, nullptr,
        reinterpret_cast<const unsigned char *>(frame.data()), frame.size(), nullptr, 0, nonce.data(), FrameKey.data());
    return failed ? QByteArray() : content;
}

// Takes the input when, sealed as a frame, it opens and its message decodes as a call or as a
// value. The readings before that are there to provoke failures, and their results are dropped.
bool readFrame(QByteArrayView input)
{
    if (sodium_init() < 0)
        return false;
    // As it comes from a stranger.
    refusing([&] { rpc::Channel({}, FrameKey).open(input.toByteArray(), MaxMessage); });
    // As the server reads a call: inflated against a budget of memory, which throws when it is spent.
    qsizetype budget = MaxMessage / 2;
    // The budget is half of MaxMessage, 4 MiB against 8 MiB, so it can run out on a message that
    // the size limit alone would allow.
    const rpc::Reserve reserve = [&](qsizetype bytes) {
        if ((budget -= bytes) < 0)
            throw rpc::TransportError("busy");
    };
    // Sealing the input first carries it past authentication, so that mutated bytes reach the code
    // behind it.
    refusing([&] { rpc::Channel({}, FrameKey).open(sealedFrame(input), MaxMessage, reserve); });
    // As the client reads a reply's body: frames after their sizes.
    refusing([&] {
        // One channel opens all frames of a body, just as frameSeeds seals them with one; `offset`
        // carries the position from frame to frame until takeFramed returns nothing.
        rpc::Channel channel({}, FrameKey);
        qsizetype offset = 0;
        while (std::optional<QByteArray> frame = rpc::takeFramed(input, offset, MaxMessage))
            channel.open(*frame, MaxMessage);
    });
    QByteArray message;
    // Opened once more without the reservation, since the decoders below need the message itself.
    if (!refusing([&] { message = rpc::Channel({}, FrameKey).open(sealedFrame(input), MaxMessage); }))
        return false;
    // Runs under the budget for its own sake; whether the message is a call is decided by the next
    // line, where memory is not limited.
    refusingBeyondBudget([&] { rpc::decodeCall(message); });
    const bool isCall = refusing([&] { rpc::decodeCall(message); });
    const bool isValue = refusing([&] { rpc::decode(message); });
    // Not part of the answer: it tries the JSON reader on the same bytes.
    refusing([&] { rpc::fromJson(QString::fromUtf8(message)); });
    return isCall || isValue;
}

QList<QByteArray> frameSeeds()
{
    // With no seeds, the Fuzz test stops at its assertion that there are some.
    if (sodium_init() < 0)
        return {};
    // One value of each of several kinds, one of them a nested record; the length 3 keeps the zero
    // byte, at which a plain C string would end.
    const rpc::Record parameters{{"Name", "P20 钢"},
                                 {"Qty", 3},
                                 {"When", QDateTime(QDate(2026, 3, 1), QTime(8, 0))},
                                 {"Bytes", QByteArray("a\0b", 3)},
                                 {"Inner", rpc::Record{{"Price", 12.5}}}};
    const QByteArray call = rpc::encodeCall("Sales.Save", parameters);
    QList<QByteArray> seeds;
    // Two messages under two compressions give four seeds; the 40 repetitions leave the compressor
    // something to shrink. A Channel seals with its first key and opens with its second, so the
    // seeds use (FrameKey, {}) and readFrame uses ({}, FrameKey).
    for (const auto compression : {rpc::Compression::None, rpc::Compression::Fast}) {
        for (const QByteArray &message : {call, call.repeated(40)})
            seeds << openedContent(rpc::Channel(FrameKey, {}).seal(message, compression));
    }
    // This channel seals two frames in a row, a Part and then the Whole. The body is added as it
    // is, for the reading of framed replies, whereas the other seeds are opened because readFrame
    // seals them itself.
    rpc::Channel replies(FrameKey, {});
    QByteArray body;
    for (const rpc::FrameKind kind : {rpc::FrameKind::Part, rpc::FrameKind::Whole})
        rpc::appendFramed(body, replies.seal(rpc::encode(parameters), rpc::Compression::None, kind));
    seeds << openedContent(rpc::Channel(FrameKey, {}).seal(rpc::encode(parameters), rpc::Compression::None)) << body;
    return seeds;
}

// Gives the same bytes to each step of the handshake, but answers only whether they pass as a
// hello. No refusing() stands around the steps, so an exception from any of them counts as a
// failure: bad input has to be refused by the return value.
bool readHandshake(QByteArrayView input)
{
    const bool accepted = rpc::acceptHandshake("fuzz", input).has_value();
    // A welcome to another client's hello, refused.
    rpc::ClientHandshake("fuzz").finish(input);
    // A proof that does not come from the client of this hello.
    if (auto acceptance = rpc::acceptHandshake("fuzz", rpc::ClientHandshake("fuzz").hello());
        acceptance && acceptance->channel.acceptsProof(input.toByteArray()))
        throw std::logic_error("A proof was made up");
    return accepted;
}

// Both seeds stem from one client: its hello, which readHandshake can accept, and the welcome that
// answers it, as material for finish().
QList<QByteArray> handshakeSeeds()
{
    const rpc::ClientHandshake client("fuzz");
    QList<QByteArray> seeds{client.hello()};
    if (const auto accepted = rpc::acceptHandshake("fuzz", client.hello()))
        seeds << accepted->welcome;
    return seeds;
}

// The streams of data.

const QVariantList Samples{"O'Neil 钢",
                           "",
                           QDateTime(QDate(2026, 3, 1), QTime(12, 30, 15, 250)),
                           -12.345,
                           0.0,
                           true,
                           558568047640711170LL,
                           QByteArray("a\0b", 3),
                           {}};

// Fills three rows with the field types and Samples paired by position, F0 to F8, so a type added
// to one list needs its sample at the same place in the other. F8 gets an empty value in every
// row.
void fillSamples(MemoryTable &table)
{
    Fields fields;
    for (const FieldType type :
         {FieldType::Text, FieldType::Text, FieldType::DateTime, FieldType::Float, FieldType::Decimal,
          FieldType::Boolean, FieldType::LargeInt, FieldType::Blob, FieldType::Integer})
        fields.append({QString("F%1").arg(fields.size()), type});
    fields.append({.name = "Date", .type = FieldType::Date});
    table.create(fields);
    for (int row = 0; row < 3; ++row) {
        NamedValues values;
        // The middle row has nulls in all sample fields; the Date field is added apart and has a
        // value in each row, 1 to 3 January.
        for (qsizetype i = 0; i < Samples.size(); ++i)
            values.push_back({fields[i].name, row == 1 ? QVariant() : Samples[i]});
        values.push_back({"Date", QDate(2026, 1, row + 1).startOfDay()});
        table.append(values);
    }
}

// Reads the stream under a budget, in two pieces and whole, and answers by the whole reading.
bool readDatasetStream(QByteArrayView input)
{
    refusingBeyondBudget([&] {
        MemoryTable counted;
        readDataset(counted, input);
    });
    MemoryTable table;
    // Also in two pieces, as a reply in parts brings it.
    refusing([&] {
        DatasetReader reader;
        // An odd size splits unevenly, 5 bytes into 2 and 3, so the two pieces together are still
        // the whole input.
        reader.read(input.first(input.size() / 2));
        reader.read(input.sliced(input.size() / 2));
        reader.finish(table);
    });
    // Reads into the same table, so readDataset also meets one that the reading in pieces may have
    // filled.
    if (!refusing([&] { readDataset(table, input); }))
        return false;
    // Fetches values because damage may show only when one is used; no refusing() surrounds this,
    // so a stream once accepted must have readable values. The limit of 50 rows keeps a long table
    // from slowing each round.
    for (int row = 0; row < std::min(table.rowCount(), 50); ++row) {
        for (int field = 0; field < table.fields().size(); ++field)
            table.row(row).value(field);
    }
    return true;
}

QList<QByteArray> datasetSeeds()
{
    MemoryTable table;
    fillSamples(table);
    return {writeDataset(table)};
}

bool readDeltaStream(QByteArrayView input)
{
    refusingBeyondBudget([&] { readDelta(input); });
    return refusing([&] { readDelta(input); });
}

QList<QByteArray> deltaSeeds()
{
    MemoryTable table;
    fillSamples(table);
    // Switched on after the samples are in, so the delta is made of the steps that follow: a
    // changed value, an appended row and a removed one.
    table.setCachedUpdates(true);
    table.set("F0", "改");
    table.append({{"F0", "新"}, {"F3", 1.5}});
    table.first();
    table.removeCurrent();
    return {writeDelta(deltaOf(table))};
}

bool readParameterStream(QByteArrayView input)
{
    Parameters parameters;
    // Both readings use one list, so the second may start with parameters that the first left when
    // its budget ran out.
    refusingBeyondBudget([&] { ReadParamsFromStream(parameters, input); });
    return refusing([&] { ReadParamsFromStream(parameters, input); });
}

QList<QByteArray> parameterSeeds()
{
    // An array that ends in an empty value and an output blob without a value come first; the nine
    // samples after them all share the name P, so the stream also repeats a name.
    Parameters parameters{{.name = "Many", .arrayValues = {1, "b", {}}}, {"@Blob", {}, FieldType::Blob, ptOutput, 8}};
    for (const QVariant &sample : Samples)
        parameters.push_back({"P", sample});
    return {WriteParamsToStream(parameters)};
}

// The files that customers send, and that the file area holds.

void visitElements(const report::Node &node, const report::Node &root)
{
    // Refused element by element: an error in one node's class does not keep its children and
    // siblings from being visited. The root goes down unchanged through the recursion.
    refusing([&] { report::withClassAttributes(node, root); });
    for (const report::Node &child : node.children)
        visitElements(child, root);
}

bool readTemplate(QByteArrayView input)
{
    // Parsing and collecting the style names share one refusing(), so an Error from either refuses
    // the template, while class errors are already caught in visitElements.
    return refusing([&] {
        const report::Template parsed = report::Template::parse(input.toByteArray());
        visitElements(parsed.root, parsed.root);
        report::styleNames(parsed.root);
    });
}

QList<QByteArray> templateSeeds()
{
    const QString reports = sharedDataDirectory() + "/resources/files/Org1/reports/";
    QList<QByteArray> seeds;
    // The names are UTF-8 literals, so they are converted explicitly before they join the path.
    for (const char *name : {"qc/不良品通知单.fr3", "invoice/发票回签单.fr3", "certificate/材质证明书.fr3"})
        seeds << fileBytes(reports + QString::fromUtf8(name));
    return seeds;
}

bool readXlsxFile(QByteArrayView input)
{
    // The library opens files only.
    static const QTemporaryDir folder;
    // All inputs go through this one file in a folder that lasts as long as the process, each
    // overwriting the one before.
    const QString path = folder.filePath("fuzz.xlsx");
    QFile file(path);
    // A file that cannot be written says nothing about the input, so this throws a runtime_error
    // outside refusing() instead of answering false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(input.data(), input.size()) != input.size())
        throw std::runtime_error("Cannot write " + path.toStdString());
    // Closed before reading, or the last bytes might still wait in QFile's buffer.
    file.close();
    return refusing([&] { readFirstSheet(path); });
}

QList<QByteArray> xlsxSeeds()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("seed.xlsx");
    {
        WorkbookWriter writer(path);
        // Text, number and date side by side: row 2 holds 第2行, 2.5 and 3 January.
        for (int row = 0; row < 4; ++row) {
            writer.write(row, 0, QString("第%1行").arg(row));
            writer.write(row, 1, row * 1.25);
            writer.write(row, 2, QDate(2026, 1, row + 1));
        }
        writer.save();
    }
    // The writer is gone by the end of the block above, and the bytes are read before the
    // temporary folder is deleted on return.
    return {fileBytes(path)};
}

bool readXlsFile(QByteArrayView input)
{
    return refusing([&] { workbook::readXlsBytes(input.toByteArray(), "fuzz.xls"); });
}

QList<QByteArray> xlsSeeds()
{
    QList<QByteArray> seeds{fileBytes(QUVEX_SOURCE_DIR "/tests/fuzz/seeds/book.xls")};
    // Damaged books may stand here because the Fuzz test needs just one seed that the reader
    // takes.
    for (const char *name : {"format-crash-1.xls", "format-crash-segv.xls", "format-formatrecord.xls"})
        seeds << fileBytes(QString(QUVEX_SOURCE_DIR "/platform/workbook/tests/damaged/") + name);
    return seeds;
}

// Takes the input when at least one entry can be read with either password; an archive that opens
// but has no entries counts as refused.
bool readZip(QByteArrayView input)
{
    bool isRead = false;
    for (const QString password : {"", "钢"}) {
        refusing([&] {
            TEncryptedZipFile archive(password);
            archive.open(input.toByteArray());
            // Has its own refusing(), so entries are still read when the layout is refused.
            refusing([&] { archiveLayout(archive.entries()); });
            // Each entry is tried by itself, and |= keeps an earlier success without skipping the
            // later ones.
            for (const ZipHeader &entry : archive.entries())
                isRead |= refusing([&] { archive.read(entry); });
        });
    }
    return isRead;
}

QList<QByteArray> zipSeeds()
{
    QList<QByteArray> seeds;
    for (const QString password : {"", "钢"}) {
        TEncryptedZipFile archive(password);
        // The literal is split because E and F are hex digits and would be drawn into the escape.
        // Its 4 bytes repeated 300 times make 1200, against a second entry of a single character.
        archive.add("QUVEX",
                    QByteArray("\x7f"
                               "ELF")
                        .repeated(300),
                    true);
        archive.add("resources/说明.txt", "短");
        seeds << archive.bytes();
    }
    return seeds;
}

bool readMqtt(QByteArrayView input)
{
    // The first byte cuts the rest in two, as packets arrive in pieces.
    int packets = 0;
    // A header counted before the parser refuses the rest still makes the input a taken one.
    refusing([&] {
        TMQTTParser parser;
        parser.OnHeader = [&](MQTTHeader) { ++packets; };
        const QByteArray bytes = input.toByteArray();
        // quint8 keeps the index from going negative where char is signed. Ten bytes that begin
        // with 13 give a cut of 3: bytes 1 to 3 go first, then 4 to 9. An empty input must not
        // reach the modulo.
        const qsizetype cut = bytes.isEmpty() ? 0 : quint8(bytes[0]) % bytes.size();
        parser.Parse(bytes.mid(1, cut));
        parser.Parse(bytes.mid(1 + cut));
    });
    return packets > 0;
}

QList<QByteArray> mqttSeeds()
{
    QByteArray packets;
    TMQTTParser parser;
    // Set before the first Send, since the packets are gathered through this callback.
    parser.OnSend = [&](quint16, int, const QByteArray &packet) { packets += packet; };
    // Comes before SendConnect, because MQTT carries the will inside the CONNECT packet.
    parser.SetWill("quvex/最后", "bye", qtAtLeastOnce, true);
    parser.SendConnect({.ClientID = "client-1", .UserName = "陈", .Password = "x", .KeepAlive = 60, .Clean = true});
    parser.SendConnAck(0);
    parser.SendPublish(7, "quvex/presence/陈", "在线", qtExactlyOnce, false, true);
    // A payload of 300 bytes takes the packet beyond 127, where MQTT needs a second byte for the
    // remaining length.
    parser.SendPublish(0, "quvex/a", QByteArray(300, 'x'), qtAtMostOnce);
    parser.SendSubscribe(8, {{"quvex/#", qtAtLeastOnce}, {"quvex/+/b", qtAtMostOnce}});
    parser.SendSubAck(8, {qtAtLeastOnce, qtAtMostOnce});
    parser.SendUnsubscribe(9, {"quvex/#"});
    parser.SendPubRel(7);
    parser.SendPing();
    parser.SendDisconnect();
    // Puts the byte in front that readMqtt cuts by: 400 bytes of packets would give 200, and 200 %
    // 401 cuts in the middle. Beyond 510 bytes the half no longer fits into a byte and the cut
    // moves, but the seed stays readable.
    return {QByteArray(1, char(packets.size() / 2)) + packets};
}

} // namespace

const QList<Reader> &readers()
{
    // Built on the first call and kept until the process ends, so pointers from readerNamed stay
    // valid. The names select a reader for the fuzzer and also name the test cases, so they must
    // be unique.
    static const QList<Reader> all{
        {"frame", readFrame, frameSeeds},
        {"handshake", readHandshake, handshakeSeeds},
        {"dataset", readDatasetStream, datasetSeeds},
        {"delta", readDeltaStream, deltaSeeds},
        {"parameters", readParameterStream, parameterSeeds},
        {"template", readTemplate, templateSeeds},
        {"xlsx", readXlsxFile, xlsxSeeds},
        {"xls", readXlsFile, xlsSeeds},
        {"zip", readZip, zipSeeds},
        {"mqtt", readMqtt, mqttSeeds},
    };
    return all;
}

// Compares the whole name and returns a pointer into the list, or null for an unknown name, which
// the caller has to check.
const Reader *readerNamed(QByteArrayView name)
{
    const auto found = std::ranges::find_if(readers(), [&](const Reader &reader) { return name == reader.name; });
    return found == readers().end() ? nullptr : &*found;
}

} // namespace quvex::fuzz
