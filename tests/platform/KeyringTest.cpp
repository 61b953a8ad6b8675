/*
 * Checks which sealed secrets can be opened again as the keyring comes and goes between logins.
 * Each run starts the seal program in a process of its own, passes it a new secret and the sealed
 * ones so far, and reads back what became of those. The home folder and the sealed list last for a
 * whole test, which is how one run affects the next.
 */
#include "support/Testing.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tavio {
namespace {

/// Each run is a login of its own: a session bus, perhaps a real gnome-keyring, and the app's credentials.
class KeyringTest : public testing::Test {
protected:
    enum class Login { NO_BUS, KEYRING_NOT_UNLOCKED, KEYRING_UNLOCKED };

    /// Seals a secret, and gives what became of those of the earlier runs.
    QStringList run(Login login, const QString& secret)
    {
        // Built from the inside out: the shell goes around the program and the bus around both, so
        // the keyring daemon finds a bus to register on. The second "sh" fills $0, which leaves
        // "$@" as exactly the program and its arguments.
        QStringList command = QStringList{TAVIO_SEAL_PROGRAM, secret} + _sealed;
        if (login == Login::KEYRING_UNLOCKED)
            command = QStringList{"sh", "-c", WITH_UNLOCKED_KEYRING, "sh"} + command;
        if (login != Login::NO_BUS)
            command = QStringList{"dbus-run-session", "--"} + command;

        QProcess process;
        process.start("env",
                      QStringList{"HOME=" + _home.path(), "XDG_RUNTIME_DIR=" + _home.path()} + command);
        EXPECT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();

        QStringList lines = QString(process.readAllStandardOutput()).trimmed().split(u'\n');
        // The last line is the newly sealed secret. Those before it answer for the earlier ones,
        // in order.
        _sealed.append(lines.takeLast());
        return lines;
    }

    bool hasKeyFile() const { return QFile::exists(_home.filePath(".local/state/tavio/credentials.key")); }

private:
    // The daemon's output goes to stderr, as stdout is parsed. The loop waits for the daemon to
    // own its bus name, and gives up with a failing status if it has died.
    static constexpr auto WITH_UNLOCKED_KEYRING = R"(
        printf login | gnome-keyring-daemon --foreground --unlock --components=secrets >&2 &
        daemon=$!
        until dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetNameOwner string:org.freedesktop.secrets >&2; do
            kill -0 $daemon || exit
            sleep 0.05
        done
        "$@"
        status=$?
        kill $daemon
        wait $daemon
        exit $status)";

    QTemporaryDir _home;
    QStringList _sealed;
};

TEST_F(KeyringTest, ALockedOrAbsentKeyringCostsNoSecret)
{
    run(Login::KEYRING_UNLOCKED, "one");
    EXPECT_FALSE(hasKeyFile());

    EXPECT_EQ(run(Login::KEYRING_NOT_UNLOCKED, "two"), QStringList{"closed"});
    EXPECT_TRUE(hasKeyFile());
    // "one" was sealed with the keyring and stays closed without it, while "two" needs just the
    // key file.
    EXPECT_EQ(run(Login::NO_BUS, "three"), (QStringList{"closed", "two"}));
    EXPECT_EQ(run(Login::KEYRING_UNLOCKED, "four"), (QStringList{"one", "two", "three"}));
}

TEST_F(KeyringTest, TheKeyFileServesUntilThereIsAKeyring)
{
    run(Login::KEYRING_NOT_UNLOCKED, "one");
    EXPECT_EQ(run(Login::KEYRING_UNLOCKED, "two"), QStringList{"one"});
    // The key file still opens "one", but "two" went to the keyring although that file existed.
    EXPECT_EQ(run(Login::NO_BUS, "three"), (QStringList{"one", "closed"}));
}

} // namespace
} // namespace tavio
