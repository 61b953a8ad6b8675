/*
 * Checks what a Manager loads from and saves to a device's store, and what it does when either
 * goes wrong. The store keeps records and sealed credentials apart. A test fills the store,
 * restarts the manager so that it loads, and compares the values, the output on standard error or
 * the saved records. Loading keeps what it can use, and marks the store as preserved if something
 * in it was lost.
 */
#include "core/Manager.h"

#include "core/context/Mediator.h"
#include "support/ManagerFixture.h"

#include <QCborArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <tuple>

namespace tavio {
namespace {

using testing::ElementsAre;
using Quality = CameraStreamQuality;

QCborMap fromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Catches a slip in a test's own literal, which would otherwise become an empty map and test
    // an empty store.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    return QCborMap::fromJsonObject(document.object());
}

/// The same text for the same record, whatever the order of its fields.
QByteArray normalized(const QCborMap& record)
{
    // A QCborMap keeps the order of insertion, while a QJsonObject sorts its keys. The order
    // within arrays still counts.
    return QJsonDocument(record.toJsonObject()).toJson(QJsonDocument::Compact);
}

// The settings differ from the defaults in everything but the year, so a value that was not
// applied shows up. Passwords are null because the secrets are kept with the credentials. The
// layouts are named Z and then A, so that sorting them would break the round trip.
constexpr auto FULL_STORE = R"({
    "setting_version": 0,
    "settings": {"live": {"fps": 0.5, "quality": "CIF4"}, "archive": {"fps": 30, "quality": "FULL_HD"},
                 "ptz": false, "language": "nl", "time24": false,
                 "dateFormat": {"date": "%m", "month": "%d", "year": "%Y"}},
    "servers": {"goto": 1, "infos": [
        {"name": "Home", "host": "home.local", "port": 81, "username": "", "password": null,
         "isStartup": true, "lastLayout": null, "layouts": []},
        {"name": "Café", "host": "10.0.0.5", "port": 8080, "username": "guard", "password": null,
         "isStartup": true,
         "lastLayout": {"width": 2, "height": 1, "offset": 2, "bindings": [
             {"cameraTitle": "Gate", "deviceId": "g", "serverTitle": "VMS"}, null,
             {"cameraTitle": "Yard", "deviceId": "y", "serverTitle": "VMS"}]},
         "layouts": [{"name": "Z", "layout": {"width": 1, "height": 1, "offset": 0, "bindings": []}},
                     {"name": "A", "layout": {"width": 3, "height": 2, "offset": 6, "bindings": [null]}}]}]},
    "shares": {"defaults": [1, 0], "dropbox": {"account": {
        "uid": "7", "name": "Ada", "email": null, "pending": [],
        "requestKey": null, "requestSecret": null, "accessKey": null, "accessSecret": null}}}})";

class ManagerTest : public ManagerFixture {
protected:
    /// Gives what the load wrote to standard error.
    std::string load(const QByteArray& key, const QByteArray& json, const QCborMap& credentials = {})
    {
        // A fresh store drops the preserved mark of an earlier load. The key and its value are
        // spliced into a store of version 0, which is the version that gets read.
        device.store = {};
        device.store.contents = {fromJson(R"({"setting_version": 0, ")" + key + "\": " + json + "}"),
                                 credentials};
        // Captures from here on, so it has to exist before the restart.
        const StandardError said;
        EXPECT_TRUE(restart());
        return said.text();
    }

    QByteArray saved()
    {
        manager->save();
        return normalized(device.store.contents.records);
    }
};

