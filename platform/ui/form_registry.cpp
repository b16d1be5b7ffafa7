#include "platform/ui/form_registry.h"

#include <QMap>

namespace quvex {

namespace {

QMap<QString, FormFactory> &factories()
{
    static QMap<QString, FormFactory> all;
    return all;
}

} // namespace

void registerForm(const QString &className, FormFactory factory)
{
    factories().insert(className, std::move(factory));
}

void unregisterForm(const QString &className)
{
    factories().remove(className);
}

Form *createForm(const QString &className, QWidget *owner)
{
    const FormFactory factory = factories().value(className);
    return factory ? factory(owner) : nullptr;
}

} // namespace quvex
