/*
 * Works the server list and its form as a user would, by typing, tapping and long presses, then
 * compares the rows and fields with what should be stored. Calling start() again stands for a
 * restart of the app on the same profile, which shows what was really saved. Some tests use
 * made-up hosts and never connect, while others log in to a demo server to prove that the stored
 * entry works.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "toolkit/InputText.h"
#include "toolkit/StateButton.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto NAME = "serverName_txt";
constexpr auto HOST = "serverHost_txt";
constexpr auto PORT = "serverPort_txt";
constexpr auto USER = "username_txt";
constexpr auto PASSWORD = "password_txt";
constexpr auto STARTUP = "startupServer_cb";

class ServerForm : public AppFixture {
protected:
    /// Replaces what a field holds.
    void enter(const QString& field, const QString& text)
    {
        tap(field);
        // The tap may leave the cursor anywhere in the text. From the end, one Backspace for each
        // character empties the field, and an empty field gets none.
        hand.key(Qt::Key_End);
        for (auto left = find<InputText>(field).get_text().size(); left > 0; --left)
            hand.key(Qt::Key_Backspace);
        hand.type(text);
    }

    // Leaves the form open, with the port at 8080 and the user at "admin" unless the test changes
    // them.
    void beginAdding(const QString& name, const QString& host)
    {
        tapText("Add Server");
        enter(NAME, name);
        enter(HOST, host);
    }

    void addServer(const QString& name, const QString& host)
    {
        beginAdding(name, host);
        tapText("Done");
    }

    // Needs the server list on screen. The long press both opens the edit menu and selects the row
    // that the edit button acts on.
    void beginEditing(const QString& name)
    {
        hand.longPress(findText(name));
        tap("serverEdit_btn");
    }

    QStringList entries() const
    {
        QStringList texts;
        for (const char* field : {NAME, HOST, PORT, USER, PASSWORD})
            texts += find<InputText>(field).get_text();
        return texts;
    }

    /// Each as "name user host:port".
    QStringList rows() const
    {
        QStringList rows;
        for (const Widget* row : find("serverList_container").get_children()) {
            // Children without text are no rows. The texts "Shop", "Login: admin" and "Host:
            // shop:8080" become "Shop admin shop:8080". The labels are removed wherever they
            // occur, so a test name must not contain them.
            if (const QStringList texts = textsIn(*row); !texts.isEmpty())
                rows += texts.join(u' ').remove("Login: ").remove("Host: ");
        }
        return rows;
    }

    // The password has letters outside ASCII, spaces and an ampersand, so it must be encoded
    // properly both in the store and on its way to the server.
    DemoServer server{{.password = "größe & €uro", .cameras = demoCameras(2)}};
};

TEST_F(ServerForm, ATypedServerShowsVideoOutlivesARestartAndCanConnectByItself)
{
    start(PORTRAIT);
    EXPECT_THAT(rows(), IsEmpty());
    beginAdding("Café", DemoServer::HOST);
    enter(PORT, QString::number(server.port()));
    enter(PASSWORD, server.options().password);
    tapText("Done");
    connectTo("Café");
    EXPECT_FALSE(contentsOf(profile.filePath("store")).contains(server.options().password.toUtf8()));

    start(PORTRAIT);
    // Longer than the two seconds or so after which a startup server connects, so an unmarked
    // server is seen to stay idle.
    run(3s);
    EXPECT_EQ(app->manager.connections.session, nullptr);
    EXPECT_THAT(rows(), ElementsAre("Café admin " + server.address()));
    connectTo("Café");
    back();
    beginEditing("Café");
    tap(STARTUP);
    tapText("Done");

    start(PORTRAIT);
    // The connection must begin between 1.9 s and 2.1 s after the start: there is no session yet
    // at this point, and the message is up 200 ms later.
    run(1900ms);
    EXPECT_EQ(app->manager.connections.session, nullptr);
    run(200ms);
    EXPECT_TRUE(shows("Connecting to Café"));
    EXPECT_TRUE(runUntil([&] { return screenName() == Screen::VIEW && cell(0).get_display().hasPicture(); }));
}

TEST_F(ServerForm, DoneWaitsForNameHostPortAndUser)
{
    start(PORTRAIT);
    tapText("Add Server");
    EXPECT_THAT(entries(), ElementsAre("", "", "8080", "admin", ""));
    enter(NAME, "Shop");
    enter(HOST, "shop");
    for (const char* field : {NAME, HOST, PORT, USER}) {
        // Each pass blanks one field and puts its text back afterwards, so that field alone can be
        // what keeps the form open.
        const QString text = find<InputText>(field).get_text();
        enter(field, "");
        tapText("Done");
        ASSERT_EQ(screenName(), Screen::SERVER) << field;
        // An empty port counts as not filled in, which is a different case from a number out of
        // range.
        EXPECT_FALSE(shows("Port must be between 0 and 65535")) << field;
        enter(field, text);
    }
    tapText("Cancel");
    EXPECT_THAT(rows(), IsEmpty());
    tapText("Add Server");
    EXPECT_THAT(entries(), ElementsAre("", "", "8080", "admin", ""));
}

TEST_F(ServerForm, APortIsAPlainDecimalNumberInRange)
{
    start(PORTRAIT);
    beginAdding("Shop", "shop");
    // Several of these would turn into 80 under a looser reading: 4294967376 is 2^32 + 80 and
    // wraps to it in 32 bits, 0x50 is 80 in hexadecimal, and the Arabic digits spell 80.
    for (const QString port : {"65536", "-1", "+80", "4294967376", "0x50", "80a", "8 0", "80.0", "٨٠", " "}) {
        SCOPED_TRACE(qPrintable(port));
        enter(PORT, port);
        tapText("Done");
        ASSERT_EQ(screenName(), Screen::SERVER);
        EXPECT_THAT(entries(), ElementsAre("Shop", "shop", port, "admin", ""));
        EXPECT_TRUE(shows("Port must be between 0 and 65535"));
        // The message has to go before the next pass, or that pass could find this one's.
        run(4s);
        EXPECT_FALSE(shows("Port must be between 0 and 65535"));
    }

    // Both ends of the range are allowed. Spaces around the number and a leading zero are dropped,
    // so " 080 " is stored as 80.
    for (const auto& [typed, stored] : {std::pair("0", "0"), {"65535", "65535"}, {" 080 ", "80"}}) {
        enter(PORT, typed);
        tapText("Done");
        ASSERT_THAT(rows(), ElementsAre(QString("Shop admin shop:") + stored));
        // Reopens the form for the next value. The first value goes through adding a server, the
        // later ones through editing it.
        beginEditing("Shop");
    }
}

TEST_F(ServerForm, ADuplicateIsRefusedAndItsEntriesStayForAnotherTry)
{
    start(PORTRAIT);
    addServer("Shop", "shop");
    // Another name and password do not make it a different server, but the new port below does.
    beginAdding("Same shop", "shop");
    enter(PASSWORD, "other");
    tapText("Done");
    EXPECT_TRUE(shows("Server already exists!"));
    EXPECT_THAT(entries(), ElementsAre("Same shop", "shop", "8080", "admin", "other"));

    enter(PORT, "8081");
    tapText("Done");
    EXPECT_THAT(rows(), ElementsAre("Shop admin shop:8080", "Same shop admin shop:8081"));
}

TEST_F(ServerForm, AFormLeftByTheBackKeyHasNoShareInTheNextAnswer)
{
    start(PORTRAIT);
    addServer("Shop", "shop");
    addServer("Yard", "yard");
    beginAdding("Never", "never");
    back();
    beginEditing("Shop");
    enter(NAME, "Neither");
    back();

    // Neither abandoned form may leave anything behind: Done here must change Yard alone, without
    // adding "Never" or renaming Shop.
    beginEditing("Yard");
    EXPECT_THAT(entries(), ElementsAre("Yard", "yard", "8080", "admin", ""));
    enter(HOST, "garden");
    enter(USER, "guard");
    tapText("Done");
    const QStringList expected{"Shop admin shop:8080", "Yard guard garden:8080"};
    EXPECT_EQ(rows(), expected);
    start(PORTRAIT);
    EXPECT_EQ(rows(), expected);
}

TEST_F(ServerForm, AnEditKeepsTheLayoutsAndHoldsFromTheNextLogin)
{
    const DemoServer moved({.password = "new", .cameras = server.cameras()});
    startOn(server);
    tap("view_btn");
    tapText("2 x 1");
    tap("view_btn");
    tapText("Add Current");
    enter("layoutName_txt", "Doors");
    tapText("Add");
    back();

    // The layouts were made under the old name, port and password, so finding them after the last
    // restart shows that they stay with the entry through the edit.
    beginEditing("Head Office");
    enter(NAME, "Moved");
    enter(PORT, QString::number(moved.port()));
    enter(PASSWORD, "new");
    tapText("Done");
    connectTo("Moved");
    EXPECT_EQ(moved.openSessions(), 1);
    EXPECT_TRUE(waitUntil([&] { return server.openSessions() == 0; }));

    start();
    connectTo("Moved");
    EXPECT_EQ(app->mediator.view.currentLayout->width, 2);
    tap("view_btn");
    EXPECT_TRUE(shows("Doors (2 x 1)"));
}

TEST_F(ServerForm, EraseTakesTheRowTappedLastOnlyOnceAndKeepsTheEditing)
{
    start(PORTRAIT);
    addServer("Shop", "shop");
    addServer("Yard", "yard");
    hand.longPress(findText("Shop"));
    // While the edit menu is open, a tap on a row moves the selection instead of connecting.
    tapText("Yard");
    EXPECT_EQ(app->manager.connections.session, nullptr);
    tap("serverErase_btn");
    EXPECT_THAT(rows(), ElementsAre("Shop admin shop:8080"));
    EXPECT_TRUE(find("serverEdit_menu").isVisible());
    EXPECT_FALSE(shows("Tavio"));

    tap("serverErase_btn");
    tap("serverEdit_btn");
    EXPECT_THAT(rows(), ElementsAre("Shop admin shop:8080")) << "Nothing is selected after an erase";
    EXPECT_EQ(screenName(), "login");
    EXPECT_TRUE(find("serverEdit_menu").isVisible());
    tap("cancelEdit_btn");
    EXPECT_TRUE(shows("Tavio"));

    // The restart shows that the erased row has left the store as well as the screen.
    start(PORTRAIT);
    EXPECT_THAT(rows(), ElementsAre("Shop admin shop:8080"));
}

TEST_F(ServerForm, ANewStartupServerTakesTheMarkFromTheOldOne)
{
    start(PORTRAIT);
    for (const QString name : {"Shop", "Yard"}) {
        beginAdding(name, name);
        // The second form must open with the box clear, although the first was closed with it
        // ticked.
        EXPECT_FALSE(find<Checkbox>(STARTUP).get_selected());
        tapText("Set as startup server");
        tapText("Done");
    }
    beginEditing("Shop");
    EXPECT_FALSE(find<Checkbox>(STARTUP).get_selected());
    tapText("Cancel");
    beginEditing("Yard");
    EXPECT_TRUE(find<Checkbox>(STARTUP).get_selected());
}

} // namespace
} // namespace tavio