TEST_F(ManagerTest, AFirstRunAppliesAndSavesTheDefaults)
{
    // restart() tells whether a store was loaded, so it is false on a first run and again after
    // clearSettings().
    EXPECT_FALSE(restart());
    EXPECT_FALSE(device.store.isPreserved);
    EXPECT_EQ(manager->streams.get_liveFPSLimit(), 3);
    EXPECT_EQ(saved(), normalized(fromJson(R"({
        "setting_version": 0,
        "settings": {"live": {"fps": 3, "quality": "AUTO"}, "archive": {"fps": 3, "quality": "AUTO"},
                     "ptz": true, "language": "en", "time24": true,
                     "dateFormat": {"date": "%d", "month": "%m", "year": "%Y"}},
        "servers": {"goto": null, "infos": []},
        "shares": {"dropbox": {"account": null}, "defaults": []}})")));
}

TEST_F(ManagerTest, LoadsAppliesAndSavesEverything)
{
    device.store.contents = {fromJson(FULL_STORE)};
    ASSERT_TRUE(restart());

    const StreamManager& streams = manager->streams;
    EXPECT_EQ(streams.get_liveFPSLimit(), 0.5);
    EXPECT_EQ(streams.get_liveQuality(), Quality::CIF4);
    EXPECT_EQ(streams.get_archiveFPSLimit(), 30);
    EXPECT_EQ(streams.get_archiveQuality(), Quality::FULL_HD);
    EXPECT_EQ(LanguageManager::instance->get("UI_BTN_CANCEL"), "Annuleren");
    // Both records are marked isStartup, and the first one is given. The server to reopen is the
    // second, as "goto" is 1.
    EXPECT_EQ(manager->servers.getStartup()->name, "Home");
    EXPECT_THAT(manager->servers.goto_->lastLayout->bindings,
                ElementsAre(ViewBinding{"Gate", "g", "VMS"}, std::nullopt, ViewBinding{"Yard", "y", "VMS"}));
    EXPECT_EQ(saved(), normalized(fromJson(FULL_STORE)));
    EXPECT_FALSE(device.store.isPreserved);

    manager->clearSettings();
    EXPECT_FALSE(restart());
}

TEST_F(ManagerTest, AStoreOfAnotherVersionIsPreservedAndNotRead)
{
    // The version must match in type too: the text "0" is as foreign as 1 or null.
    for (const QCborValue& version : {QCborValue(1), QCborValue("0"), QCborValue(nullptr)}) {
        device.store = {};
        device.store.contents = {fromJson(FULL_STORE)};
        device.store.contents.records.insert(QString("setting_version"), version);
        const StandardError said;
        EXPECT_FALSE(restart());
        EXPECT_EQ(said.text(), PARTLY_READ);
        EXPECT_EQ(manager->servers.length(), 0);
        EXPECT_TRUE(device.store.isPreserved);
    }
}

TEST_F(ManagerTest, AFailedSaveSaysSoInOneLineAndTheNextTriesAgain)
{
    manager->servers.add("Home", "home.local", 80, "admin", "hunter2");
    // Takes the key away but keeps it for later. The save then stores null for the password, so a
    // sealed secret is missing while its server is still saved.
    const auto key = std::exchange(device.credentials.key, std::nullopt);
    testing::internal::CaptureStderr();
    manager->save();
    EXPECT_EQ(device.store.contents.credentials.value("servers"), QCborArray{nullptr});

    device.credentials.key = key;
    device.store.failure = "disk full";
    manager->save();
    device.store.failure.clear();
    manager->save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavio: could not save 1 password or token: the key is gone\n"
              "tavio: could not save: disk full\n");
    // The password comes back because the manager still had it in memory, and the third save,
    // which succeeded, sealed and wrote it.
    restart();
    EXPECT_EQ(manager->servers.infos.at(0)->password, "hunter2");
}

// A cause alerts when it differs from that of the save before, and sealing and writing are tracked
// apart. The second save adds just "disk full", the third nothing, the fourth "read-only". The two
// good saves clear the memory, so "disk full" alerts again: four alerts from seven saves.
TEST_F(ManagerTest, AFailedSaveAlertsOnceForEachCauseInARow)
{
    Mediator mediator(*manager);
    QStringList alerts;
    mediator.onAlertMessage.add(this, [&](const QString& key, const LocaleVars& values) {
        alerts.append(key + ": " + values.at("reason"));
    });
    const auto saveWith = [&](const QString& sealFailure, const QString& writeFailure) {
        device.credentials.sealFailure = sealFailure;
        device.store.failure = writeFailure;
        manager->save();
    };
    manager->servers.add("Home", "home.local", 80, "admin", "hunter2");
    testing::internal::CaptureStderr();
    saveWith("no keyring", "");
    saveWith("no keyring", "disk full");
    saveWith("no keyring", "disk full");
    saveWith("", "read-only");
    saveWith("", "");
    saveWith("", "");
    saveWith("", "disk full");
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(alerts, ElementsAre("UI_TXT_PASSWORDS_NOT_SAVED: no keyring", "UI_TXT_SAVE_FAILED: disk full",
                                    "UI_TXT_SAVE_FAILED: read-only", "UI_TXT_SAVE_FAILED: disk full"));
}

