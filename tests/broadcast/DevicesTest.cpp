/*
 * Covers reading a device tree into a DeviceManager, finding and removing cameras, and what a
 * camera does on its own. The tree tests build JSON from small nodes, each a server with one
 * camera, so that a fault can be placed at a chosen spot. The camera tests check the device id in
 * URLs, sorting, sending and capability bits.
 */
#include "broadcast/DeviceManager.h"
#include "broadcast/DeviceTree.h"
#include "support/Testing.h"
#include "support/VideoServerScript.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

QByteArray treeOf(const QByteArray& nodes)
{
    return R"({"children": [{"children": [)" + nodes + "]}]}";
}

QByteArray nodeWith(const QByteArray& cameraUrl)
{
    return R"({"data": "VMS", "children": [{"data": 12, "attr": {"camid": 7, "camurl": ")" + cameraUrl
           + R"("}}]})";
}

TEST(DeviceTree, TakesTheDeviceIdFromBetweenTheBraces)
{
    // The id runs from the first opening brace to the last closing one, or to the end if none
    // follows. Without an opening brace it is empty, and the camera is still found under that
    // empty id.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"x{abc}y", "abc"}, {"x{a{b}c}y", "a{b}c"}, {"}x{abc", "abc"}, {"{}", ""}, {"abc}", ""}, {"{", ""}};
    for (const auto& [url, id] : cases) {
        DeviceManager devices;
        ASSERT_TRUE(readDeviceTree(treeOf(nodeWith(url)), nullptr, devices));
        const auto camera = devices.getDevice(id);
        ASSERT_TRUE(camera) << url.toStdString();
        EXPECT_EQ(camera->get_title(), "12");
        EXPECT_EQ(camera->get_cameraId(), "7");
        EXPECT_EQ(camera->vms.title, "VMS");
    }
}

TEST(DeviceTree, StopsAtAFaultAndKeepsTheNodesBeforeIt)
{
    const QByteArray good = nodeWith("{a}") + ',';
    // The number is how many servers survive. In the last case camera {b} is sound but its
    // neighbour lacks a camurl, so the whole server is left out, {b} with it.
    const std::vector<std::pair<QByteArray, int>> cases{
        {"<html>", 0},
        {"7", 0},
        {R"({"children": []})", 0},
        {R"({"children": [{}]})", 0},
        {treeOf(good + R"({"data": "Bare"},)" + nodeWith("{b}")), 1},
        {treeOf(good + R"({"children": [{"attr": {"camurl": "{b}"}}, {"attr": {}}]})"), 1},
    };
    for (const auto& [body, kept] : cases) {
        DeviceManager devices;
        EXPECT_FALSE(readDeviceTree(body, nullptr, devices)) << body.toStdString();
        EXPECT_THAT(devices.get_servers(), SizeIs(kept));
        EXPECT_THAT(devices.getDevices(), SizeIs(kept));
    }
}

TEST(DeviceManager, FindsTheLaterOfTwoCamerasWithOneIdAndForgetsTheIdWithEither)
{
    DeviceManager devices;
    ASSERT_TRUE(readDeviceTree(treeOf(nodeWith("{a}") + ',' + nodeWith("{a}")), nullptr, devices));
    const auto earlier = devices.get_servers()[0];
    const auto later = devices.get_servers()[1];
    EXPECT_THAT(devices.getCameras(), ElementsAre(later->cameras.at(0)));

    devices.remove(earlier);
    // The id led to the later camera, yet removing the earlier server forgets it, because this
    // removal goes by id.
    EXPECT_FALSE(devices.hasDevice("a"));
    EXPECT_THAT(devices.get_servers(), ElementsAre(later));

    // Here removal goes by identity: both cameras have the id a, but the earlier one is not in
    // this server.
    EXPECT_FALSE(later->remove(earlier->cameras.at(0)));
    EXPECT_TRUE(later->remove(later->cameras.at(0)));
    EXPECT_THAT(later->cameras, IsEmpty());
}

TEST(Camera, NormalisesItsDeviceIdForURLs)
{
    // The id is decoded and then encoded afresh, so escaped and plain forms agree. A written +
    // means a space, while %2b means a plus and stays one.
    const std::vector<std::pair<QString, QString>> cases{
        {"ab-12", "{ab-12}"},
        {"1+2", "{1%202}"},
        {"1%2b2", "{1%2B2}"},
        {"5%", "{5%25}"},
        {"a}&b=\n", "{a%7D%26b%3D%0A}"},
        {"é%C3%A9", "{%C3%A9%C3%A9}"},
    };
    for (const auto& [id, inUrl] : cases)
        EXPECT_EQ(makeCamera("Gate", id)->get_urlDeviceId(), inUrl);
}

TEST(Camera, SortsStablyByTheCodesOfItsLowerCasedTitle)
{
    // Lower-cased, a10 comes before a2 because 1 sorts before 2, and b ties with B, so those two
    // keep their given order.
    const CameraList cameras{makeCamera("b"),  makeCamera("é"),   makeCamera("B"), makeCamera("Z"),
                             makeCamera("a2"), makeCamera("A10"), makeCamera("_")};
    QStringList titles;
    for (const auto& camera : sortedByTitle(cameras))
        titles.append(camera->get_title());
    EXPECT_THAT(titles, ElementsAre("_", "A10", "a2", "b", "B", "Z", "é"));
}

TEST(Camera, SendsWithItsServersCookieAndRepliesOnlyToALivingOwner)
{
    ManualClock clock;
    ScriptedNetwork network(clock);
    RequestPool requests(network.transport());
    network.serve("/", httpReply(200));
    Lifetime living;
    Lifetime ended;
    int replies = 0;

    makeCamera("Gate")->send(requests, "/a");
    makeCamera("Gate")->send(requests, "/b", living, [&](const HttpSocketRequest&) { ++replies; });
    makeCamera("Gate")->send(requests, "/c", ended, [](const HttpSocketRequest&) { ADD_FAILURE(); });
    // Its request still goes out as /c; only the reply is dropped.
    ended.end();

    EXPECT_THAT(network.paths(), ElementsAre("/a", "/b", "/c"));
    EXPECT_EQ(network.lastRequest().header("Host"), "cam.local:8080");
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=cookie");
    EXPECT_EQ(replies, 1);
    EXPECT_TRUE(requests.isIdle());
}

TEST(CameraCapabilities, ReadsItsBits)
{
    using enum CameraCapabilityFlag;
    // Four bits are set but three flags come back, so a bit that has no flag is passed over.
    const CameraCapabilities capabilities(1 + 4 + 512 + 1024);
    EXPECT_TRUE(capabilities.has({PAN, PANTILT}));
    EXPECT_TRUE(capabilities.has({}));
    EXPECT_FALSE(capabilities.has({PAN, ZOOM}));
    EXPECT_THAT(capabilities.getCapabilites(), ElementsAre(PAN, PANTILT, ACTIVATEPRESET));
}

} // namespace
} // namespace tavio
