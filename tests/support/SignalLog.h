#pragma once

#include "base/Signal.h"

#include <QStringList>
#include <QVariant>

#include <utility>

namespace tavio {

/// Notes the dispatches of several signals in one line, such as "exit login, enter view".
class SignalLog : public Owner {
public:
    template <typename... Arguments>
    void follow(Signal<Arguments...>& signal, const QString& name)
    {
        signal.add(this, [this, name](const Arguments&... arguments) {
            QStringList words{name, textOf(arguments)...};
            words.removeAll(QString());
            note(words.join(u' '));
        });
    }

    void note(const QString& entry) { _entries += entry; }

    /// What has happened since the last call.
    QString take() { return std::exchange(_entries, {}).join(", "); }

private:
    template <typename T>
    static QString textOf(const T& value)
    {
        if constexpr (std::constructible_from<QVariant, T>)
            return QVariant(value).toString();
        else
            return {};
    }

    QStringList _entries;
};

} // namespace tavio
