#pragma once

#include <QByteArray>

namespace tavio {

/// Each target defines this. It hands the bytes to the app as if they came from outside.
void fuzz(const QByteArray& input);

/// Makes a finding of the input unless the promise holds.
void require(bool holds, const char* promise);

} // namespace tavio
