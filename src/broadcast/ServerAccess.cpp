#include "broadcast/ServerAccess.h"

namespace tavio {

std::unique_ptr<HttpSocket> ServerAccess::openClient(const Transport& transport) const
{
    auto client = std::make_unique<HttpSocket>(transport, info->host, info->port);
    client->wsid = wsid;
    client->session = session;
    return client;
}

} // namespace tavio
