// One run of the app's credentials, for the tests that need a session bus of their own: a process keeps the
// first bus that it meets. Opens each sealed entry that it is given in hex, then seals a secret.
//
//     tavio-seal SECRET [SEALED...]

#include "platform/SystemCredentials.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    tavio::SystemCredentials credentials;
    for (int i = 2; i < argc; ++i)
        std::cout << credentials.open(QByteArray::fromHex(argv[i])).value_or("closed").constData() << '\n';
    std::cout << credentials.seal(argv[1]).bytes.value().toHex().constData() << '\n';
}
