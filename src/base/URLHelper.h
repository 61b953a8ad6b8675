#pragma once

#include <QString>

namespace tavio::URLHelper {

/// Appends a query variable. Nothing is encoded.
QString addVar(const QString& url, const QString& name, const QString& value);

/// Percent-encodes, as UTF-8, all but letters, digits and - _ . ! ~ * ' ( ).
QString encodeComponent(const QString& text);

/// Decodes percent-escapes as UTF-8. A "%" that does not decode is taken literally, and so is "+".
QString decodeComponent(const QString& text);

} // namespace tavio::URLHelper
