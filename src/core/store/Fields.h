#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QSet>
#include <QString>

#include <limits>
#include <optional>

namespace tavio {

// A store may hold anything, so each field is read with care and on its own. Whatever holds something but is
// not taken is noted, so that the store can be kept as it was before a save replaces it.

/// A field that was never written is none, and so is null.
bool isNone(const QCborValue& value);

/// Whether loading has passed over anything that a store holds.
class Losses {
public:
    /// Notes a value that is not taken, unless it holds nothing.
    void add(const QCborValue& value);

    bool any() const { return _any; }

private:
    bool _any = false;
};

/// One record of a store, read field by field. What is neither a map nor none is lost whole, and so is every
/// field that no one asks for by the time the reader goes.
class StoredRecord {
public:
    StoredRecord(const QCborValue& record, Losses& losses);
    StoredRecord(const StoredRecord&) = delete;
    StoredRecord& operator=(const StoredRecord&) = delete;
    ~StoredRecord();

    bool isMap() const { return _isMap; }

    /// None for a field that the record lacks.
    QCborValue operator[](const char* key);

    Losses& losses;

private:
    QCborMap _map;
    bool _isMap;
    QSet<QString> _asked;
};

/// The whole part of a number. None for what is no number, or lies outside the range; a number with a
/// fraction loses it.
std::optional<int> readWholeNumber(const QCborValue& value, Losses& losses,
                                   int min = std::numeric_limits<int>::min(),
                                   int max = std::numeric_limits<int>::max());

std::optional<QString> readText(const QCborValue& value, Losses& losses);
std::optional<bool> readBoolean(const QCborValue& value, Losses& losses);

/// Empty for what is no list.
QCborArray readList(const QCborValue& value, Losses& losses);

/// Null for none.
QCborValue writeText(const std::optional<QString>& text);

} // namespace tavio
