/*
 * Looks the target up on the floating's own stage; if it is missing, the throw destroys the
 * floating with its pointer.
 */
#include "toolkit/Floating.h"

#include "toolkit/Stage.h"

#include <stdexcept>

namespace tavio {

Floating& Floating::showIn(const QString& renderTarget, std::unique_ptr<Floating> floating)
{
    Widget* target = floating->get_stage().widgetById(renderTarget);
    if (!target)
        throw std::invalid_argument("No render target: " + renderTarget.toStdString());
    return target->addChild(std::move(floating));
}

} // namespace tavio
