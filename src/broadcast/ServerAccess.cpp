#include "broadcast/ServerAccess.h"

namespace tavio {

std::unique_ptr<HttpSocket> ServerAccess::openClient(Network& network) const
{
    auto client = std::make_unique<HttpSocket>(network, info->host, info->port);
    client->wsid = wsid;
    return client;
}

} // namespace tavio
