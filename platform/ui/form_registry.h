#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace quvex {

class Form;

/// Form classes by name, so that the shell and the workflow can open windows of modules they do not link.
using FormFactory = std::function<Form *(QWidget *owner)>;

void registerForm(const QString &className, FormFactory factory);
void unregisterForm(const QString &className);

template <class FormClass>
void registerForm(const QString &className)
{
    registerForm(className, [](QWidget *owner) -> Form * { return new FormClass(owner); });
}

/// A new form, not yet shown, which belongs to `owner` (or to the caller); null for an unknown class.
Form *createForm(const QString &className, QWidget *owner = nullptr);

} // namespace quvex
