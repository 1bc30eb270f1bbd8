#include "sdk/gallery/Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace sdk {
namespace fs = std::filesystem;
namespace Log = engine::Log;

namespace {
// The last path part, without "." or ".."; empty when nothing usable is left.
std::string SafeName(const std::string& name) {
  std::string last = fs::path(name).filename().string();
  if (last == "." || last == "..") return {};
  return last;
}
}  // namespace

std::string DesktopGallery::DefaultPicturesDir() {
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/Pictures";
  return "Pictures";
}

DesktopGallery::DesktopGallery(std::string picturesDir)
    : picturesDir_(picturesDir.empty() ? DefaultPicturesDir() : std::move(picturesDir)) {}

void DesktopGallery::RequestReadPermission(MediaKind, std::function<void(bool)> done) {
  PostToMain([done = std::move(done)] {
    if (done) done(true);
  });
}

void DesktopGallery::SaveImage(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                               std::function<void(bool, const std::string&)> done) {
  std::string folder = SafeName(album);
  if (folder.empty()) folder = "Bouquet";
  std::string name = SafeName(fileName);
  bool ok = false;
  std::string path;
  if (name.empty()) {
    Log::Error("Gallery: refused to save under the name '" + fileName + "'");
  } else {
    std::error_code ec;
    fs::create_directories(fs::path(picturesDir_) / folder, ec);
    path = (fs::path(picturesDir_) / folder / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ok = bool(out.flush());
    if (!ok) Log::Error("Gallery: cannot write " + path);
  }
  PostToMain([done = std::move(done), ok, path] {
    if (done) done(ok, path);
  });
}

void DesktopShareSheet::ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                                  std::function<void()> done) {
  AppendJsonLine(ctx_.dataDir, kOpenedFile, {{"kind", "share"}, {"file", path}, {"subject", subject}, {"text", text}});
  OpenWithSystem(ctx_, "share", path);
  PostToMain([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace sdk
