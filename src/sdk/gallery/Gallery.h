// The phone's gallery and share sheet: a permission request for reading images, saving
// encoded image bytes into an album under a file name, and sharing one file with a subject
// and a text. Completions arrive on the main thread through the frame loop.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/Desktop.h"

namespace sdk {

class Gallery {
 public:
  enum class MediaKind { Images, Videos, Audio };
  virtual ~Gallery() = default;
  virtual void RequestReadPermission(MediaKind kind, std::function<void(bool granted)> done) = 0;
  // done(success, stored path).
  virtual void SaveImage(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                         std::function<void(bool ok, const std::string& path)> done) = 0;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                         std::function<void()> done) = 0;
};

// Desktop gallery: files go to <pictures>/<album>/, where pictures is $XDG_PICTURES_DIR, else
// ~/Pictures (a test passes its own). Album and file name keep only their last path part, so a
// name can never leave the album. A "{0}" in the name becomes the smallest number from 1 whose
// file is free in the album; a file is never overwritten (a taken name without "{0}" gets " (2)",
// " (3)", ... before its extension). The mode (flag gallery: granted, denied or save-fails) says
// whether the permission is granted and whether saves fail.
class DesktopGallery : public Gallery {
 public:
  enum class Mode { Granted, Denied, SaveFails };
  explicit DesktopGallery(std::string picturesDir = {}, Mode mode = Mode::Granted);
  static std::string DefaultPicturesDir();
  // "granted" (or empty), "denied", "save-fails"; anything else is granted, with a log line.
  static Mode ReadMode(const std::string& flag);
  void RequestReadPermission(MediaKind kind, std::function<void(bool)> done) override;
  void SaveImage(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                 std::function<void(bool, const std::string&)> done) override;
  const std::string& picturesDir() const { return picturesDir_; }

 private:
  std::string picturesDir_;
  Mode mode_;
};

// Desktop share sheet: the file is handed to the desktop's opener (recorded when headless)
// and a "share" line with subject and text goes to opened.jsonl. It answers at once, or never
// (flag share-answer: now or never), as a sheet that the player leaves open would.
class DesktopShareSheet : public ShareSheet {
 public:
  enum class Answer { Now, Never };
  explicit DesktopShareSheet(DesktopContext ctx, Answer answer = Answer::Now) : ctx_(std::move(ctx)), answer_(answer) {}
  // "now" (or empty), "never"; anything else is now, with a log line.
  static Answer ReadAnswer(const std::string& flag);
  void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                 std::function<void()> done) override;

 private:
  DesktopContext ctx_;
  Answer answer_;
};

// Fakes: record calls; the test answers each pending request.
class FakeGallery : public Gallery {
 public:
  void RequestReadPermission(MediaKind, std::function<void(bool)> done) override {
    calls.push_back("RequestReadPermission");
    permission_ = std::move(done);
  }
  void SaveImage(std::vector<uint8_t> bytes, const std::string& album, const std::string& fileName,
                 std::function<void(bool, const std::string&)> done) override {
    calls.push_back("SaveImage " + album + " " + fileName);
    savedBytes = std::move(bytes);
    save_ = std::move(done);
  }
  bool AnswerPermission(bool granted) {
    if (!permission_) return false;
    auto f = std::move(permission_);
    permission_ = nullptr;
    f(granted);
    return true;
  }
  bool CompleteSave(bool ok, const std::string& path) {
    if (!save_) return false;
    auto f = std::move(save_);
    save_ = nullptr;
    f(ok, path);
    return true;
  }
  std::vector<std::string> calls;
  std::vector<uint8_t> savedBytes;

 private:
  std::function<void(bool)> permission_;
  std::function<void(bool, const std::string&)> save_;
};

class FakeShareSheet : public ShareSheet {
 public:
  void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                 std::function<void()> done) override {
    calls.push_back("ShareFile " + path + " | " + subject + " | " + text);
    done_ = std::move(done);
  }
  bool Complete() {
    if (!done_) return false;
    auto f = std::move(done_);
    done_ = nullptr;
    f();
    return true;
  }
  std::vector<std::string> calls;

 private:
  std::function<void()> done_;
};

}  // namespace sdk