// After the restart two secrets are new, those of "retyped" and "added", so two are counted as not
// saved. The password of "same" and the account's key did not change and keep their stored form.
// "retyped" goes back to its old password, "added" has none, and the changed ptz setting is saved
// regardless.
TEST_F(ManagerTest, ASecretThatCannotBeSealedKeepsWhatWasStoredAndCostsNothingElse)
{
    for (const QString name : {"same", "retyped"})
        manager->servers.add(name, "cam.local", 80, "admin", "old-" + name);
    manager->shares.dropbox.account = std::make_shared<DropboxAccount>(DropboxAccount{.accessKey = "key"});
    manager->save();

    // Makes the manager read its secrets from the store, so that it can tell an unchanged one from
    // a new one.
    restart();
    device.credentials.sealFailure = "out of luck";
    manager->servers.at(1)->password = "new-retyped";
    manager->servers.add("added", "cam.local", 80, "admin", "new-added");
    manager->settings.ptz = false;
    testing::internal::CaptureStderr();
    manager->save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavio: could not save 2 passwords or tokens: out of luck\n");

    device.credentials.sealFailure.clear();
    restart();
    QStringList logins;
    for (const auto& server : manager->servers.infos)
        logins.append(server->name + u':' + server->password);
    EXPECT_EQ(logins, (QStringList{"same:old-same", "retyped:old-retyped", "added:"}));
    EXPECT_EQ(manager->shares.dropbox.account->accessKey, "key");
    EXPECT_FALSE(manager->settings.ptz);
}

TEST_F(ManagerTest, AStoreThatLoadsOnlyInPartIsKeptAsItWas)
{
    // Each pair is a key and a value of which some part cannot be taken over: an unknown name, a
    // wrong type, a number out of range or an incomplete record. Saving would drop that part, so
    // the store has to be preserved even if the rest was read.
    const std::pair<QByteArray, QByteArray> lossy[] = {
        {"sarvers", R"({"infos": [{"name": "Home"}]})"},
        {"settings", "5"},
        {"settings", R"({"live": {"fps": 7.5}})"},
        {"settings", R"({"archive": {"quality": "4CIF"}})"},
        {"settings", R"({"ptz": "no"})"},
        {"settings", R"({"dateFormat": {"date": "DD", "month": "%m", "year": "%Y"}})"},
        {"settings", R"({"time42": true})"},
        {"servers", "[]"},
        {"servers", R"({"infos": [7]})"},
        {"servers", R"({"infos": [{"name": "Home", "port": "80"}]})"},
        {"servers", R"({"infos": [{"port": 1e30}]})"},
        {"servers", R"({"infos": [{"lastLayout": "none"}]})"},
        {"servers", R"({"infos": [{"layouts": [{"name": "Empty"}]}]})"},
        {"servers", R"({"infos": [{"lastLayout": {"width": 0, "bindings": []}}]})"},
        {"servers", R"({"infos": [{"lastLayout": {"bindings": [{"cameraTitle": 5}]}}]})"},
        {"servers", R"({"goto": "0", "infos": [{}]})"},
        {"shares", R"({"defaults": [1, "0"]})"},
        {"shares", R"({"dropbox": {"account": {"pending": [{"name": "a.png"}]}}})"},
    };
    for (const auto& [key, json] : lossy) {
        EXPECT_EQ(load(key, json), PARTLY_READ);
        EXPECT_TRUE(device.store.isPreserved) << key.constData() << ": " << json.constData();
    }

    // Loaded with a single server. Text is not accepted where bytes belong, a second password has
    // no server to go to, a dropbox secret has no account, and "passwords" is not a known key.
    const QCborMap lossyCredentials[] = {
        {{"servers", "sealed"}},
        {{"servers", QCborArray{"sealed"}}},
        {{"servers", QCborArray{nullptr, QByteArray("sealed")}}},
        {{"dropbox", QByteArray("sealed")}},
        {{"passwords", QCborArray{QByteArray("sealed")}}},
    };
    for (const QCborMap& credentials : lossyCredentials) {
        EXPECT_EQ(load("servers", R"({"infos": [{}]})", credentials), PARTLY_READ);
        EXPECT_TRUE(device.store.isPreserved) << qPrintable(credentials.toCborValue().toDiagnosticNotation());
    }

    // A secret that does not open is written back as it was, and so costs nothing.
    const QCborMap unopened{{"servers", QCborArray{nullptr, QByteArray("sealed by another key")}}};
    // Null counts as absent, not as damaged. The same holds for a null record, for a "goto"
    // outside the list and for "en-US". In the third case the sealed bytes stand at position 1,
    // where Home is in the stored list.
    const std::tuple<QByteArray, QByteArray, QCborMap> whole[] = {
        {"settings", "null", {}},
        {"settings", R"({"language": "en-US", "ptz": null})", {}},
        {"servers",
         R"({"goto": -1, "infos": [null, {"name": "Home", "password": null, "lastLayout": null}]})",
         unopened},
        {"servers", R"({"goto": 2, "infos": [{"lastLayout": {"bindings": [null]}}]})", {}},
        {"shares", R"({"dropbox": {"account": null}, "defaults": [5]})", {}},
    };
    for (const auto& [key, json, credentials] : whole) {
        EXPECT_EQ(load(key, json, credentials), "");
        EXPECT_FALSE(device.store.isPreserved) << key.constData() << ": " << json.constData();
    }
}

