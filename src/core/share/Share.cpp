/*
 * Gives share targets their two common endings: a completion call that tolerates an empty
 * callback, and a localised success or failure message.
 */
#include "core/share/Share.h"

namespace tavio {

void Share::answer(const Completion& cb, bool succeeded)
{
    if (cb)
        cb(succeeded);
}

void Share::notifyResult(bool succeeded, const QString& name, const QString& target) const
{
    onNotification.dispatch(succeeded ? "UI_TXT_SHARE_SUCCESS" : "UI_TXT_SHARE_FAIL",
                            {{"name", name}, {"target", target}});
}

} // namespace tavio
