#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tavio {

/// Every localisation key with its English text, which stands in wherever a language has none.
std::vector<std::pair<QString, QString>> englishTexts();

} // namespace tavio
