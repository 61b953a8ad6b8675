/*
 * Watches hold an owner's token weakly, so dropping the token silences them.
 */
#include "base/Lifetime.h"

namespace tavio {

void Lifetime::end()
{
    _token.reset();
    _hasEnded = true;
}

void Lifetime::renew()
{
    _token.reset();
    _hasEnded = false;
}

Watch::Watch(const Lifetime& lifetime)
{
    // After end() no token is made, so a late watch is dead from the start.
    if (!lifetime._token && !lifetime._hasEnded)
        lifetime._token = std::make_shared<Lifetime::Token>();
    _token = lifetime._token;
}

Watch::Watch(const Owner* owner)
    : Watch(owner->_lifetime)
{
}

} // namespace tavio
