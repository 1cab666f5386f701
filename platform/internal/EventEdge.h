#pragma once
// The edge of every event handler: nothing thrown by a handler passes into Qt's event loop.

#include <functional>

namespace liftconv {

// Runs `handler`. An exception that leaves it goes to the application's error box through
// ReportFailure.
void RunAtEventEdge(const std::function<void()>& handler);

}  // namespace liftconv
