#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "core/LocaleVars.h"
#include "core/share/Screenshot.h"

#include <QString>

#include <functional>

namespace tavio {

/// A place that a snapshot can go to.
class Share : public Owner {
public:
    /// Learns whether it worked; may be empty. It can be called long after the request, so wrap it in
    /// `tiedTo` unless all that it touches lasts as long as the target.
    using Completion = std::function<void(bool)>;

    virtual ~Share() = default;

    virtual void shareScreenshot(const Screenshot& screenshot, const Completion& cb) = 0;

    /// The target changed data that is stored.
    Signal<> onSave;

    /// A message for the user: a localisation key and its values.
    Signal<QString, LocaleVars> onNotification;

protected:
    static void answer(const Completion& cb, bool succeeded);

    void notifyResult(bool succeeded, const QString& name, const QString& target) const;
};

} // namespace tavio
