// What the core's screen tests share: the core test state plus a 750 x 1334 screen, the render
// stage, the silent audio backend, an asset folder of short sound files made on the spot, and
// the built pack's pictures for screenshots (those tests skip without a pack).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/CoreTestKit.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace fs = std::filesystem;

class CoreScreenTest : public CoreTest {
 protected:
  CoreScreenTest() {
    savedRoot_ = engine::Assets::Root();
    HeaderHooks::Reset();
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    engine::render::InstallRenderStage(loop);
    engine::Audio::UseSilentBackend();
  }
  ~CoreScreenTest() override {
    engine::Scenes().DestroyEverything();
    HeaderHooks::Reset();
    engine::Audio::UseSilentBackend();
    engine::Assets::SetRoot(savedRoot_);
    if (!root_.empty()) fs::remove_all(root_);
  }

  // A folder of sound effects (and music) of the given lengths, as the asset root.
  void UseSounds(std::initializer_list<std::pair<std::string, double>> sfx,
                 std::initializer_list<std::pair<std::string, double>> bgm = {}) {
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("bouquet_core6_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    for (auto& [name, seconds] : sfx) WriteWav(root_ / "Assets/Resources_moved/Audio/SFX" / (name + ".mp3"), seconds);
    for (auto& [name, seconds] : bgm) WriteWav(root_ / "Assets/Resources_moved/Audio/BGM" / (name + ".mp3"), seconds);
    engine::Assets::SetRoot(root_.string());
  }

  // The built pack as the asset root; false when this build has none.
  bool UsePack() {
    fs::path pack = fs::path(BOUQUET_BUILD_DIR);
    if (!fs::exists(pack / "Assets/Resources_moved/Sprites/Panels/header_bar.png")) return false;
    engine::Assets::SetRoot(pack.string());
    return true;
  }

  // Runs frames until every picture asked for has arrived.
  void WaitForPictures() {
    loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 600);
    loop.RunFrames(2);
  }

  std::string Screenshot(const std::string& name) {
    auto shot = engine::render::RenderFrameToTexture(engine::render::FrameList());
    if (!shot) return {};
    std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
    fs::create_directories(dir);
    std::string file = dir + "/" + name;
    return engine::render::SavePng(*shot, file) ? file : std::string();
  }

  static void WriteWav(const fs::path& path, double seconds) {
    fs::create_directories(path.parent_path());
    const uint32_t rate = 8000;
    uint32_t data = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(data);
    std::string silence(data, static_cast<char>(128));
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
  }

 private:
  std::string savedRoot_;
  fs::path root_;
};
