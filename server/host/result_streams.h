#pragma once

#include "platform/data/dataset_stream.h"
#include "server/tsql/engine.h"

#include <functional>
#include <limits>
#include <optional>

namespace quvex::server {

FieldType fieldTypeOf(const tsql::Column &column);

/// Turns the engine's result sets into dataset streams while they are read. What they take is counted against the
/// thread's MemoryBudget, and a part that is sent gives its room back.
class ResultStreams final : public tsql::ResultSink
{
public:
    /// Which rows of the first result set are wanted.
    struct Window
    {
        qint64 skip = 0;
        qint64 take = std::numeric_limits<qint64>::max();
    };

    /// Receives the first result set in pieces while it is read; see DatasetWriter::take().
    using Parts = std::function<void(QByteArray piece)>;

    ResultStreams() = default;
    explicit ResultStreams(Window window, Parts parts = {}) : m_window(window), m_parts(std::move(parts)) {}

    void beginResult(const std::vector<tsql::Column> &columns) override;
    void row(std::span<const tsql::Cell> cells) override;
    void endResult() override;

    /// One for each result set; one without fields when there was none. Of the first, what its parts left.
    QList<QByteArray> streams() const;
    /// Of the first result set; the count includes the rows outside the window.
    const std::vector<tsql::Column> &firstColumns() const { return m_firstColumns; }
    qint64 firstRowCount() const { return m_firstRowCount; }

private:
    Window m_window;
    Parts m_parts;
    std::vector<tsql::Column> m_firstColumns;
    qint64 m_firstRowCount = 0;
    std::vector<tsql::DataType> m_types; ///< Of the result set being read.
    std::optional<DatasetWriter> m_writer;
    QList<QByteArray> m_streams;
    qint64 m_bytes = 0;
    qint64 m_roomInPart = 0; ///< What the rows of the part being made were counted as.
};

} // namespace quvex::server
