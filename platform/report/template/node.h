#pragma once

#include "platform/core/errors.h"

#include <QList>
#include <QString>

#include <vector>

namespace quvex::report {

/// One element of a template as it stands in the file. The designer edits these; the layout compiles them.
struct Node
{
    using Attribute = std::pair<QString, QString>;

    QString tag;
    QList<Attribute> attributes;
    QString text;
    std::vector<Node> children;
    int line = 0;      ///< In the file, for error messages.
    int id = nextId(); ///< Copies keep it, so that it names the same element in every version of a template.

    bool has(const QString &name) const;
    QString get(const QString &name, const QString &fallback = {}) const;
    bool flag(const QString &name, bool fallback = false) const;
    /// Throws TemplateError when the attribute is no number of a plausible size.
    double number(const QString &name, double fallback = 0) const;
    Node &set(const QString &name, const QString &value);
    void remove(const QString &name);

    /// The element with this id, at or below this one; null when there is none.
    Node *find(int wanted);
    Node *parentOf(int wanted);
    const Node *child(const QString &childTag) const;
    /// A copy whose elements all have new ids.
    Node duplicate() const;

    static int nextId();
};

/// Something is wrong with a template; the text says where.
class TemplateError : public Error
{
public:
    TemplateError(int line, const QString &problem);
    TemplateError(const Node &node, const QString &problem) : TemplateError(node.line, problem) {}
};

/// Throws TemplateError for text that is not well-formed XML.
Node parseXml(const QByteArray &xml);
QByteArray toXml(const Node &root);

} // namespace quvex::report
