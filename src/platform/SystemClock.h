#pragma once

#include "platform/Clock.h"

#include <QTimer>

namespace tavio {

class SystemClock final : public Clock {
public:
    SystemClock();

    TimePoint now() const override;
    Date date() const override;
    void after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback) override;

private:
    QTimer _ticker;
};

} // namespace tavio
