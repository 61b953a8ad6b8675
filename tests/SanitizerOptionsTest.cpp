/*
 * Runs the test program again with its own ASAN_OPTIONS and reads from its error output which
 * flags the address sanitizer took. This shows that the built-in option holds beside those from
 * the environment.
 */
#include "support/Testing.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace tavio {
namespace {

/// The flags as the sanitizer has read them in a new run of these tests, with ASAN_OPTIONS set.
QString parsedFlags()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "help=1:detect_leaks=1");
    QProcess tests;
    tests.setProcessEnvironment(environment);
    // The filter excludes every test, so the new run lists none and ends.
    tests.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests", "--gtest_filter=-*"});
    EXPECT_TRUE(tests.waitForFinished(60'000));
    EXPECT_EQ(tests.exitCode(), 0);
    return QString::fromUtf8(tests.readAllStandardError());
}

QString valueOf(const QString& flag, const QString& flags)
{
    // The name fills a line after a tab, and the value stands on the next line. Without a match
    // the result is an empty string, which fails the comparison.
    const QRegularExpression line('\t' + flag + R"(\n[^\n]*\(Current Value: (\w+)\))");
    return line.match(flags).captured(1);
}

TEST(LeakChecker, KeepsOutOfTheThreadLocalBlocksOfLibrariesHoweverTheTestsAreStarted)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "built without the address sanitizer";
#endif
    const QString flags = parsedFlags();
    EXPECT_EQ(valueOf("intercept_tls_get_addr", flags), QString("false"));
    EXPECT_EQ(valueOf("detect_leaks", flags), QString("true"));
}

} // namespace
} // namespace tavio
