/*
 * Connects libFuzzer to the one fuzz() linked into the target, and makes a broken promise fatal.
 */
#include "fuzz/Fuzz.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

void tavio::require(bool holds, const char* promise)
{
    if (!holds)
        qFatal("Broken promise: %s", promise);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so that the application outlives this call and serves every input.
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavio::fuzz(QByteArrayView(data, static_cast<qsizetype>(size)).toByteArray());
    return 0;
}
