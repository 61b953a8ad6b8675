/*
 * Keeps a node's cameras in the order added and tells them apart by pointer; one added twice is
 * listed twice, and remove takes out the first entry.
 */
#include "broadcast/VMSServer.h"

#include <algorithm>
#include <utility>

namespace tavio {

VMSServer::VMSServer(QString title, std::shared_ptr<const ServerAccess> server)
    : VMSIdentity{std::move(title), std::move(server)}
{
}

void VMSServer::add(std::shared_ptr<Camera> camera)
{
    cameras.push_back(std::move(camera));
}

bool VMSServer::remove(const std::shared_ptr<Camera>& camera)
{
    const auto found = std::ranges::find(cameras, camera);
    if (found == cameras.end())
        return false;
    cameras.erase(found);
    return true;
}

} // namespace tavio
