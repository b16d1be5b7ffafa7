#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <concepts>

/// The option objects that accompany every call of a dataset. Each is a gadget, so that its properties stream by name.
namespace quvex {

/// Streams the properties of a gadget that differ from their defaults.
class TPersistentStorage
{
public:
    template <class Gadget>
    static QByteArray write(const Gadget &SaveObject)
    {
        const Gadget defaults;
        if constexpr (std::equality_comparable<Gadget>) {
            // Every call of a dataset streams its options, nearly always at their defaults, and reading each property
            // as a variant takes longer than the rest of making the call.
            static const QByteArray atDefaults = write(Gadget::staticMetaObject, &defaults, &defaults);
            if (SaveObject == defaults)
                return atDefaults;
        }
        return write(Gadget::staticMetaObject, &SaveObject, &defaults);
    }
    /// Assigns the streamed properties and leaves the others. An empty stream assigns nothing.
    template <class Gadget>
    static void read(Gadget &SaveObject, QByteArrayView stream)
    {
        read(Gadget::staticMetaObject, &SaveObject, stream);
    }

private:
    static QByteArray write(const QMetaObject &type, const void *object, const void *defaults);
    static void read(const QMetaObject &type, void *object, QByteArrayView stream);
};

struct TResourceOptions
{
    Q_GADGET
    Q_PROPERTY(ExecMode CmdExecMode MEMBER CmdExecMode)
    Q_PROPERTY(bool DirectExecute MEMBER DirectExecute)
    Q_PROPERTY(bool SilentMode MEMBER SilentMode)
    Q_PROPERTY(bool ParamCreate MEMBER ParamCreate)
    Q_PROPERTY(bool ParamExpand MEMBER ParamExpand)
    Q_PROPERTY(bool UnifyParams MEMBER UnifyParams)
    Q_PROPERTY(bool MacroCreate MEMBER MacroCreate)
    Q_PROPERTY(bool MacroExpand MEMBER MacroExpand)
    Q_PROPERTY(bool EscapeExpand MEMBER EscapeExpand)

public:
    enum ExecMode { amBlocking, amNonBlocking };
    Q_ENUM(ExecMode)

    ExecMode CmdExecMode = amBlocking;
    bool DirectExecute = false;
    bool SilentMode = true;
    bool ParamCreate = true;
    bool ParamExpand = true;
    bool UnifyParams = false;
    bool MacroCreate = false;
    bool MacroExpand = false;
    bool EscapeExpand = false;

    bool operator==(const TResourceOptions &) const = default;
};

struct TUpdateOptions
{
    Q_GADGET
    Q_PROPERTY(QString UpdateTableName MEMBER UpdateTableName)
    Q_PROPERTY(QString KeyFields MEMBER KeyFields)
    Q_PROPERTY(Mode UpdateMode MEMBER UpdateMode)
    Q_PROPERTY(bool CheckRequired MEMBER CheckRequired)
    Q_PROPERTY(bool AutoCommitUpdates MEMBER AutoCommitUpdates)

public:
    enum Mode { upWhereAll, upWhereChanged, upWhereKeyOnly };
    Q_ENUM(Mode)

    QString UpdateTableName;
    QString KeyFields; ///< Names separated by ";".
    Mode UpdateMode = upWhereKeyOnly;
    bool CheckRequired = false;
    bool AutoCommitUpdates = true;

    bool operator==(const TUpdateOptions &) const = default;
};

/// Nothing about formats can be chosen, but every call carries the stream.
struct TFormatOptions
{
    Q_GADGET

public:
    bool operator==(const TFormatOptions &) const = default;
};

struct TFetchOptions
{
    Q_GADGET
    Q_PROPERTY(FetchMode Mode MEMBER Mode)
    Q_PROPERTY(int RecsSkip MEMBER RecsSkip)
    Q_PROPERTY(int RecsMax MEMBER RecsMax)
    Q_PROPERTY(bool FetchMeta MEMBER FetchMeta)

public:
    enum FetchMode { fmOnDemand, fmAll };
    Q_ENUM(FetchMode)

    FetchMode Mode = fmAll;
    int RecsSkip = -1;
    int RecsMax = -1;
    bool FetchMeta = true; ///< A procedure's parameter list is asked of the server.

    bool operator==(const TFetchOptions &) const = default;
};

struct TPagingOptions
{
    Q_GADGET
    Q_PROPERTY(int PageIndex MEMBER PageIndex)
    Q_PROPERTY(int PageSize MEMBER PageSize)

public:
    int PageIndex = 0;
    int PageSize = 0; ///< 0 or less for no paging.

    void RestoreDefaults() { *this = {}; }
    QByteArray SaveToStream() const { return TPersistentStorage::write(*this); }
    void LoadFromStream(QByteArrayView stream) { TPersistentStorage::read(*this, stream); }
};

} // namespace quvex
