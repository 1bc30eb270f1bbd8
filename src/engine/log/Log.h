// The engine log: one line per message to stderr and, once a data folder is known,
// to bouquet.log there. Safe to call from any thread; lines are never interleaved.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Also append every line to this file (created if missing). Empty path closes it.
bool OpenFile(const std::string& path);
void CloseFile();
// Quiet the stderr copy (tests that expect errors); the file and listeners still get lines.
void SetStderr(bool enabled);

// Listeners see every line on the thread that wrote it; scripts and tests wait on them.
using Listener = std::function<void(LogLevel, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);
}  // namespace Log

}  // namespace engine
