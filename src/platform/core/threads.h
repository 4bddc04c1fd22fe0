// Whether this build can start threads. A web page built without shared memory (so that any
// static host can serve it) has only the page's thread: what runs on a thread of its own
// elsewhere runs there when the frame loop pumps it.
#pragma once

namespace lakerace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace lakerace
