// HTTP GET with a time-out, on libcurl (HTTPS with peer verification). Requests run on worker
// threads and the awaiting task resumes on the main thread; nothing here throws: failures come
// back as status 0 with an error text. A loop destroyed mid-request never sees the answer.
// An answer longer than the request's maxBodyBytes is cut off there and given back as tooLarge.
#pragma once
#include <cstddef>
#include <string>

#include "engine/task/Task.h"

namespace engine {

struct HttpResponse {
  int status = 0;         // HTTP status; 0 when no answer came (time-out, refused, canceled)
  std::string body;
  std::string error;      // empty when an answer came, whatever its status
  bool timedOut = false;
  bool canceled = false;
  bool tooLarge = false;  // longer than maxBodyBytes: status 0, no body; the caller reports it

  bool ok() const { return status >= 200 && status < 300; }
};

// A runaway answer must not eat the phone's memory.
inline constexpr size_t kHttpMaxBodyBytes = size_t{64} << 20;

// timeoutMs bounds the whole request in real time; 0 or less means no limit.
// Cancelling the token completes the task at once with canceled set.
Task<HttpResponse> HttpGet(std::string url, int timeoutMs, CancellationToken token = {},
                           size_t maxBodyBytes = kHttpMaxBodyBytes);

// Trust the certificates in this PEM file instead of the system's (test servers, private
// deployments); empty goes back to the system's. Applies to requests started afterwards.
void SetHttpCaBundle(std::string pemPath);

// The same request, blocking the calling thread (tools, tests).
HttpResponse HttpGetNow(const std::string& url, int timeoutMs, size_t maxBodyBytes = kHttpMaxBodyBytes);

}  // namespace engine
