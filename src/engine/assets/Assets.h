// Assets by address: an address is a relative path under the asset root, such as
// "Assets/cms_ry58/tasks.json". Loads read on worker threads and complete on the main thread;
// addresses that leave the root are refused. Missing or unreadable files log and give nullopt.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/Task.h"

namespace engine::Assets {

// The folder addresses are relative to (main thread; the default is the working folder).
void SetRoot(std::string dir);
const std::string& Root();

// The file path of an address, or empty when the address is refused (absolute, "..",
// empty, or leading out of the root through a symbolic link).
std::string ResolvePath(std::string_view address);
bool Exists(std::string_view address);

// Reads the whole file now, on the calling thread (tools, tests).
std::optional<std::string> ReadBytesNow(std::string_view address);

// Reads on a worker; counted as pending I/O until it completes. Cancelling before or during
// the read gives nullopt at once and leaves nothing pending.
Task<std::optional<std::string>> LoadBytes(std::string address, CancellationToken token = {});
// LoadBytes without a leading UTF-8 byte-order mark.
Task<std::optional<std::string>> LoadText(std::string address, CancellationToken token = {});

}  // namespace engine::Assets
