#pragma once

#include <QString>

#include <map>

namespace tavio {

/// The values of a text's "{{name}}" placeholders, by name.
using LocaleVars = std::map<QString, QString>;

} // namespace tavio
