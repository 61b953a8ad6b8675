#pragma once

#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace tavio {

/// Header lines by name. Names are compared as HTTP compares them, without regard to case, and keep the
/// spelling that they first came in. A later line of the same name replaces the value.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<QString, QString>> lines);

    void insert(const QString& name, const QString& value) { _lines.insert_or_assign(name, value); }

    std::optional<QString> value(const QString& name) const;
    bool contains(const QString& name) const { return _lines.contains(name); }

    auto begin() const { return _lines.begin(); }
    auto end() const { return _lines.end(); }

    bool operator==(const HttpHeaders&) const = default;

private:
    struct NameOrder {
        bool operator()(const QString& left, const QString& right) const
        {
            return left.compare(right, Qt::CaseInsensitive) < 0;
        }
    };

    std::map<QString, QString, NameOrder> _lines;
};

} // namespace tavio
