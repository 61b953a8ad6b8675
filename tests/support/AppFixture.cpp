/*
 * Runs the app on a stage and works it by taps and keys, while moving the manual clock on. Servers
 * have to be listed before the app starts, and a server can be tapped only once its row is shown.
 * Lookups by name or text begin at the topmost pop-up, if there is one, so the screen beneath it
 * is out of reach until it closes.
 */
#include "support/AppFixture.h"

#include "demo_server/Profile.h"
#include "tessel/widgets/CameraGrid.h"
#include "toolkit/Label.h"

#include <stdexcept>

namespace tavio {

namespace {

// Goes depth first, a label before its own children, which sets the order of the texts. A hidden
// widget is skipped with everything in it, while the widget passed in is neither checked nor
// listed itself.
void collectLabels(const Widget& widget, std::vector<Label*>& labels)
{
    for (Widget* child : widget.get_children()) {
        if (!child->isVisible())
            continue;
        if (auto* label = dynamic_cast<Label*>(child); label && !label->get_text().isEmpty())
            labels.push_back(label);
        collectLabels(*child, labels);
    }
}

std::vector<Label*> labelsIn(const Widget& widget)
{
    std::vector<Label*> labels;
    collectLabels(widget, labels);
    return labels;
}

} // namespace

void AppFixture::listServers(const std::vector<const DemoServer*>& servers)
{
    ASSERT_TRUE(demo::writeProfile(profile.filePath("store"), demo::recordsListing(servers)));
}

void AppFixture::start(QSize size)
{
    // The former app has to be gone before the next is made, since both use the same stage and
    // services. Running the events in between lets what it left queued finish first.
    app.reset();
    processEvents();
    app = std::make_unique<Application>(device.platform(services), stage);
    app->start();
    stage.show();
    stage.activateWindow();
    resize(size);
    ASSERT_TRUE(waitUntil([this] { return stage.isActiveWindow() && !stage.hasDeferred(); }));
}

void AppFixture::startOn(const DemoServer& server, QSize size)
{
    listServers({&server});
    start(size);
    connectTo(server.options().title);
}

void AppFixture::connectTo(const QString& name)
{
    hand.tap(findText(name));
    // The picture needs both the network and the clock to move, so this takes `runUntil` and not
    // `waitUntil`.
    ASSERT_TRUE(
        runUntil([this] { return screenName() == Screen::VIEW && cell(0).get_display().hasPicture(); }));
    run(1s); // The connecting toast lies over the grid until it has faded.
}

void AppFixture::resize(QSize size)
{
    stage.resize(size);
    processEvents();
}

bool AppFixture::runUntil(const std::function<bool()>& condition)
{
    return waitUntil([&] {
        // Checked before the tick, so no time passes when the condition already holds.
        if (condition())
            return true;
        device.clock.tick();
        return false;
    });
}

void AppFixture::run(Clock::Duration duration)
{
    device.clock.run(duration);
    processEvents();
}

Widget& AppFixture::top() const
{
    return popupCount() > 0 ? *app->displayContext.get_screenStack().back()
                            : app->displayContext.get_currentScreen();
}

QString AppFixture::screenName() const
{
    return app->displayContext.get_currentScreen().get_name();
}

int AppFixture::popupCount() const
{
    // The lowest entry of the stack is the screen itself: three entries mean two pop-ups, the last
    // of them on top.
    return static_cast<int>(app->displayContext.get_screenStack().size()) - 1;
}

Widget& AppFixture::findByName(const QString& name) const
{
    if (Widget* widget = top().findByName(name))
        return *widget;
    throw std::runtime_error("No widget is named " + name.toStdString());
}

Widget& AppFixture::findText(const QString& text) const
{
    for (Label* label : labelsIn(top())) {
        if (label->get_text() == text)
            return *label;
    }
    // The message lists what is visible instead, so that a failed lookup can be understood from
    // the log.
    throw std::runtime_error(("'" + text + "' is not among: " + textsIn(top()).join(" | ")).toStdString());
}

QStringList AppFixture::textsIn(const Widget& widget)
{
    QStringList texts;
    for (const Label* label : labelsIn(widget))
        texts += label->get_text();
    return texts;
}

bool AppFixture::shows(const QString& text) const
{
    return textsIn(stage.get_root()).contains(text);
}

void AppFixture::tap(const QString& name)
{
    hand.tap(find(name));
    run();
}

void AppFixture::tapText(const QString& text)
{
    hand.tap(findText(text));
    run();
}

void AppFixture::back()
{
    hand.key(Qt::Key_Escape);
    run();
}

CameraCell& AppFixture::cell(int index) const
{
    // An index outside the grid throws, as `at` checks the range.
    return *app->mediator.view.grid->get_cells().at(index);
}

QImage AppFixture::pictureOf(const Widget& widget)
{
    // Grabbed from the stage and not from the widget, so whatever lies over the widget is in the
    // picture too.
    return stage.grab(Hand::areaOf(widget)).toImage();
}

} // namespace tavio