TEST_F(ManagerTest, MissingAndMalformedSettingsFallBackFieldByField)
{
    // Holds the values that bad or missing fields must come back to. A bad field takes its default
    // without affecting its neighbour: fps 0 becomes 3 beside a valid CIF, and "4CIF" becomes AUTO
    // beside a valid 7.
    const SettingManager defaults;
    load("settings", R"({"live": {"fps": 0, "quality": "CIF"}, "archive": {"fps": 7, "quality": "4CIF"},
                         "ptz": "no", "language": 5, "time24": "no",
                         "dateFormat": {"date": "%m", "month": "DD", "year": "%Y"}})");
    EXPECT_EQ(manager->settings.live, (CameraStreamSettings{3, Quality::CIF}));
    EXPECT_EQ(manager->settings.archive, (CameraStreamSettings{7, Quality::AUTO}));
    // Both streams have been checked, so they are set to the default, which is the same for the
    // two. Comparing the whole save then covers the other settings.
    manager->settings.live = manager->settings.archive = defaults.live;
    EXPECT_EQ(manager->settings.save(), defaults.save());

    // "en-US" is read as "en" and also turns time24 off, although a first run saves it as true.
    load("settings", R"({"language": "en-US"})");
    EXPECT_EQ(manager->settings.language, "en");
    EXPECT_TRUE(manager->settings.ptz);
    EXPECT_FALSE(manager->settings.time24);

    load("settings", "[]");
    EXPECT_EQ(manager->settings.save(), defaults.save());
}

TEST_F(ManagerTest, OneBadRecordCostsNoOther)
{
    // The 7 is dropped, so two servers remain, but "goto" counts positions in the stored list: 2
    // is Odd, which is now at index 1. A port of 1e30 gives the default 8080, while 81.9 is cut to
    // 81. Of the layouts, null and the one without a layout are left out.
    load("servers", R"({"goto": 2, "infos": [
        7, {"name": "Bare", "host": "a", "port": 1e30},
        {"name": "Odd", "host": "b", "port": 81.9, "lastLayout": "none",
         "layouts": [null, {"name": "Kept", "layout": {"width": 1, "height": 1}}, {"name": "Empty"}]}]})");
    // Stops the test here if a record is missing, as the lines below read both.
    ASSERT_EQ(manager->servers.length(), 2);
    const ServerInfo& bare = *manager->servers.at(0);
    EXPECT_EQ(std::tie(bare.port, bare.username, bare.password), std::tuple(8080, "admin", ""));

    const ServerInfo& odd = *manager->servers.at(1);
    EXPECT_EQ(manager->servers.goto_.get(), &odd);
    EXPECT_EQ(odd.port, 81);
    EXPECT_EQ(odd.lastLayout, nullptr);
    EXPECT_THAT(odd.get_layouts(), ElementsAre(testing::Field(&ViewLayoutData::name, "Kept")));
}

TEST_F(ManagerTest, ALayoutOfSenselessNumbersKeepsItsCameras)
{
    // Each number is judged on its own. A bad width becomes 3, a bad height 2 and a bad offset 0,
    // so the first case keeps its height and offset of 1 and the second its width of 2.
    const std::pair<QByteArray, std::tuple<int, int, int>> cases[] = {
        {R"("width": 0, "height": 1, "offset": 1)", {3, 1, 1}},
        {R"("width": 2, "height": -2, "offset": -1)", {2, 2, 0}},
        {R"("width": 65536, "height": 1e99, "offset": 2147483647)", {3, 2, 0}},
    };
    for (const auto& [numbers, expected] : cases) {
        load("servers",
             R"({"infos": [{"lastLayout": {"bindings": [5, {"deviceId": "g"}], )" + numbers + "}}]}");
        const ViewLayout& layout = *manager->servers.infos.at(0)->lastLayout;
        EXPECT_EQ(std::tie(layout.width, layout.height, layout.offset), expected);
        // The 5 is no binding, but it becomes a hole instead of vanishing, so the camera after it
        // stays in slot 1.
        EXPECT_THAT(layout.bindings, ElementsAre(std::nullopt, ViewBinding{"", "g", ""}));
    }
}

TEST_F(ManagerTest, AServerToReopenThatIsNotListedLoadsAsNone)
{
    ServerInfoManager& servers = manager->servers;
    servers.add("Stays", "a");
    servers.goto_ = servers.add("Goes", "b");
    servers.remove(servers.goto_);
    // The pointer still names the removed server, which has no position in the list any more.
    EXPECT_EQ(servers.save().value("goto"), -1);

    // With one server in the list, 1 is the first position past the end.
    for (const QByteArray position : {"-1", "1", "null"}) {
        load("servers", R"({"infos": [{}], "goto": )" + position + "}");
        EXPECT_EQ(manager->servers.goto_, nullptr);
    }
}

} // namespace
} // namespace tavio
