#pragma once
// The edge of every event handler: nothing thrown by a handler passes into Qt's event loop.

#include <functional>

namespace liftconv {

// Runs `handler`. An exception that leaves it goes to the application's HandleException (a
// non-standard one as an exception with an empty message); then the pending appends of every
// pane reach the screen.
void RunAtEventEdge(const std::function<void()>& handler);

}  // namespace liftconv
