/*
 * Answers one method of one class with a user agent built from uname, such as "desktop (Linux
 * 6.1.0; x86_64)". Other names throw, while a failed uname gives plain "desktop".
 */
#include "sdk/bridge/NativeBridge.h"

#include <sys/utsname.h>

namespace sdk {

std::string DesktopBridge::CallText(const std::string& className, const std::string& method) {
  if (className != kBridgeClass) throw BridgeError("no native class " + className + " on the desktop");
  if (method != "getUserAgent") throw BridgeError("no native method " + className + "#" + method + " on the desktop");
  utsname u{};
  if (::uname(&u) != 0) return "desktop";
  return std::string("desktop (") + u.sysname + " " + u.release + "; " + u.machine + ")";
}

}  // namespace sdk
