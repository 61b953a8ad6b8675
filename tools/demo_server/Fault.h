#pragma once

#include "demo_server/Exchange.h"

#include <cstdint>
#include <functional>

namespace tavio::demo {

/// A way to get a reply wrong.
enum class Fault {
    NONE,
    SERVER_ERROR, ///< Status 500.
    DROP,         ///< Closes the connection without a byte.
    STALL,        ///< Answers two seconds late.
    TRUNCATE,     ///< Closes the connection half-way through the body.
    OVERSIZE,     ///< Announces a body of a gigabyte, and sends some megabytes of it.
    GARBLE,       ///< A sound reply with some of the body's bytes changed.
    GARBAGE,      ///< Bytes that are not HTTP.
    HALVE,        ///< A sound reply that carries only the first half of its body: a picture that is broken.
    NEST,         ///< A sound reply whose body is JSON lists nested 100,000 deep.
};

/// Chooses the fault of each request. The server asks for one request at a time, on its own threads.
using FaultPlan = std::function<Fault(const Request&)>;

/// The same fault for every request whose target holds the text.
FaultPlan faultOn(const QString& text, Fault fault);

/// Any of the faults up to GARBAGE for a share (0 to 1) of the requests, in an order that the seed fixes.
FaultPlan randomFaults(std::uint32_t seed, double share);

/// Commits the fault. Gives the reply that is still to be sent, or none if the connection is to be closed.
std::optional<Reply> spoil(Reply reply, Fault fault, int socket);

} // namespace tavio::demo
