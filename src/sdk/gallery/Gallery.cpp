/*
 * Saves pictures into album folders on disk and records shares, in place of a phone's gallery and
 * share sheet. SaveImage does its file work before it returns and posts only the result to the
 * main thread; permission answers and share completions are posted the same way. The mode and the
 * answer, read from flags, choose the outcome to simulate. Album and file names are cut to their
 * last path part, and a taken file name leads to the next free one.
 */
#include "sdk/gallery/Gallery.h"

#include <cerrno>
#include <cstdio>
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
  // "a/b/pic.png" becomes "pic.png", while "pics/" has nothing after the slash and becomes empty.
  std::string last = fs::path(name).filename().string();
  // These would name the folder itself or its parent instead of an entry in it.
  if (last == "." || last == "..") return {};
  return last;
}
}  // namespace

std::string DesktopGallery::DefaultPicturesDir() {
  // A variable that is set but empty counts as unset. The last fallback is relative to the working
  // directory.
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/Pictures";
  return "Pictures";
}

DesktopGallery::DesktopGallery(std::string picturesDir, Mode mode)
    : picturesDir_(picturesDir.empty() ? DefaultPicturesDir() : std::move(picturesDir)), mode_(mode) {}

DesktopGallery::Mode DesktopGallery::ReadMode(const std::string& flag) {
  if (flag.empty() || flag == "granted") return Mode::Granted;
  if (flag == "denied") return Mode::Denied;
  if (flag == "save-fails") return Mode::SaveFails;
  Log::Warning("Gallery: unknown mode '" + flag + "' (granted, denied or save-fails); the gallery grants");
  return Mode::Granted;
}

void DesktopGallery::RequestReadPermission(MediaKind, std::function<void(bool)> done) {
  bool granted = mode_ != Mode::Denied;
  PostToMain([done = std::move(done), granted] {
    if (done) done(granted);
  });
}

namespace {
// Creates the file only if it does not exist yet ("x": never an overwrite, even in a race).
std::FILE* CreateNew(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

// The n-th candidate name: "{0}" filled with n, or (without it) " (n)" before the extension from 2.
std::string Candidate(const std::string& name, int n) {
  size_t at = name.find("{0}");
  if (at != std::string::npos) {
    std::string out = name;
    // Every placeholder is filled, 3 being its length: "img{0}.png" with n = 3 gives "img3.png".
    for (; at != std::string::npos; at = out.find("{0}")) out.replace(at, 3, std::to_string(n));
    return out;
  }
  if (n == 1) return name;
  fs::path p(name);
  // The second try for "pic.png" is "pic (2).png".
  return p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string();
}
}  // namespace

void DesktopGallery::SaveImage(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                               std::function<void(bool, const std::string&)> done) {
  std::string folder = SafeName(album);
  if (folder.empty()) folder = "Bouquet";
  std::string name = SafeName(fileName);
  bool ok = false;
  // Stays empty until a file was created. After a failed write it still names the removed file, so
  // it is meaningful only together with ok.
  std::string path;
  if (name.empty()) {
    Log::Error("Gallery: refused to save under the name '" + fileName + "'");
  } else if (mode_ == Mode::SaveFails) {
    Log::Error("Gallery: the save of " + name + " fails (gallery mode save-fails)");
  } else {
    std::error_code ec;
    fs::path dir = fs::path(picturesDir_) / folder;
    // The error is not looked at here: if the folder is missing, creating the file fails below and
    // is reported there.
    fs::create_directories(dir, ec);
    constexpr int kMaxTries = 100000;
    std::FILE* file = nullptr;
    // Only a taken name moves on to the next number. Any other error, such as a missing folder,
    // would meet each candidate alike, so it ends the loop.
    for (int n = 1; n <= kMaxTries && !file; ++n) {
      fs::path candidate = dir / Candidate(name, n);
      file = CreateNew(candidate);
      if (file) path = candidate.string();
      else if (errno != EEXIST) break;
    }
    if (!file) {
      Log::Error("Gallery: cannot create a new file for " + name + " in " + dir.string());
    } else {
      ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      // fclose stands first so that it runs even after a short write. It also flushes buffered
      // bytes, so a full disk may show only here.
      ok = std::fclose(file) == 0 && ok;
      if (!ok) {
        Log::Error("Gallery: cannot write " + path);
        // A partly written picture is removed, which also frees its name for a later save.
        fs::remove(path, ec);
      }
    }
  }
  PostToMain([done = std::move(done), ok, path] {
    if (done) done(ok, path);
  });
}

DesktopShareSheet::Answer DesktopShareSheet::ReadAnswer(const std::string& flag) {
  if (flag.empty() || flag == "now") return Answer::Now;
  if (flag == "never") return Answer::Never;
  Log::Warning("Share sheet: unknown answer '" + flag + "' (now or never); it answers now");
  return Answer::Now;
}

void DesktopShareSheet::ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                                  std::function<void()> done) {
  // Recorded before the answer is looked at, so a share that never reports back still leaves its
  // line.
  AppendJsonLine(ctx_.dataDir, kOpenedFile, {{"kind", "share"}, {"file", path}, {"subject", subject}, {"text", text}});
  OpenWithSystem(ctx_, "share", path);
  // A sheet left open never reports back.
  if (answer_ == Answer::Never) return;
  PostToMain([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace sdk
