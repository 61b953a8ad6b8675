#pragma once

#include "app/Application.h"
#include "demo_server/DemoServer.h"
#include "platform/DescriptorBudget.h"
#include "platform/FileStore.h"
#include "platform/FolderGallery.h"
#include "platform/QtNetwork.h"
#include "platform/SystemCredentials.h"
#include "support/Hand.h"
#include "support/TestPlatform.h"
#include "support/Testing.h"
#include "tessel/widgets/CameraCell.h"

#include <QTemporaryDir>

namespace tavio {

/// The whole app in a window, with real sockets, store, credentials, gallery and decoder, on a manual clock.
class AppFixture : public testing::Test, public Owner {
protected:
    static constexpr QSize LANDSCAPE{640, 400};
    static constexpr QSize PORTRAIT{400, 640};

    /// Puts these servers in the profile, under their titles, for the next start.
    void listServers(const std::vector<const DemoServer*>& servers);

    /// Starts the app on the profile, after ending the run before.
    void start(QSize size = LANDSCAPE);

    /// Starts the app with this one server, and goes as far as its first picture.
    void startOn(const DemoServer& server, QSize size = LANDSCAPE);

    /// Taps a server's row, and waits for the view screen and its first picture.
    void connectTo(const QString& name);

    void resize(QSize size);

    /// Lets time pass, and the network work, until the condition holds.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition);

    /// Lets time pass: by default, enough for a slide to end.
    void run(Clock::Duration duration = 250ms);

    /// The topmost pop-up, or else the screen shown.
    Widget& top() const;
    QString screenName() const;
    int popupCount() const;

    /// A widget of `top`. Throws when there is none of that name and kind.
    template <typename W = Widget>
    W& find(const QString& name) const
    {
        return dynamic_cast<W&>(findByName(name));
    }

    /// The visible label of `top` that has this text. Throws when there is none.
    Widget& findText(const QString& text) const;

    /// The visible texts in a widget, in the order of its tree.
    static QStringList textsIn(const Widget& widget);

    /// Whether the text is visible anywhere, toasts included.
    bool shows(const QString& text) const;

    /// These tap and then let a slide end.
    void tap(const QString& name);
    void tapText(const QString& text);
    void back();

    CameraCell& cell(int index) const;

    /// The pixels of the screen where the widget is.
    QImage pictureOf(const Widget& widget);

    QTemporaryDir profile;
    TestPlatform device;
    QtNetwork tcp;
    DescriptorBudget network{tcp, device.clock, tcp};
    FileStore store{profile.filePath("store")};
    SystemCredentials credentials{std::nullopt, profile.filePath("key")};
    FolderGallery gallery{profile.filePath("gallery")};
    Replacements services{
        .network = &network, .store = &store, .credentials = &credentials, .gallery = &gallery};

    Stage stage{device.clock};
    Hand hand{stage, device.clock};
    std::unique_ptr<Application> app;

private:
    Widget& findByName(const QString& name) const;
};

} // namespace tavio
